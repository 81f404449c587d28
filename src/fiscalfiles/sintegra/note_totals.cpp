/*
 * Turns the item lines of a period's notes into register 50 totals: one pass over sorted items,
 * then corrections that need complete sums. An item joins the total at the back of the list or
 * opens a new one, and afterwards the totals get their exempt amounts, other values and, in one
 * form, a recomputed ICMS. Where entryBasesByCst and otherValuesWithoutBase both hold, purchase
 * expense lines without a base then leave the items, and a header's expenses may come back as a
 * new line. Items, totals and exempt amounts are changed in place, so the order of these stages
 * decides the figures.
 */
#include "fiscalfiles/sintegra/note_totals.h"

#include <set>

#include "data/tables/nfiscal.h"
#include "fiscalfiles/sintegra/fixed_width.h"
#include "fiscalfiles/sintegra/keyed_sort.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

namespace nfiscal = data::nfiscal;

// Holds references to the caller's notes, amounts and lookup, so it must not outlive them. Work
// starts at buildTotals; the other steps rely on the state it prepares.
class TotalBuilder {
public:
    TotalBuilder(PeriodNotes& notes, ExemptAmounts& exemptByNote, const PurchaseHeaderOf& purchaseHeader)
        : notes_{notes}, exemptByNote_{exemptByNote}, purchaseHeader_{purchaseHeader} {}

    static bool declaredAsOther(std::string_view cst) {
        return mid(cst, 1, 2) == "20" || isOneOf(cst, {"400", "041", "040"});
    }

    void addToTotal(NoteTotal& total, const NoteItem& item, const NoteRules& rules) const {
        // Gathered beside the declared figures: neither field enters total or other here. The
        // situation kept is that of the group's last matching item.
        if (rules.otherValuesWithoutBase && item.direction == Direction::entry && declaredAsOther(item.cst)) {
            total.otherValuesBase += item.value;
            total.otherValuesCst = item.cst;
        }
        total.ipi += item.ipi;
        const bool accessory = item.kind != ItemKind::product;
        if (item.direction == Direction::entry) {
            // The earlier form adds the freight, the insurance and the other expenses; under `icmsout` the
            // expenses outside the ICMS base are the note's other values instead.
            const bool expensesApart =
                rules.entryBasesByCst && item.kind == ItemKind::other && rules.otherValuesWithoutBase;
            if (expensesApart) addExpensesApart(total, item);
            // Without entryBasesByCst, a purchase's freight, insurance or expense line is not
            // added by its value, because the accessories of the entry lines bring those amounts
            // in below and both together would count them twice.
            const bool earlierAccessory = rules.entryBasesByCst && !expensesApart;
            if (!accessory || earlierAccessory) total.total += item.value;
            total.total += item.ipi + item.accessories;
        } else {
            // A sale's expense line stays out of the total, while its freight and insurance lines
            // count like products.
            if (item.kind != ItemKind::other) total.total += item.value;
            if (rules.exitIpiInTotal) total.total += item.ipi;
            // A return of 100.00 with a discount of 10.00 is declared at 90.00.
            if (item.cfop == "1202" && rules.returnsKeepDiscount) total.total -= item.discount;
        }
        total.base += item.base;
        total.icms += item.icms;
        total.discount += item.discount;
        total.substitutionBase += item.substitutionBase;
        // Purchase lines add up, but for a sale the last positive amount replaces the earlier one:
        // two lines of 30.00 give 60.00 on a purchase and 30.00 on a sale.
        if (item.withheld > 0)
            total.withheld = item.direction == Direction::entry ? total.withheld + item.withheld : item.withheld;
        total.other += item.ipi;
    }

    // Expenses with a base count in the total at once. Those without one are only remembered, for
    // finishTotal to add if the whole group has no base. The caller adds the line's IPI to other
    // after this call, so the assignment here does not wipe it out.
    static void addExpensesApart(NoteTotal& total, const NoteItem& item) {
        total.otherExpenses += item.value;
        if (item.base == 0) {
            total.otherValuesBase = item.value;
            total.otherExpensesApart = item.value;
            total.other = item.value;
        } else {
            total.total += item.value;
        }
    }

    /// The earlier form: a purchase with an ICMS base whose other expenses left register 54 as other values
    /// declares them again as an item line, inside its base, and its first register 50 line's total takes them.
    void restoreOtherExpenses() {
        std::set<std::tuple<std::string, std::string>> settled;
        std::set<std::tuple<std::string, std::string>> written;
        // Notes whose expense line stays in register 54 already declare the amount and are passed
        // over below, so the dropped flags must be set before this runs.
        for (const NoteItem& item : notes_.items) {
            const bool declared = item.direction == Direction::entry && item.kind == ItemKind::other && !item.dropped;
            if (declared) written.emplace(item.party.code, item.number);
        }
        for (NoteTotal& total : notes_.totals) {
            if (total.direction != Direction::entry) continue;
            const auto header = purchaseHeader_(total.party.code, total.number);
            if (!header || (*header)[nfiscal::outras] <= 0 || (*header)[nfiscal::basecal] <= 0) continue;
            // The header speaks for the whole note, which may have several totals by CFOP and
            // rate; only the first may take the expenses, or they would be counted once per total.
            if (!settled.emplace(total.party.code, total.number).second) continue;
            if (written.contains({total.party.code, total.number})) continue;
            const NoteItem note{.direction = Direction::entry,
                                .party = total.party,
                                .date = total.date,
                                .model = total.model,
                                .series = total.series,
                                .number = total.number,
                                .status = total.status};
            NoteItem expenses =
                noteLevelItem(note, ItemKind::other, (*header)[nfiscal::outras], total.cfop, total.rate);
            // noteLevelItem sets no base, so the whole amount becomes one here. The total's own
            // base and ICMS stay as finishTotal left them.
            expenses.base = expenses.value;
            notes_.items.push_back(expenses);
            total.total += expenses.value;
        }
    }

