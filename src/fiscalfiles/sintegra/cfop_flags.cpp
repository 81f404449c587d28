#include "fiscalfiles/sintegra/cfop_flags.h"

#include <map>
#include <tuple>
#include <vector>

#include "common/station/station.h"
#include "data/tables/cfopsai.h"
#include "fiscalfiles/sintegra/note_rows.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

namespace cfopsai = data::cfopsai;

/// This note's register 50 line is declared as it was typed, whatever its CFOP's flags.
constexpr std::string_view untouchedNote = "325031";

/// The table keeps a rate in hundredths of a percent: "1700" is 17 %.
std::optional<Decimal> tableRate(std::string_view text) {
    if (trim(text).empty()) return std::nullopt;
    return Decimal::scaled(leadingInteger(text), 2);
}

/// A note's lines of one CFOP: its direction, its party, its number, its model and the CFOP.
using LineKey = std::tuple<Direction, std::string, std::string, std::string, std::string>;

std::map<LineKey, std::vector<NoteItem*>> itemsByLine(PeriodNotes& notes) {
    std::map<LineKey, std::vector<NoteItem*>> items;
    for (NoteItem& item : notes.items) {
        items[LineKey{item.direction, item.party.code, item.number, item.model, item.cfop}].push_back(&item);
    }
    return items;
}

std::vector<NoteItem*> itemsOf(const std::map<LineKey, std::vector<NoteItem*>>& items, const NoteTotal& total) {
    const auto found = items.find(LineKey{total.direction, total.party.code, total.number, total.model, total.cfop});
    return found == items.end() ? std::vector<NoteItem*>{} : found->second;
}

Decimal itemBases(const std::vector<NoteItem*>& items) {
    Decimal sum;
    for (const NoteItem* item : items) sum += item->base;
    return sum;
}

void takeRate(NoteTotal& total, const CfopFlags& flags) {
    if (flags.rate) total.rate = *flags.rate;
}

void giveRate(const NoteTotal& total, const std::vector<NoteItem*>& items, bool clearBase) {
    for (NoteItem* item : items) {
        item->rate = total.rate;
        if (clearBase) item->base = {};
    }
}

/// Other values "S" of the earlier forms: the whole total, and the items' bases cleared.
void takeOtherValues(NoteTotal& total, const std::vector<NoteItem*>& items, const CfopFlags& flags) {
    total.other = total.total;
    total.exempt = {};
    total.base = {};
    total.icms = {};
    takeRate(total, flags);
    for (NoteItem* item : items) {
        item->base = {};
        item->rate = total.rate;
        item->substitutionBase = {};
    }
}

/// `first`: a taxed line's total is that of its taxed items and of its note's freight, insurance and other
/// amounts; a base within 1,00 of it becomes it, the first item taking the difference.
void retotal(NoteTotal& total, const std::vector<NoteItem*>& items) {
    if (total.base <= 0) return;
    Decimal taxed;
    for (const NoteItem* item : items) {
        if (mid(item->cst, 1, 2) == "00" || trim(item->cst).empty()) taxed += item->value;
    }
    if (taxed > 0) total.total = taxed.rounded(2);
    const Decimal difference = total.total - total.base;
    const Decimal snap = 1;
    if (difference == 0 || difference >= snap || -difference >= snap) return;
    total.base = total.total;
    if (!items.empty()) items.front()->base += difference;
}

void correct(NoteTotal& total, const std::vector<NoteItem*>& items, const CfopFlags& flags, FlagCorrection form) {
    if (flags.includeBase == "S") {
        if (form == FlagCorrection::first) total.base = total.total;
        total.exempt = {};
        total.icms = {};
        takeRate(total, flags);
        giveRate(total, items, false);
        const Decimal bases = itemBases(items);
        if (form != FlagCorrection::first || bases > 0) total.base = bases;
    }
    if (form == FlagCorrection::first) retotal(total, items);
    if (flags.exempt == "S") {
        total.exempt = total.total;
        total.base = {};
        total.icms = {};
        takeRate(total, flags);
        giveRate(total, items, true);
    }
    if (flags.others == "S" && form != FlagCorrection::current) {
        takeOtherValues(total, items, flags);
    } else if (flags.others == "S" && itemBases(items) == 0) {
        total.other = total.total;
        total.exempt = {};
        total.base = {};
        total.icms = {};
        takeRate(total, flags);
    } else if (flags.others == "N") {
        total.other = {};
    }
    if (flags.includeBase == "N") {
        total.base = {};
        total.icms = {};
        takeRate(total, flags);
        giveRate(total, items, true);
    }
    if (flags.rate) {
        takeRate(total, flags);
        giveRate(total, items, false);
    }
    if (flags.entryIcms == "N" && form != FlagCorrection::first) total.icms = {};
}

}  // namespace

CfopFlagTable loadCfopFlags(const common::Station& station) {
    CfopFlagTable flags;
    for (const tables::Row& row : station.open(cfopsai::table).rows()) {
        flags.try_emplace(std::string(row[cfopsai::cfop]), CfopFlags{.others = row[cfopsai::outras],
                                                                     .rate = tableRate(row[cfopsai::aliquota]),
                                                                     .exempt = row[cfopsai::isentas],
                                                                     .includeBase = row[cfopsai::incbasecal],
                                                                     .entryIcms = row[cfopsai::icmsentra]});
    }
    return flags;
}

void applyCfopFlags(PeriodNotes& notes, const CfopFlagTable& flags, FlagCorrection correction) {
    const CfopFlags none;
    const auto items = itemsByLine(notes);
    for (NoteTotal& total : notes.totals) {
        if (correction == FlagCorrection::current && total.number == untouchedNote) continue;
        const auto found = flags.find(total.cfop);
        // Only the first form totals again the lines of a CFOP that the table does not list.
        if (found == flags.end() && correction != FlagCorrection::first) continue;
        correct(total, itemsOf(items, total), found == flags.end() ? none : found->second, correction);
    }
}

}  // namespace orvak::fiscalfiles
