#pragma once

#include <functional>
#include <memory>

#include "common/station/station.h"
#include "finance/cash/closing_figures.h"

namespace orvak::common {
class SecuredTables;
}

namespace orvak::finance {

/// `menufechacaixa`, and the window `fechacai`: the day's cash closing, which runs only on the server. After a
/// confirmed closing the program ends.
void closeCashDay(common::Station& station);

/// The closing's work, without the viewer and the question that stand between its halves.
class DayClosing {
public:
    DayClosing(const common::Station& station, ClosingDay day);
    DayClosing(const DayClosing&) = delete;
    DayClosing& operator=(const DayClosing&) = delete;
    ~DayClosing();

    /// Holds the tables for the whole closing and puts them right. Fails when another station has one open.
    Result<void> prepare(const std::function<void(const std::string&)>& tell);
    ClosingFigures figures();
    /// Into the station's print file, for the viewer.
    void writeReport(const ClosingFigures& figures);
    /// Another closing of the day finished while the report was shown.
    bool closedMeanwhile();
    /// The closing files first; then the day is closed with one write; then what it no longer needs goes.
    void commit();

private:
    const common::Station& station_;
    ClosingDay day_;
    std::unique_ptr<common::SecuredTables> tables_;
    std::string report_;
};

/// `caixavrd`: closes the day whose closing number the launcher chose.
void runCashClosing(common::Station& station, const ClosingDay& day);

/// The closing number that the next closing of the day takes: the stored one, stepped up to "5" where a day may
/// be closed more than once.
std::string nextClosingNumber(std::string_view stored, bool severalClosings);

/// The closing files, as the reprint reads them: `\LER\FEC` + TT + DD + n and `fech` + DD + MM + n.
os::Path readingCopyName(const ClosingDay& day);
std::string printedCopyName(const ClosingDay& day);

}  // namespace orvak::finance
