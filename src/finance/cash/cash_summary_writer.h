#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/switches.h"
#include "common/station/station.h"
#include "common/text/numbers.h"
#include "finance/cash/cash_summary.h"
#include "platform/print/line_writer.h"

// The cash summary of a day or a period: its money in cash_summary.cpp, its sales numbers and stock in
// cash_summary_stock.cpp.
namespace orvak::finance::cash_summary {

using common::crz;
using tables::Row;

constexpr std::string_view dc2 = "\x12";
constexpr std::string_view boldWide =
    "\x12\x1B"
    "E";
constexpr std::string_view plainCondensed =
    "\x0F\x1B"
    "F";
/// The profile whose term sales show the entries.
constexpr int profileWithEntries = 3;

std::string hyphens();

std::string qty(Decimal value, std::size_t width);

class Summary {
public:
    Summary(const common::Station& station, const SummaryRequest& request, const CashOptions& options)
        : station_{station},
          request_{request},
          options_{options},
          day_{request.range.first},
          daysMustBeClosed_{station.switches().mterm},
          profile_{station.profile().number()} {}

    Result<std::string> write();

private:
    bool inRange(Date date) const { return date >= request_.range.first && date <= request_.range.last; }
    Decimal sold(char letter) const { return sold_.contains(letter) ? sold_.at(letter) : Decimal{}; }
    Decimal paid(char letter) const { return paid_.contains(letter) ? paid_.at(letter) : Decimal{}; }
    void sumReceivables();
    void sumPayments();

    /// The booklets' amounts paid are completed, and kept; then their receipts are summed.
    void sumBooklets();
    void header();
    Decimal entries() const { return sold('E'); }
    void cashSection();
    void termSection();

    /// A pending note of no value becomes a sale; another station's hold on it stops the summary.
    Result<void> pendingSection();
    void dayNoteSections();
    void discounts();
    void receipts();
    void payments();
    void salesNumbers();
    void entriesAndTransfers();
    void stockBlock();
    void priceChanges(std::vector<Row> changed);

    /// The notes' totals are written anew from all their instalments; one held elsewhere keeps its stored total.
    void sellers();
    void messages();

    const common::Station& station_;
    const SummaryRequest& request_;
    const CashOptions& options_;
    Date day_;
    bool daysMustBeClosed_;
    int profile_;
    print::LineWriter out_;
    std::map<char, Decimal> sold_;
    std::map<char, Decimal> paid_;
    Decimal atSight_;
    Decimal onTerm_;
    Decimal cashAccount_;
    Decimal receivedLater_;  ///< `v_recebi`
    Decimal opening_;        ///< `tpag`
    Decimal bookletMoney_;
    Decimal bookletCheques_;
    Decimal bookletLater_;
    Decimal entered_;
    Decimal transferred_;
    std::vector<Row> cashPayments_;
};

}  // namespace orvak::finance::cash_summary
