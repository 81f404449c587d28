#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

// The customer listings and mailing labels, for dot-matrix printers. The report form selects the customers.
namespace orvak::registers {

/// `mala`: copies of the selected rows of `cliente`.
using CustomerSelection = std::vector<tables::Row>;

enum class CustomerLayout {
    full,       ///< `tolv027c`: three lines a customer, with his arrears
    names,      ///< `rsnome`: code and name
    addresses,  ///< `RELCLI1`: six lines a customer
    cards,      ///< `RELCLI`: a boxed card a customer
    dates,      ///< `relcli2`: birth and last purchase; also opened as a PDF
    emails,     ///< `relcli3`
    labels,     ///< `relcli5`: in the order of the selection
};

/// The layout that the report form's `vle`, "1" to "5", and `vper` stand for.
CustomerLayout customerLayout(std::string_view number, bool namesOnly);

struct CustomerListing {
    CustomerLayout layout = CustomerLayout::addresses;
    /// `vordc`: by name instead of by code, in the layouts that offer the choice.
    bool byName = false;
    /// `vord_cli`: by state, city, district and street, whatever else is asked.
    bool byAddress = false;
    /// A period of birthdays was chosen, which puts `dates` and `emails` in order of birth.
    bool birthdays = false;
    /// `vnome`: stands under the title.
    std::string seller = {};
};

/// The print, with its printer commands.
std::string customerListingText(const common::Station& station, CustomerSelection customers,
                                const CustomerListing& listing);

/// Writes the print file, previews it unless it is labels, and prints it once that is confirmed.
void printCustomers(const common::Station& station, const CustomerSelection& customers, const CustomerListing& listing);

/// `filcli`: lets the user take customers out of the selection, which always keeps one row, if only a blank one.
void filterCustomers(const common::Station& station, CustomerSelection& customers);

/// `rel_aniv`: the print of the birthday list, in the order of the selection.
std::string birthdayListText(const common::Station& station, const CustomerSelection& customers);

/// `cont_pag`, `ASSINA`: the prints of the sheets on which payments are ticked off and attendance is signed.
std::string paymentSheetText(const common::Station& station, CustomerSelection customers, bool byName,
                             const std::string& seller);
std::string attendanceSheetText(const common::Station& station, CustomerSelection customers, bool byName,
                                const std::string& seller);

}  // namespace orvak::registers
