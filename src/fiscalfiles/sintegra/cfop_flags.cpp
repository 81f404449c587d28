#include "fiscalfiles/sintegra/cfop_flags.h"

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

std::vector<NoteItem*> itemsOf(PeriodNotes& notes, const NoteTotal& total) {
    std::vector<NoteItem*> items;
    for (NoteItem& item : notes.items) {
        if (item.direction == total.direction && item.party.code == total.party.code && item.number == total.number &&
            item.cfop == total.cfop) {
            items.push_back(&item);
        }
    }
    return items;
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

void correct(NoteTotal& total, const std::vector<NoteItem*>& items, const CfopFlags& flags) {
    if (flags.includeBase == "S") {
        total.exempt = {};
        total.icms = {};
        takeRate(total, flags);
        giveRate(total, items, false);
        total.base = itemBases(items);
    }
    if (flags.exempt == "S") {
        total.exempt = total.total;
        total.base = {};
        total.icms = {};
        takeRate(total, flags);
        giveRate(total, items, true);
    }
    if (flags.others == "S" && itemBases(items) == 0) {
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
    if (flags.entryIcms == "N") total.icms = {};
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

void applyCfopFlags(PeriodNotes& notes, const CfopFlagTable& flags) {
    for (NoteTotal& total : notes.totals) {
        if (total.number == untouchedNote) continue;
        const auto found = flags.find(total.cfop);
        if (found == flags.end()) continue;
        correct(total, itemsOf(notes, total), found->second);
    }
}

}  // namespace orvak::fiscalfiles
