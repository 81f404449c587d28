/*
 * Turns the items of a note into the lines that become its `det` elements, for both models. Each
 * entry point refuses negative figures, takes returned goods off the sold ones, sorts, finds the
 * products and hands over to `completed`. There the note's discount and charges are placed on the
 * lines before any line is taxed, because the tax functions are given the line with its final
 * amounts. The first refusal ends the work and no partial list is returned.
 */
#include "fiscal/documents/builders/lines.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/builders/tax_rules.h"
#include "fiscal/documents/profile_traits.h"
#include "fiscal/documents/refusals.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::documents {
namespace {

constexpr std::size_t mostLines = 990;

/// All the money in an item that grows with its quantity.
auto amountsOf(Item& item) {
    InterstateShare& share = item.share;
    // Returns and joining both work through this list, so an amount that grows with quantity but
    // is missing here would be neither reduced nor summed. The pointers lead into `item` and are
    // good only while it stays in place.
    return std::array{&item.total1,
                      &item.desconto,
                      &item.frete,
                      &item.seguro,
                      &item.totalipi,
                      &item.icms.base,
                      &item.icms.value,
                      &item.substitution.base,
                      &item.substitution.value,
                      &item.pis.base,
                      &item.pis.value,
                      &item.cofins.base,
                      &item.cofins.value,
                      &share.base,
                      &share.povertyFund,
                      &share.toDestination,
                      &share.toOrigin};
}

// `item` is a copy because `amountsOf` needs something it can change. The two arrays are walked in
// step, which works because both have the same order.
void addAmounts(Item& sum, Item item) {
    sum.quantidade += item.quantidade;
    const auto more = amountsOf(item);
    for (auto added = more.begin(); Decimal * amount : amountsOf(sum)) *amount += **added++;
}

/// A sale is invoiced for what the customer kept: goods that came back are taken off the sold items of their code,
/// and are never items themselves. A note that is all returns stands as it is.
std::vector<Item> netOfReturns(std::vector<Item> items) {
    // An empty list also ends here, since `all_of` holds for it.
    if (std::ranges::all_of(items, &Item::returned)) return items;
    std::map<std::string, Decimal> cameBack;
    for (const Item& item : items) {
        if (item.returned) cameBack[item.codigo] += item.quantidade;
    }

    std::vector<Item> kept;
    for (Item& item : items) {
        if (item.returned) continue;
        // The returned quantity is used up row by row. With 3 returned and rows of 2 and 4 sold,
        // the first row disappears and the second keeps 3. A row of quantity zero never gets past
        // this test, so the division below has a divisor above zero.
        if (const Decimal back = std::min(cameBack[item.codigo], item.quantidade); back > 0) {
            cameBack[item.codigo] -= back;
            const Decimal rest = item.quantidade - back;
            if (rest.isZero()) continue;
            // Must run before the quantity is replaced, as it divides by the old one: 10.00 for 4
            // pieces becomes 7.50 for 3.
            for (Decimal* amount : amountsOf(item)) *amount = (*amount * rest / item.quantidade).rounded(2);
            item.quantidade = rest;
        }
        kept.push_back(std::move(item));
    }
    return kept;
}

/// Sizes and colours of one reference become one item, which keeps the first one's code in `codigod`.
std::vector<Item> joined(const std::vector<Item>& items) {
    std::vector<Item> result;
    // Price, situation and CFOP are part of the key, so items that differ in any of them stay
    // apart. The value is an index rather than a pointer, because `result` may move its items as
    // it grows.
    std::map<std::tuple<std::string, Decimal, std::string, std::string>, std::size_t> places;
    for (const Item& item : items) {
        const std::string code = joiningCode(item.codigo);
        const auto [place, isNew] = places.try_emplace({code, item.unitario, item.st, item.codfisc}, result.size());
        if (!isNew) {
            addAmounts(result[place->second], item);
            continue;
        }
        // "12345P" and "12345G", alike in the rest, become one item with code "12345" and
        // `codigod` "12345P".
        Item& first = result.emplace_back(item);
        first.codigod = item.codigo;
        first.codigo = code;
    }
    return result;
}

Decimal sumOf(const std::vector<Line>& lines, Decimal Item::*amount) {
    Decimal sum;
    for (const Line& line : lines) sum += line.item.*amount;
    return sum;
}

/// The authority knows only discounts on items, so what the note grants beyond theirs is spread by their net values.
void spreadDiscount(const Note& note, std::vector<Line>& lines) {
    // One negative discount discards all of them, and the note's discount is then spread from
    // nothing.
    if (std::ranges::any_of(lines, [](const Line& line) { return line.item.desconto < 0; })) {
        for (Line& line : lines) line.item.desconto = 0;
    }
    Decimal rest = std::max<Decimal>(0, note.header.desconto.rounded(2) - sumOf(lines, &Item::desconto));
    if (note.settings.profile.has(givesPromotionalCredit)) rest += note.header.descprom;

    Decimal net;
    for (const Line& line : lines) net += line.item.value() - line.item.desconto;
    // Each line takes its share of what is still left, so the last one with a value absorbs the
    // rounding. For 10.00 over net values of 20, 20 and 30 the parts are 2.86, 2.86 and 4.28. A
    // part is never more than the line's own net value.
    for (Line& line : lines) {
        if (rest <= 0 || net <= 0) return;
        const Decimal own = line.item.value() - line.item.desconto;
        const Decimal part = std::min(own, (rest * own / net).rounded(2));
        line.item.desconto += part;
        rest -= part;
        net -= own;
    }
}

/// The first line takes the other charges, and whatever freight no line carries.
void placeCharges(const Header& header, std::vector<Line>& lines, bool itemsCarryTheirOwn) {
    if (!itemsCarryTheirOwn) {
        for (Line& line : lines) line.item.frete = line.item.seguro = 0;
    }
    // If the note states 10.00 and the lines carry 4.00, the first line gets 6.00 more. `front`
    // needs at least one line, which `completed` has made sure of.
    lines.front().item.frete += std::max<Decimal>(0, header.frete - sumOf(lines, &Item::frete));
    lines.front().otherCharges = header.outras;
}

Result<void> checkLine(const Line& line) {
    const Item& item = line.item;
    // `ncm` has already been reduced to digits, so "6109.10.00" passes as eight of them.
    if (!isDigits(line.ncm, 8) && !isDigits(line.ncm, 2)) {
        return refusal(format("NCM DO PRODUTO ->{} INVALIDO", item.codigo));
    }
    if (!isDigits(item.codfisc, 4) || !isOneOf(left(item.codfisc, 1), {"1", "2", "3", "5", "6", "7"})) {
        return refusal(format("CFOP inválido no item {} Codigo do Produto->{}", item.item, item.codigo));
    }
    // For bottled gas `codesp` is written as `cProdANP`, so it must have nine digits. For other
    // products it is not checked here.
    if (item.isBottledGas() && !isDigits(line.product->codesp, 9)) {
        return refusal(format("Código ANP inválido na referência do produto {}", item.codigo));
    }
    return {};
}

// Zero is accepted. This runs before returns are netted, since that step compares and divides
// quantities.
Result<void> checkQuantities(const std::vector<Item>& items) {
    if (std::ranges::any_of(items, [](const Item& item) { return item.quantidade < 0 || item.unitario < 0; })) {
        return negativeItem();
    }
    return {};
}

Result<std::vector<Line>> completed(const Note& note, std::vector<Line> lines, Model model, bool ownCharges) {
    if (lines.empty()) return refusal("Nota sem itens");
    if (lines.size() > mostLines) return refusal(format("A nota não pode ter mais de {} itens", mostLines));
    spreadDiscount(note, lines);
    placeCharges(note.header, lines, ownCharges);
    for (Line& line : lines) {
        if (const auto sound = checkLine(line); !sound) return sound.error();
        auto taxes = model == Model::nfce ? nfceTaxes(note, line) : nfeTaxes(note, line);
        if (!taxes) return taxes.error();
        line.taxes = std::move(*taxes);
    }
    return lines;
}

}  // namespace

