/*
 * Settles the gathered note lines in place just before they are written. loadTypedTotals turns the
 * purchase headers into plain records, and settleWrittenLines takes each register 50 line through
 * a fixed chain of small functions, where the later ones work on the other values that the earlier
 * ones left. The rules' corrections decide how far down the chain a line goes. Register 54 lines
 * are reached twice: by position through NoteLines while the totals are walked, then directly once
 * they are sorted, so that sort has to stay behind the walk.
 */
#include "fiscalfiles/sintegra/written_lines.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "common/station/station.h"
#include "data/tables/nfiscal.h"
#include "fiscalfiles/sintegra/keyed_sort.h"
#include "fiscalfiles/sintegra/note_rows.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

namespace nfiscal = data::nfiscal;

/// Other values this small are the rounding of a purchase's parts, not an amount of its own.
const Decimal leastOtherValues = Decimal::scaled(10, 2);

/// Entries of goods whose tax situation declares them outside the ICMS: no other values, or all of it.
constexpr std::string_view outsideIcmsCfops[] = {"2949", "1049"};
constexpr std::string_view outsideIcmsCsts[] = {"040", "140", "240", "103", "203"};

/// A note as the lines know it: its direction, its party and its number.
using NoteKey = std::tuple<Direction, std::string, std::string>;

template <typename Line>
NoteKey keyOf(const Line& line) {
    return {line.direction, line.party.code, line.number};
}

/// A blank or non-numeric series reads as 0.
bool seriesReadsOneOrZero(std::string_view series) {
    const std::string digits = trim(series);
    const bool numeric = !digits.empty() && digitsOnly(digits) == digits;
    return !numeric || leadingInteger(digits) <= 1;
}

// Model 55 with a blank series gives "1" whatever the flag. With `otherModels`, model 01 with
// series "1", "0", "D" or a blank gives an empty series, while "2" stays as it came.
std::string writtenSeries(std::string_view model, std::string series, bool otherModels) {
    if (model == "55" && trim(series).empty()) return "1";
    if (otherModels && model != "55" && seriesReadsOneOrZero(series)) return "";
    return series;
}

/// The purchase's discounts come off its total; its issuer is the supplier.
void settleEntry(NoteTotal& total) {
    if (total.direction == Direction::entry) {
        if (total.discount > 0) {
            total.total -= total.discount;
            // Rebuilt from the reduced total: 110 less a discount of 10, with a base of 100,
            // leaves 0, and other expenses of 4 then make it 4.
            total.other = total.total - total.base;
            if (total.otherExpenses > 0) total.other += total.otherExpenses;
        }
    }
    total.series = writtenSeries(total.model, total.series, false);
}

/// The values the user typed on the purchase's header, when its number has one line of its CFOP.
void takeTypedValues(NoteTotal& total, const std::vector<TypedTotal>& typed, int linesOfNote, bool otherIsBlank) {
    if (total.direction != Direction::entry) return;
    // The first header with this number and CNPJ decides; its CFOP is compared only afterwards.
    const auto found = std::ranges::find_if(
        typed, [&](const TypedTotal& entry) { return entry.number == total.number && entry.cnpj == total.party.cnpj; });
    if (found == typed.end() || found->cfop != total.cfop || linesOfNote != 1) return;
    if (found->total > 0) {
        total.total = found->total;
        total.other = found->other;
        total.base = found->base;
        total.icms = found->icms;
        total.exempt = found->exempt;
    } else if (otherIsBlank) {
        total.other = found->other;
    }
}

// A base that reaches the total leaves nothing over. Without a base the other values stay as they
// are, so typed ones survive: total 60, base 0 and typed 6 keep 6.
void otherValuesFromBase(NoteTotal& total) {
    if (total.base >= total.total) {
        total.other = {};
    } else if (total.base > 0) {
        total.other = total.total - total.base;
    }
}

// Stops at zero: 15 less a withheld tax of 5 leaves 10, and 3 less 5 leaves 0.
void otherValuesWithoutWithheld(NoteTotal& total) {
    if (total.withheld <= 0) return;
    total.other = total.withheld >= total.other ? Decimal{} : total.other - total.withheld;
}

// Expects the withheld tax to be out already. With 10 left and an IPI of 10 the first test fails
// and the second clears the value; with 30 and 10, 20 remain.
void otherValuesWithoutIpi(NoteTotal& total) {
    if (total.direction != Direction::entry) return;
    if (total.other > 0 && total.other > total.ipi) {
        total.other -= total.ipi;
    } else if (total.other > 0 && total.ipi > 0) {
        total.other = {};
    }
    // 0.07 is dropped, 0.10 stays.
    if (total.other > 0 && total.other < leastOtherValues) total.other = {};
    // Follows the clearing above, so a purchase left with neither base nor other values declares
    // its whole total here.
    if (total.other == 0 && total.base == 0) total.other = total.total;
}

// Overrides what the chain has worked out, so it comes last. For 2949 with 040, a total of 100
// gives 100 without a base and 0 with a base of 50; the other listed situations give 0 either way.
void otherValuesOutsideIcms(NoteTotal& total) {
    const bool outside = std::ranges::find(outsideIcmsCfops, total.cfop) != std::end(outsideIcmsCfops) &&
                         std::ranges::find(outsideIcmsCsts, total.otherValuesCst) != std::end(outsideIcmsCsts);
    if (!outside) return;
    total.other = total.otherValuesCst == "040" && total.base == 0 ? total.total : Decimal{};
}

