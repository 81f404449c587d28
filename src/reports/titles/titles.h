#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/station/station.h"

// The receivables, cheque and payables reports all gather their titles the same way: the rows of `receber`,
// `cheque` or `apagar` that pass a list of tests, put in an order, with their customer, supplier or seller looked
// up by code. The three tables name their fields alike, so one test serves them all.
namespace orvak::reports {

/// Days from `first` to `last`, both included.
struct Period {
    Date first;
    Date last;

    bool holds(Date day) const { return day >= first && day <= last; }
};

using TitleTest = std::function<bool(const tables::Row&)>;

/// The rows of `table` that pass every test, in the order in which they were entered.
std::vector<tables::Row> titlesWhere(const common::Station& station, const tables::TableDef& table,
                                     const std::vector<TitleTest>& tests);

TitleTest dueIn(Period period);
TitleTest issuedIn(Period period);
/// Paid in the period: a title without a payment date never is.
TitleTest paidIn(Period period);
TitleTest isOpen();
TitleTest isPaid();
/// Of the branch `emp`: the branch range of the reports is always this station's own branch.
TitleTest ofBranch(const std::string& emp);
/// A text field equal to `code`, trailing blanks aside. With `allWhenBlank`, a blank code tests nothing.
TitleTest fieldIs(const tables::TextField& field, const std::string& code, bool allWhenBlank = true);
/// The payment type begins with `letters`; blank letters test nothing.
TitleTest typeBegins(const std::string& letters);

/// The text of a date that sorts as the date does: the empty date first.
std::string sortable(Date day);

/// The sum of a number field over the rows.
Decimal sumOf(const std::vector<tables::Row>& rows, const tables::NumberField& field);

/// The rows of a register by their code, the first of each code.
std::map<std::string, tables::Row> rowsByCode(const common::Station& station, const tables::TableDef& table,
                                              const tables::TextField& code);

/// The row of `code` in `rows`, or an empty one of `table` when there is none, whose fields read blank.
const tables::Row& rowOf(const std::map<std::string, tables::Row>& rows, const std::string& code,
                         const tables::Row& none);

/// What the payables owe from `first` to `last`, of every branch: value and interest of the open instalments.
Decimal payablesDue(const common::Station& station, Period period);

}  // namespace orvak::reports
