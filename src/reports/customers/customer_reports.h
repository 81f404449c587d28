#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

// The customer listing by the filters of its screen, and the customers who paid most in a period.
namespace orvak::reports {

/// The filters of `relacli`, as typed; a filter left blank or empty tests nothing.
struct CustomerFilters {
    std::string firstCode, lastCode;
    std::string district, city, state, postalCode;
    std::string mailing;          ///< "S": exactly the customers of the mailing list
    std::string namesOnly = "N";  ///< `vper`
    std::string byCode = "S";     ///< `vordc`: "N" for name order
    std::string personType;       ///< "J" companies, "F" persons
    Date registeredFrom, registeredTo;
    std::string layout = "1";  ///< `vle`
    std::string credit;
    Date boughtFrom, boughtTo;
    std::string seller;
    Date birthdayFrom, birthdayTo;  ///< only the day and the month count
    std::string byAddress = "N";    ///< `vord_cli`
};

/// `relacli`: the customers that the filters select, whole rows in entry order. A customer whose `contrato` begins
/// with "N" never is.
std::vector<tables::Row> selectCustomers(const common::Station& station, const CustomerFilters& filters);

/// Whether a day falls in a range of birthdays, by day and month; a range from December to January runs over the
/// turn of the year.
bool isBirthdayIn(Date birth, Date from, Date to);

/// A line of the largest customers: the paid receivables issued in the period, summed by customer.
struct CustomerTotal {
    std::string code;
    Decimal total;
    std::string number;  ///< of the customer's first receivable of the period
    Date issued, due;
};

/// `climaior`: the customers by their total, largest first; equal totals in code order.
std::vector<CustomerTotal> largestCustomers(const common::Station& station, Date first, Date last);

/// Pages of 55 lines, fifty customers a page, dates with two-digit years. Empty without customers.
std::string largestCustomersText(const common::Station& station, const std::vector<CustomerTotal>& customers);

/// "Relatório" > "Cliente": `relacli` ("Listagem  de Cliente") and `climaior` ("Maiores Clientes").
void showCustomerListing(common::Station& station);
void showLargestCustomers(common::Station& station);

}  // namespace orvak::reports