// "12345P" gives "12345", and "AB12-7" gives "AB12".
std::string joiningCode(std::string_view code) {
    const std::string digits = left(code, 5);
    return allDigits(digits) ? digits : trim(left(code, 4));
}

// Situations compare as text, so "000" comes before "040" and "102". Items equal in both keep
// their order.
void sortBySituation(std::vector<Item>& items) {
    std::ranges::stable_sort(items, {}, [](const Item& item) { return std::tie(item.st, item.codigo); });
}

Result<std::vector<Line>> nfceLines(const Note& note, std::vector<Item> items) {
    if (const auto sound = checkQuantities(items); !sound) return sound.error();
    items = netOfReturns(std::move(items));
    sortBySituation(items);

    std::vector<Line> lines;
    for (const Item& item : items) {
        const Product* product = note.product(item.codigo);
        // `codigod`, if there is one, is the code named in the message. The space at its end is
        // part of the text that the tests expect.
        if (!product) return missingProduct((item.codigod.empty() ? item.codigo : item.codigod) + " ");
        // The item's own classification goes before the product's; an NF-e uses the product's
        // alone.
        lines.push_back({item, product, digitsOnly(item.classi.empty() ? product->classi : item.classi)});
    }
    return completed(note, std::move(lines), Model::nfce, false);
}

Result<std::vector<Line>> nfeLines(const Note& note, std::vector<Item> items, Dialect dialect) {
    if (const auto sound = checkQuantities(items); !sound) return sound.error();
    items = netOfReturns(std::move(items));
    const bool joining = note.settings.juntar_item;
    if (joining) items = joined(items);
    std::ranges::stable_sort(items, {}, &Item::item);

    std::vector<Line> lines;
    for (const Item& item : items) {
        // After joining, `codigo` holds the shortened code, so the product is looked up by the
        // code of the first item joined.
        const std::string& code = joining ? item.codigod : item.codigo;
        const Product* product = note.product(code);
        if (!product) return missingProduct(code);
        lines.push_back({item, product, digitsOnly(product->classi)});
    }
    return completed(note, std::move(lines), Model::nfe, dialect == Dialect::component);
}

}  // namespace orvak::documents
