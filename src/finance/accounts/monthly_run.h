#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::finance {

/// Who the titles of a monthly run are for: receivables of a customer or payables of a supplier.
enum class Ledger { receivables, payables };

/// What the user types for a run of monthly titles of equal value.
struct MonthlyTerms {
    Date issued;          ///< `dt1`
    Date firstDue;        ///< `dt2`: its day of the month holds for the whole run
    Date included;        ///< `dt3`
    Decimal value;        ///< `vdebito`
    int months = 1;       ///< `vmes`
    std::string prefix;   ///< `vHist`, the contract; blank numbers the titles by record
    std::string history;  ///< `vhistorico`
};

/// The due date of each title: the first one's day in each following month, or that month's last day.
std::vector<Date> monthlyDueDates(Date firstDue, int months);

/// The number of title `instalment` (from 1) of a run: the prefix, untrimmed, "/" and the instalment in two digits;
/// without a prefix the row's record number and the party's code. A record number or customer code too long for
/// that form gives the record number alone in ten digits, which no other title of the table can have.
std::string monthlyTitleNumber(Ledger ledger, const std::string& prefix, int instalment, std::int64_t recordNumber,
                               const std::string& party);

/// Appends the run's titles for the party as stored, telling `progress` the number of each. Answers how many. The
/// run is one act: a crash half-way is taken back whole at the next start (`recoverMonthlyRun`).
int appendMonthlyTitles(common::Station& station, Ledger ledger, const tables::Row& party, const MonthlyTerms& terms,
                        const std::function<void(int)>& progress = {});

/// Takes back the titles of a run that a crash cut short; a run whose last title is stored stands.
void recoverMonthlyRun(common::Station& station);

/// `increc`: a customer's monthly receivables.
void openMonthlyCredits(common::Station& station);
/// `incdeb`: a supplier's monthly payables; stays open for the next supplier.
void openMonthlyDebits(common::Station& station);

}  // namespace orvak::finance
