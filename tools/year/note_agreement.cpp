#include "year/note_agreement.h"

#include <map>
#include <optional>

#include "data/tables/notasaid.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_lines.h"

namespace orvak::year {
namespace {

constexpr std::string_view nfeModel = "55";
constexpr std::string_view cancelledSituation = "02";
constexpr std::size_t numberWidth = 6;

/// What the installation's tables hold of one of its own NF-e.
struct StoredNote {
    bool cancelled = false;
    support::NoteTotals totals;
};

std::map<std::string, StoredNote> ownNfe(const common::Station& station, Date first, Date last) {
    namespace notasaid = data::notasaid;
    std::map<std::string, StoredNote> notes;
    for (const tables::Row& note : station.open(notasaid::table).rows()) {
        const Date day = note[notasaid::data];
        if (note[notasaid::modelo] != nfeModel || isBlank(note[notasaid::nf_fiscal]) || day < first || day > last) {
            continue;
        }
        const std::string number = zeroPadded(leadingInteger(note[notasaid::nf_fiscal]), numberWidth);
        notes[number] = {.cancelled = trim(note[notasaid::cancelada]) == "CAN",
                         .totals = {.total = note[notasaid::total], .icms = note[notasaid::imposto]}};
    }
    return notes;
}

std::string amounts(const support::NoteTotals& totals) {
    return format("value {}, ICMS {}", totals.total.toString(2), totals.icms.toString(2));
}

/// The note's C100 line against what the tables hold of it.
std::optional<std::string> lineFault(const support::C100& line, const StoredNote& stored) {
    const bool cancelled = line.situation == cancelledSituation;
    if (cancelled != stored.cancelled) {
        return format("C100 of NF-e {} has situation {}, but the note is {}", line.number, line.situation,
                      stored.cancelled ? "cancelled" : "in force");
    }
    if (cancelled) return std::nullopt;
    if (line.totals.total != stored.totals.total || line.totals.icms != stored.totals.icms) {
        return format("C100 of NF-e {} holds {}, but the note holds {}", line.number, amounts(line.totals),
                      amounts(stored.totals));
    }
    return std::nullopt;
}

/// The firm's own NF-e lines, or a third party's, of a SPED file by number.
std::map<std::string, support::C100> nfeLines(std::string_view spedText, bool own) {
    std::map<std::string, support::C100> lines;
    for (const support::C100& line : support::c100Lines(spedText)) {
        if (line.model == nfeModel && line.own == own) lines[line.number] = line;
    }
    return lines;
}

}  // namespace

std::vector<std::string> spedAgainstNotes(const common::Station& station, std::string_view spedText, Date first,
                                          Date last) {
    const std::map<std::string, StoredNote> notes = ownNfe(station, first, last);
    const std::map<std::string, support::C100> lines = nfeLines(spedText, true);
    std::vector<std::string> faults;
    for (const auto& [number, stored] : notes) {
        const auto line = lines.find(number);
        if (line == lines.end()) {
            faults.push_back(format("NF-e {} has no C100 line", number));
        } else if (const auto fault = lineFault(line->second, stored)) {
            faults.push_back(*fault);
        }
    }
    for (const auto& [number, line] : lines) {
        if (!notes.contains(number)) faults.push_back(format("C100 of NF-e {} has no note", number));
    }
    return faults;
}

std::vector<std::string> sintegraAgainstSped(const std::vector<std::string>& sintegraLines, std::string_view spedText) {
    std::vector<std::string> faults;
    for (const bool own : {true, false}) {
        const char* whose = own ? "own" : "third party's";
        std::map<std::string, support::NoteTotals> inSintegra;
        for (const support::Register50& line : support::register50Lines(sintegraLines)) {
            if (line.model != nfeModel || line.own != own) continue;
            support::NoteTotals& totals = inSintegra[line.number];
            totals.total += line.totals.total;
            totals.base += line.totals.base;
            totals.icms += line.totals.icms;
        }
        const std::map<std::string, support::C100> inSped = nfeLines(spedText, own);
        for (const auto& [number, totals] : inSintegra) {
            const auto line = inSped.find(number);
            // A cancelled note or a voided number carries no amounts here: the notes' own check holds its C100.
            if (line == inSped.end() && totals == support::NoteTotals{}) continue;
            if (line == inSped.end()) {
                faults.push_back(format("register 50 of {} NF-e {} has no C100 line", whose, number));
                continue;
            }
            const support::NoteTotals& declared = line->second.totals;
            if (declared.total != totals.total || declared.icms != totals.icms) {
                faults.push_back(format("register 50 of {} NF-e {} holds {}, but its C100 holds {}", whose, number,
                                        amounts(totals), amounts(declared)));
            }
        }
        for (const auto& [number, line] : inSped) {
            if (!inSintegra.contains(number)) {
                faults.push_back(format("C100 of {} NF-e {} has no register 50", whose, number));
            }
        }
    }
    return faults;
}

}  // namespace orvak::year
