/*
 * Fills the empty `codexp` fields of `estoque` with digits that end in a check digit, and lists
 * the products that share such a code. Both generating functions run `fillMissing`, which walks
 * the products by `codigo` and hands `BarcodeMaker::assign` a text that depends on the rules.
 * `assign` turns the text into digits through `converted`, and `firstFree` counts upwards from
 * them until no product holds the candidate. The conversions must be held exclusively and the
 * products opened before the day is checked.
 */
#include "registers/products/barcodes/barcodes.h"

#include <algorithm>

#include "common/codes/check_digits.h"
#include "common/day/day_guards.h"
#include "data/tables/codbar.h"
#include "data/tables/convcbar.h"
#include "data/tables/estoque.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "registers/products/profile_traits.h"

namespace orvak::registers {
namespace {

namespace codbar = data::codbar;
namespace convcbar = data::convcbar;
namespace estoque = data::estoque;
using common::Station;
using tables::Row;
using Rules = BarcodeMaker::Rules;

constexpr std::size_t eanLength = 13;
constexpr std::size_t dataLength = eanLength - 1;
/// A source is blank when this much of it is.
constexpr std::size_t significantLength = 7;
/// What counts of a source that begins with a zero.
constexpr std::size_t zeroLedLength = 8;

// Whatever sorts after '9' counts as a letter, while a space, a hyphen or a slash does not. The
// comparison is made on `unsigned char` so that the bytes of accented letters come out high
// instead of negative.
bool hasLetter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char character) { return character > '9'; });
}

// Stops at the first character that is no digit: "12A4" gives "12", and "A12" gives an empty text.
std::string leadingDigits(const std::string& text) {
    return {text.begin(), std::ranges::find_if_not(text, isDigit)};
}

// The counter row is locked before it is read and stays so until its successor is written, so two
// callers cannot take the same number. The product gets the value as it stands, and the row then
// holds the next one.
Result<bool> assignCounted(BarcodeMaker& maker, tables::Table& counters, const Row& product) {
    auto counter = counters.lockFirst();
    if (!counter) return counter.error();
    const std::string source = trim(counter->get(codbar::c1)) + trim(counter->get(codbar::c2));
    if (source.empty()) return refusal("Informe o prefixo e o contador do código de barra");

    const auto digits = static_cast<std::size_t>(codbar::c2.width);
    // In a field of four digits "0041" becomes "0042", but "9999" becomes "10000", which is longer
    // than the field and is refused before the product is touched.
    const std::string next = zeroPadded(leadingInteger(counter->get(codbar::c2)) + 1, digits);
    if (next.size() > digits) return refusal("O contador do código de barra chegou ao fim. Informe outro prefixo");

    auto assigned = maker.assign(product, source);
    // A failed assignment leaves the counter as it was, so its number is offered again.
    if (assigned) {
        counter->set(codbar::c2, next);
        counter->commit();
    }
    return assigned;
}

Result<int> fillMissing(const Station& station, Rules rules, const std::function<void(const Row&)>& visit) {
    // Holding the conversions alone also keeps a second terminal from running at the same time.
    const auto conversions = station.file(convcbar::table).openExclusive();
    if (!conversions) return conversions.error();
    BarcodeMaker maker{station, *conversions, rules};
    // The maker holds the products open, so a day in place now stays so until the last code is written.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    tables::Table counters = station.open(codbar::table);

    int passedOver = 0;
    for (const Row& product : station.open(estoque::table).rows(estoque::byCodigo)) {
        // Called ahead of the test below, so that progress also moves over products that have a
        // code already.
        visit(product);
        // Existing codes are left alone, so a run repeated after a failure carries on with what is
        // still missing.
        if (!product[estoque::codexp].empty()) continue;
        // The "+" makes `assign` take the product's own `codigo` in place of the source.
        const auto assigned = rules == Rules::counted
                                  ? assignCounted(maker, counters, product)
                                  : maker.assign(product, rules == Rules::lenient ? "+" : product[estoque::codigo]);
        if (!assigned) return assigned.error();
        if (!*assigned) ++passedOver;
    }
    return passedOver;
}

}  // namespace

