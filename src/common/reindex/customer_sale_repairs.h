#pragma once

#include <string>

#include "common/station/station.h"

// Two repairs kept beside the stock recomputation, which the support console runs by name. Both need the tables they
// change for exclusive use, and change nothing while another station has one open.
namespace orvak::common {

/// `f_icli`: lists the customers that share a code and, if the user agrees, keeps only the earliest changed of each;
/// then gives every receivable without its customer one made from the receivable. Answers the listing.
Result<std::string> repairCustomers(const Station& station);

/// `f_iven`: every sale's total becomes the sum of its twenty instalments, the sale, receivable, product and entry
/// indexes are built anew, and products without a purchase cost take their entries' cost and date.
Result<void> repairSales(const Station& station);

}  // namespace orvak::common
