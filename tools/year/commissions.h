#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "year/shop_day.h"

// The sellers' commissions of each month, at the analytic commission report, held against the month's sales.
namespace orvak::year {

/// What a seller sold in a period, less what was returned to them, and the commission that it earns.
struct SellerTotals {
    Decimal sold;
    Decimal commission;
    bool operator==(const SellerTotals&) const = default;
};

/// By seller code.
using SellersTotals = std::map<std::string, SellerTotals>;

/// Gives each of the firm's sellers a rate of commission, so that the month's commissions are more than zero.
void giveTheSellersTheirRates(const std::string& root);

/// The sellers' months as the sales tables hold them: each sale of the company in the period that is neither kept
/// pending nor of type "E" or "O", that is paid in instalments, posted its value and has a receivable, at its
/// seller's rate (the sale's own where the settings say so), rounded to the cent sale by sale; less each return of
/// the period, charged to the seller of the sale that it returns.
SellersTotals expectedCommissions(const common::Station& station, Date first, Date last);

/// The report's text: the totals of each seller's group, by the code that heads it.
SellersTotals reportedCommissions(std::string_view report);

/// A line for each seller whose totals differ, or who stands on one side only.
std::vector<std::string> commissionFaults(const SellersTotals& reported, const SellersTotals& expected);

/// Runs the analytic commission report of the period at its screen, on the morning of `on`, and holds it against the
/// sales. Answers what did not agree, a line each, and counts the sellers compared in `sellers`.
std::vector<std::string> monthsCommissionFaults(Shop& shop, Date first, Date last, Date on, long long& sellers);

}  // namespace orvak::year
