/*
 * Loads the company's products once, then gathers in one map the codes that the notes, the sales
 * and the inventory name, each with the rate it first came under. The inventory lines are made
 * from the same products and add their own codes to that map. Register 75 is written from the map,
 * so `lines()` has to come after every call that names products. Since the first rate stays, the
 * order of those calls decides which rate is declared.
 */
#include "fiscalfiles/sintegra/product_register.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "common/station/station.h"
#include "common/stock/movement_sum.h"
#include "data/tables/estoque.h"
#include "data/tables/matprim.h"
#include "data/tables/notasaid.h"
#include "fiscalfiles/sintegra/coupon_sales.h"
#include "fiscalfiles/sintegra/fixed_width.h"
#include "fiscalfiles/sintegra/note_rows.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

using enum Form;
namespace estoque = data::estoque;

// The values that `inventoryLines` writes must stand in this order.
constexpr Column inventoryColumns[] = {
    {"datainv", 8, digits}, {"codpro", 14, text}, {"quantidade", 13, figure}, {"valorpro", 13, figure},
    {"cpmiv", 1, digits},   {"cnpj", 14, digits}, {"insc", 14, text},         {"uf", 2, text},
};
// The widths add up to 124, which with the two characters of the register number fill a line of
// 126.
constexpr Column productColumns[] = {
    {"dataini", 8, digits},  {"datafim", 8, digits},   {"codpro", 14, text}, {"codigoncm", 8, text},
    {"descricao", 53, text}, {"umc", 6, text},         {"alipi", 5, digits}, {"alicms", 4, digits},
    {"rbcicms", 5, digits},  {"bcicmsst", 13, figure},
};

/// Register 74 always names this state, whatever the firm's.
constexpr std::string_view inventoryState = "ES";
constexpr std::string_view noRate = "0000";

std::string missingProduct(const std::string& code) {
    return "Produto [" + code + "] Não cadastrado no estoque validação cancelada";
}

std::string missingUnit(const std::string& code) {
    return "Produto [" + code + "]sem unidade de medida  validação cancelada";
}

/// A note: its direction, its party, its number and its model.
using NoteKey = std::tuple<Direction, std::string, std::string, std::string>;

/// The first register 50 line of each note.
std::map<NoteKey, const NoteTotal*> firstLines(const PeriodNotes& notes) {
    std::map<NoteKey, const NoteTotal*> first;
    for (const NoteTotal& total : notes.totals) {
        // A note has a total for each CFOP and rate, and only the first in the list's order is
        // kept: with totals at 12 and 18 under one CFOP, the one at 12. The pointers lead into
        // `notes.totals`, which must not change while the map is in use.
        first.try_emplace(NoteKey{total.direction, total.party.code, total.number, total.model}, &total);
    }
    return first;
}

}  // namespace

ProductRegister::ProductRegister(const common::Station& station, const common::SintegraPeriod& period)
    : station_(station), period_(period) {
    // The company's products by code, with the raw materials behind them.
    for (const tables::TableDef* table : {&estoque::table, &data::matprim::table}) {
        for (const tables::Row& product : station.open(*table).rows()) {
            // The stock table's fields read the raw materials' rows as well, so both tables must
            // have them.
            if (product.deleted() || product[estoque::emp] != station.emp()) continue;
            // Keys are trimmed, so a code must be trimmed before it is looked up. Where both
            // tables have a code, the stock row stays, because that table is read first.
            products_.try_emplace(trim(product[estoque::codigo]), product);
        }
    }
}

// Null when the company has no such code. The products are filled only at construction, so the
// pointer holds as long as the register does.
const tables::Row* ProductRegister::product(const std::string& code) const {
    const auto found = products_.find(code);
    return found == products_.end() ? nullptr : &found->second;
}

const tables::Row* ProductRegister::productBeginningWith(const std::string& code) const {
    // Codes that begin with `code` sort together, at or right after it. If the first key found
    // does not begin with it, none does: "AB1" among "AB0", "AB12" and "AC" finds "AB12".
    const auto found = products_.lower_bound(code);
    return found == products_.end() || !found->first.starts_with(code) ? nullptr : &found->second;
}

void ProductRegister::name(const std::string& code, const std::string& rate) {
    rates_.try_emplace(code, rate);
}

std::string ProductRegister::named(const std::string& code) const {
    return padRight(code, estoque::codigo.width);
}