    /// One total per note, party, CFOP and rate, in the order of number, CNPJ, CFOP and rate.
    void buildTotals(const NoteRules& rules) {
        // The loop below compares an item only with the last total, so the items of one group must
        // be adjacent. Rates are compared as text, so that rates written alike share a line.
        stableSortByKey(notes_.items, [](const NoteItem& item) {
            return std::tuple{item.number,    item.party.cnpj, item.cfop, rateText(item.rate),
                              item.direction, item.party.code, item.model};
        });
        for (const NoteItem& item : notes_.items) {
            const bool sameGroup = !notes_.totals.empty() && notes_.totals.back().direction == item.direction &&
                                   notes_.totals.back().party.code == item.party.code &&
                                   notes_.totals.back().number == item.number &&
                                   notes_.totals.back().model == item.model && notes_.totals.back().cfop == item.cfop &&
                                   rateText(notes_.totals.back().rate) == rateText(item.rate);
            if (!sameGroup) {
                // Date, series and status are not part of the grouping; the group's first item
                // supplies them.
                notes_.totals.push_back(NoteTotal{.direction = item.direction,
                                                  .party = item.party,
                                                  .date = item.date,
                                                  .model = item.model,
                                                  .series = item.series,
                                                  .number = item.number,
                                                  .cfop = item.cfop,
                                                  .status = item.status,
                                                  .rate = item.rate});
            }
            addToTotal(notes_.totals.back(), item, rules);
        }
        // Runs only after all items are summed, since the tests for a missing base need the whole
        // group.
        for (NoteTotal& total : notes_.totals) finishTotal(total, rules);
        if (rules.entryBasesByCst && rules.otherValuesWithoutBase) {
            // These lines have already been summed into their totals; flagging them earlier would
            // not spare that step, and erasing them earlier would lose their amounts.
            for (NoteItem& item : notes_.items) {
                item.dropped = item.kind == ItemKind::other && item.base == 0 && item.direction == Direction::entry;
            }
            restoreOtherExpenses();
            std::erase_if(notes_.items, [](const NoteItem& item) { return item.dropped; });
        }
    }

    void finishTotal(NoteTotal& total, const NoteRules& rules) {
        if (total.substitutionBase > 0) total.exempt = total.substitutionBase;
        // The key has no rate, so a CFOP split over two rates finds the same amount twice. The
        // first total takes it, in place of the substitution base, and zeroing the entry keeps the
        // second from adding it again.
        const auto exempt = exemptByNote_.find({total.direction, total.party.code, total.number, total.cfop});
        if (exempt != exemptByNote_.end() && exempt->second > 0) {
            total.exempt = exempt->second;
            total.total += exempt->second;
            exempt->second = {};
        }
        const bool declaresOther = rules.otherValuesWithoutBase && total.direction == Direction::entry &&
                                   total.base == 0 && total.total != 0 && !isOneOf(total.cfop, {"2403", "2407"});
        // The earlier form's expenses outside the base are not in the total yet.
        if (declaresOther) total.total += total.otherExpensesApart;
        // The total must already include the expenses set apart: goods of 100.00 and expenses of
        // 10.00 give 110.00 both as total and as other values.
        if (declaresOther) total.other = total.total;
        // A sale's other values hold nothing but its summed IPI at this point, so clearing them
        // removes just that.
        if (total.direction == Direction::exit && !rules.exitIpiAsOther) total.other = {};
        // The earlier form takes a purchase's ICMS from its base at its whole-percent rate.
        if (rules.entryBasesByCst && total.direction == Direction::entry) {
            // Replaces the sum of the items' ICMS. A rate text starting with "18" and a base of
            // 250.00 give 45.00, rounded once for the whole line.
            total.icms = percentOf(total.base, Decimal(leadingInteger(rateText(total.rate).substr(0, 2)))).rounded(2);
        }
    }

private:
    PeriodNotes& notes_;
    ExemptAmounts& exemptByNote_;
    const PurchaseHeaderOf& purchaseHeader_;
};

}  // namespace

// Builds a line for an amount that belongs to the note and not to a product. Tax situation, base,
// ICMS and place keep their defaults, so a caller that needs them sets them afterwards.
NoteItem noteLevelItem(const NoteItem& note, ItemKind kind, Decimal amount, std::string_view cfop, Decimal rate) {
    NoteItem item{.direction = note.direction,
                  .party = note.party,
                  .date = note.date,
                  .model = note.model,
                  .series = note.series,
                  .number = note.number,
                  .cfop = std::string(cfop),
                  .kind = kind};
    item.quantity = Decimal::scaled(1, 3);
    item.value = amount;
    item.rate = rate;
    item.status = note.status;
    return item;
}

// Expects notes.totals to be empty, as new totals are appended and all of them are finished.
// Amounts used from exemptByNote are zero on return.
void buildNoteTotals(PeriodNotes& notes, const NoteRules& rules, ExemptAmounts& exemptByNote,
                     const PurchaseHeaderOf& purchaseHeader) {
    TotalBuilder{notes, exemptByNote, purchaseHeader}.buildTotals(rules);
}

}  // namespace orvak::fiscalfiles
