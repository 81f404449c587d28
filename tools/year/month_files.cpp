#include "year/month_files.h"

#include <map>

#include "data/tables/notasaid.h"
#include "fiscalfiles/sintegra/sintegra_file.h"
#include "fiscalfiles/sped/sped_file.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"
#include "support/basics/fiscal_check.h"

namespace orvak::year {
namespace {

void addFaults(MonthFiles& month, const std::string& what, const std::string& faults) {
    for (const std::string& fault : splitLines(faults)) month.faults.push_back(what + ": " + fault);
}

/// Register 61's day and total value, at their places in its line.
constexpr std::size_t dayAt = 30;
constexpr std::size_t dayWidth = 8;
constexpr std::size_t totalAt = 57;
constexpr std::size_t totalWidth = 13;

/// The days' totals of the NFC-e notes in force, from the notes and from the file's register 61.
std::vector<std::string> couponFaults(const common::Station& station, const os::Path& file, Date first, Date last) {
    std::map<Date, Decimal> inNotes;
    for (const tables::Row& note : station.open(data::notasaid::table).rows()) {
        namespace notasaid = data::notasaid;
        const Date day = note[notasaid::data];
        if (note[notasaid::modelo] != "65" || isBlank(note[notasaid::nnfce]) || !isBlank(note[notasaid::cancelada]) ||
            day < first || day > last) {
            continue;
        }
        inNotes[day] += note[notasaid::total];
    }
    std::map<Date, Decimal> inFile;
    for (const std::string& line : splitLines(station.files().read(file))) {
        if (!line.starts_with("61") || line.size() < totalAt + totalWidth) continue;
        inFile[Date::fromYmd(line.substr(dayAt, dayWidth))] +=
            Decimal::scaled(leadingInteger(line.substr(totalAt, totalWidth)), 2);
    }
    std::vector<std::string> faults;
    for (const auto& [day, total] : inNotes) {
        if (inFile[day] != total) {
            faults.push_back(format("register 61 of {} holds {}, but the day's NFC-e notes make {}", day.toString(),
                                    inFile[day].toString(2), total.toString(2)));
        }
    }
    for (const auto& [day, total] : inFile) {
        if (!inNotes.contains(day) && total != Decimal{}) {
            faults.push_back(format("register 61 of {} holds {} without a note", day.toString(), total.toString(2)));
        }
    }
    return faults;
}

}  // namespace

MonthFiles makeMonthFiles(const std::string& root, Date first, Date last) {
    MonthFiles month;
    soak::Inspection inspection{root};
    const common::Station& station = inspection.station();
    const std::string period = first.iso() + " to " + last.iso();

    const fiscalfiles::SintegraRequest sintegra{.period = {.first = first, .last = last}};
    if (const auto written = fiscalfiles::writeSintegraFile(station, sintegra)) {
        month.sintegraLines = written->lines;
        addFaults(month, "SINTEGRA " + period,
                  support::fileFaults("check-sintegra", station.files().nativePath(written->file)));
        for (const std::string& fault : couponFaults(station, written->file, first, last)) {
            month.faults.push_back("SINTEGRA " + period + ": " + fault);
        }
    } else {
        month.faults.push_back("SINTEGRA " + period + " was refused: " + written.error().message());
    }

    if (const auto written = fiscalfiles::writeSpedFile(station, {.first = first, .last = last})) {
        month.spedLines = written->lines;
        addFaults(month, "SPED " + period,
                  support::fileFaults("check-sped", station.files().nativePath(written->file)));
    } else {
        month.faults.push_back("SPED " + period + " was refused: " + written.error().message());
    }
    return month;
}

}  // namespace orvak::year
