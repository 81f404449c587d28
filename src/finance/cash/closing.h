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
    const std::string& report() const { return report_; }

    // A store's confirmation.

    /// The day's booklet receipts, when the branch has booklets at all.
    std::optional<std::string> bookletReceipts();
    /// `fech` + DD + MM + n, printed from the report and what follows it.
    void keepPrinted(const std::string& kept);
    /// Notes in `segfech` that the store closing has begun; it notes there when it completes.
    void beginStoreClosing();
    void closeTheDay();

private:
    const common::Station& station_;
    ClosingDay day_;
    std::unique_ptr<common::SecuredTables> tables_;
    std::string report_;
};

/// `Fe_caixa`: a store's closing, for a dot-matrix printer, which hands over to the store closing when confirmed.
void closeStoreDay(common::Station& station);
/// `Fe_caixa2`, the second of that name: a store's closing that counts the receipts by payment date and closes the
/// day itself.
void closeStoreDayByPayment(common::Station& station);

/// `caixavrd`: closes the day whose closing number the launcher chose, in the day's form.
void runCashClosing(common::Station& station, const ClosingDay& day);

/// The closing number that the next closing of the day takes: the stored one, stepped up to "5" where a day may
/// be closed more than once.
std::string nextClosingNumber(std::string_view stored, bool severalClosings);
/// Refuses a closing number other than none or "1" to "5", which a spoilt `filial` may hold: no file of the closing
/// could bear it.
Result<void> checkClosingNumber(std::string_view number);

/// The closing files, as the reprint reads them: `\LER\FEC` + TT + DD + n and `fech` + DD + MM + n.
os::Path readingCopyName(const ClosingDay& day);
std::string printedCopyName(const ClosingDay& day);

}  // namespace orvak::finance