/// Where each note's first other-expenses line and its first line of each CFOP stand, found once for all notes.
class NoteLines {
public:
    // Keeps positions, not copies: `items` must outlive this object and be neither reordered nor
    // resized while it is in use. try_emplace leaves the first position of each key standing.
    explicit NoteLines(std::vector<NoteItem>& items) : items_(items) {
        for (std::size_t at = 0; at < items.size(); ++at) {
            const NoteItem& item = items[at];
            if (item.kind == ItemKind::other) expenses_.try_emplace(keyOf(item), at);
            firstOfCfop_.try_emplace({keyOf(item), item.cfop}, at);
        }
    }

    /// The note's other-expenses line carries its own value as its discount once, with the rate of the note's first
    /// line of the CFOP that the first of its register 50 lines declares.
    void settleOtherExpenses(const NoteTotal& total) {
        const NoteKey key = keyOf(total);
        const auto expense = expenses_.find(key);
        // A key enters `settled_` only when the note has such a line; the note's next register 50
        // line finds it there and changes nothing.
        if (expense == expenses_.end() || !settled_.insert(key).second) return;
        const auto ofCfop = firstOfCfop_.find({key, total.cfop});
        NoteItem& line = items_[expense->second];
        line.discount = line.value;
        line.rate = ofCfop != firstOfCfop_.end() ? items_[ofCfop->second].rate : Decimal{};
    }

private:
    std::vector<NoteItem>& items_;
    std::map<NoteKey, std::size_t> expenses_;
    std::map<std::pair<NoteKey, std::string>, std::size_t> firstOfCfop_;
    std::set<NoteKey> settled_;
};

void settleItem(NoteItem& item) {
    item.series = writtenSeries(item.model, item.series, true);
    // A value of 90 with a discount of 10 becomes 100, and the discount stays 10.
    if (item.direction == Direction::exit && item.cfop == "1949") item.value += item.discount;
    switch (item.kind) {
        case ItemKind::freight:
        case ItemKind::insurance:
        case ItemKind::earlierInsurance:
            item.cst.clear();
            item.quantity = {};
            // Copied before the value is cleared, or the amount would be lost.
            item.discount = item.value;
            item.value = {};
            break;
        case ItemKind::other:
            // Its discount and rate were already set by NoteLines::settleOtherExpenses.
            item.cst.clear();
            break;
        case ItemKind::product:
            break;
    }
}

}  // namespace

std::vector<TypedTotal> loadTypedTotals(const common::Station& station) {
    std::vector<TypedTotal> typed;
    for (const tables::Row& header : station.open(nfiscal::table).rows()) {
        const std::string number = trim(header[nfiscal::numero50]);
        if (number.empty()) continue;
        // Number and CNPJ are brought to the widths by which takeTypedValues compares them; a
        // shorter CNPJ gets leading zeros.
        typed.push_back({.number = sixDigitNumber(number),
                         .cnpj = padLeft(right(digitsOnly(header[nfiscal::cgc50]), 14), 14, '0'),
                         .cfop = trim(header[nfiscal::cfop50]),
                         .total = header[nfiscal::valor50],
                         .base = header[nfiscal::base50],
                         .icms = header[nfiscal::valori50],
                         .exempt = header[nfiscal::isenta50],
                         .other = header[nfiscal::outras50]});
    }
    return typed;
}

void settleWrittenLines(PeriodNotes& notes, const std::vector<TypedTotal>& typed, const NoteRules& rules) {
    const WriteCorrections corrections = rules.writeCorrections;
    // Stable, so lines of one number keep their order; the first line of a note picks the CFOP for
    // its other-expenses rate.
    stableSortByKey(notes.totals, [](const NoteTotal& total) { return total.number; });
    std::map<NoteKey, int> linesOfNote;
    for (const NoteTotal& total : notes.totals) ++linesOfNote[keyOf(total)];
    NoteLines lines(notes.items);
    for (NoteTotal& total : notes.totals) {
        settleEntry(total);
        // Worked out before the typed values go in, since they can change the base.
        const bool otherIsBlank =
            rules.typedOtherValuesFill && !rules.otherValuesWithoutBase && total.ipi == 0 && total.base == 0;
        takeTypedValues(total, typed, linesOfNote[keyOf(total)], otherIsBlank);
        if (corrections == WriteCorrections::typedOnly) continue;
        otherValuesFromBase(total);
        if (corrections == WriteCorrections::firstThree) continue;
        otherValuesWithoutWithheld(total);
        otherValuesWithoutIpi(total);
        total.series = writtenSeries(total.model, total.series, true);
        lines.settleOtherExpenses(total);
        otherValuesOutsideIcms(total);
    }
    // The loop above moves on early for the shorter forms; the issuer is set in all of them.
    for (NoteTotal& total : notes.totals) {
        if (total.direction == Direction::entry) total.issuer = "T";
    }
    // Sorting only now keeps the positions held by `lines` valid during the walk above. False
    // sorts before true, so a note's products precede its freight and expense lines.
    stableSortByKey(notes.items, [](const NoteItem& item) {
        return std::pair{item.number, item.kind != ItemKind::product};
    });
    for (NoteItem& item : notes.items) {
        if (corrections == WriteCorrections::all) {
            settleItem(item);
        } else {
            item.series = writtenSeries(item.model, item.series, false);
        }
    }
}

}  // namespace orvak::fiscalfiles