// A refusal leaves the products before it already named, so the caller must then give up the file.
Result<void> ProductRegister::addNoteProducts(const PeriodNotes& notes) {
    std::vector<const NoteItem*> items;
    for (const std::vector<NoteItem>* list : {&notes.items, &notes.emptyItems}) {
        for (const NoteItem& item : *list) {
            if (item.kind == ItemKind::product) items.push_back(&item);
        }
    }
    // The order settles which note gives a repeated product its rate, and which refusal comes
    // first. Equal items stay as listed, those of `items` before those of `emptyItems`.
    std::ranges::stable_sort(items, {}, [](const NoteItem* item) {
        return std::tie(item->direction, item->number, item->party.code, item->cfop, item->cst);
    });
    const auto first = firstLines(notes);
    for (const NoteItem* item : items) {
        const auto line = first.find(NoteKey{item->direction, item->party.code, item->number, item->model});
        if (line == first.end()) return refusal("Nota nao encontrada -> " + item->number);
        const NoteTotal* note = line->second;
        const std::string code = trim(item->product);
        const tables::Row* found = product(code);
        if (found == nullptr) return refusal(missingProduct(named(code)));
        if (trim((*found)[estoque::emb]).empty()) return refusal(missingUnit(named(code)));
        name(code, rateText(note->rate));
    }
    return {};
}

Result<std::vector<std::string>> ProductRegister::inventoryLines(Date day, InventoryRule rule) {
    const common::Ledger& ledger = common::productLedger;
    const common::MovementSums sums = common::sumMovements(station_.open(ledger.entries), station_.open(ledger.issues),
                                                           common::GoodsLines::of(station_.file(data::notasaid::table)),
                                                           {.company = station_.emp(), .upTo = day});
    std::vector<std::string> lines;
    for (const auto& [code, product] : products_) {
        const common::ItemMovements& moved = sums.of(product[estoque::codigo]);
        if (moved.balance <= 0) continue;
        if (!rule.withTypeI && product[estoque::tipo] == "I") continue;
        // Without a last cost in the movements the product's own purchase price counts: a balance
        // of 2.5 at a price of 4.00 is declared as 10.00.
        const Decimal cost = moved.lastCost > 0 ? moved.lastCost : product[estoque::compra];
        if (rule.costRequired && cost <= 0) continue;
        const bool cut = rule.shortCodes && code.size() > shortCodeWidth;
        // Checked after the skips above, so a product that is not declared cannot stop the file
        // for want of a unit.
        if (!cut && trim(product[estoque::emb]).empty()) return refusal(missingUnit(named(code)));
        const std::string values[] = {day.ymd(),
                                      code,
                                      thousandthsOf(moved.balance),
                                      centsOf(moved.balance * cost),
                                      "1",
                                      std::string(14, '0'),
                                      "",
                                      std::string(inventoryState)};
        lines.push_back(writeRecord("74", inventoryColumns, values));
        if (rule.shortCodes) {
            // Codes that share their first characters become one register 75 line. Uncut codes are
            // marked too, harmlessly, as an equal key sorts before longer ones and is found first.
            addSoldProduct(left(code, shortCodeWidth), std::string(noRate), true);
        } else {
            name(code, std::string(noRate));
        }
    }
    return lines;
}

void ProductRegister::addSoldProduct(const std::string& code, const std::string& rate, bool cutShort) {
    const std::string named = trimLeft(code);
    // A rate text that does not begin with a positive number becomes "0000", while "1800" stays as
    // it is.
    name(named, leadingInteger(rate) > 0 ? rate : std::string(noRate));
    // The mark is set even if the code was named before, when its earlier rate stays.
    if (cutShort) cutShort_.insert(named);
}

std::vector<std::string> ProductRegister::lines() const {
    std::vector<std::string> lines;
    // Sold products are not checked against the stock when they are named, so a code without a
    // product still gets its line, filled from this blank row.
    const tables::Row none(estoque::table);
    for (const auto& [code, rate] : rates_) {
        const tables::Row* found = cutShort_.contains(code) ? productBeginningWith(code) : product(code);
        const tables::Row& row = found != nullptr ? *found : none;
        const std::string values[] = {
            period_.first.ymd(), period_.last.ymd(),         code, "",      row[estoque::desc],
            row[estoque::emb],   centsOf(row[estoque::ipi]), rate, "00000", centsOf({})};
        lines.push_back(writeRecord("75", productColumns, values));
    }
    return lines;
}

}  // namespace orvak::fiscalfiles
