#include "year/month_files.h"

#include "fiscalfiles/sintegra/sintegra_file.h"
#include "fiscalfiles/sped/sped_file.h"
#include "platform/base/text.h"
#include "soak/inspection.h"
#include "support/basics/fiscal_check.h"

namespace orvak::year {
namespace {

void addFaults(MonthFiles& month, const std::string& what, const std::string& faults) {
    for (const std::string& fault : splitLines(faults)) month.faults.push_back(what + ": " + fault);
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