BarcodeMaker::BarcodeMaker(const Station& station, const tables::Table& conversions, Rules rules)
    : products_{station.open(estoque::table)},
      rules_{rules},
      leadingDigit_{station.has(barcodesStartWithNine) ? "9" : "2"} {
    // A blank `codigo` is padded to the key " ", so its row converts spaces, including those that
    // fill up a short source. Where two rows name the same character, the first one read counts.
    for (const Row& row : conversions.rows()) {
        conversions_.try_emplace(padRight(row[convcbar::codigo], 1), trim(row[convcbar::codbarra]));
    }
}

Result<bool> BarcodeMaker::assign(const Row& product, std::string source) {
    const auto write = [&](const std::string& barcode) {
        return products_.update(product, [&](Row& row) { row.set(estoque::codexp, barcode); });
    };
    if (isBlank(left(source, significantLength))) {
        std::ignore = write("");  // A row held elsewhere just stays as it is.
        return false;
    }

    // The zero is looked for last, so it is also replaced in a code that a sign brought in. With
    // "2" as leading digit, "0123456789" becomes "21234567": the new digit and the seven that
    // follow the zero.
    source = padRight(source, eanLength);
    if (source.starts_with('+') || source.starts_with('-')) source = product[estoque::codigo];
    if (source.starts_with('0')) source = leadingDigit_ + mid(source, 1, zeroLedLength - 1);

    const std::string text = converted(source);
    const bool counted = rules_ == Rules::counted;
    if (rules_ != Rules::lenient && hasLetter(text)) {
        return refusal(format("codigo Invalido      {}{}{}", source,
                              counted ? "Codigode Barra cotem letra " : "Codigo de Barra cotem letra ", text));
    }

    // Under the strict and lenient rules "21234567" is filled up to "212345670000", whose check
    // digit 8 gives "2123456700008".
    const auto barcode =
        firstFree(counted ? trim(left(text, dataLength)) : padRight(leadingDigits(text), dataLength, '0'));
    if (!barcode) return barcode.error();
    if (const auto written = write(*barcode); !written) return written.error();
    return true;
}

// Replacements are not converted again, and one may be longer than the character it stands for, so
// the result can differ in length from the source.
std::string BarcodeMaker::converted(const std::string& source) const {
    std::string text;
    for (std::size_t at = 0; at < length(source); ++at) {
        const std::string character = mid(source, at, 1);
        const auto conversion = conversions_.find(character);
        text += conversion == conversions_.end() ? character : conversion->second;
    }
    return text;
}

// The check digit is reckoned over the digits filled up to twelve, even if the code itself stays
// shorter. If "2123456700008" is taken, its first twelve digits go up by one and the next
// candidate is "2123456700015". After 999999999999 the number has thirteen digits, which ends the
// loop.
Result<std::string> BarcodeMaker::firstFree(std::string digits) const {
    while (length(digits) <= dataLength) {
        std::string candidate = digits + std::to_string(common::gs1CheckDigit(padRight(digits, dataLength, '0')));
        // A stored code that merely begins with the candidate also makes it count as taken.
        if (products_.startingWith(estoque::byCodexp, candidate).empty()) return candidate;
        digits = zeroPadded(leadingInteger(left(candidate, dataLength)) + 1, dataLength);
    }
    return refusal("Não há mais códigos de barra livres");
}

Result<int> generateBarcodes(const Station& station, const std::function<void(const Row&)>& visit) {
    return fillMissing(station, station.has(countsBarcodes) ? Rules::counted : Rules::strict, visit);
}

Result<void> generateBarcodesLeniently(const Station& station) {
    const auto run = fillMissing(station, Rules::lenient, [](const Row&) {});
    if (!run) return run.error();
    return {};
}

std::vector<Row> productsSharingABarcode(const Station& station, const std::function<void(const Row&)>& visit) {
    std::vector<Row> sharing;
    Row previous;
    // The order by bar code puts equal codes next to each other, so comparing with the row before
    // is enough.
    for (const Row& product : station.open(estoque::table).rows(estoque::byCodexp)) {
        visit(product);
        if (!product[estoque::codexp].empty() && product[estoque::codexp] == previous[estoque::codexp]) {
            // Of three products with one code, the second adds the first and itself, and the third
            // adds just itself, because the second is already last in the list.
            if (sharing.empty() || sharing.back().number() != previous.number()) sharing.push_back(previous);
            sharing.push_back(product);
        }
        previous = product;
    }
    return sharing;
}

}  // namespace orvak::registers
