#pragma once

#include <string>

#include "common/station/station.h"
#include "platform/tables/table.h"

namespace orvak::finance {

/// The tables that the report reads, and `carne`, which it completes.
struct BookletTables {
    tables::Table& booklets;
    const tables::Table& customers;
    const tables::Table& branches;
};

/// `reccarne`: the day's receipts of instalment books, inside and outside the cash, as positioned printer text. Rows
/// paid without an amount are given `valor` + `juros` as paid. The companies are those from `first` to `last`.
std::string bookletReceipts(const common::Station& station, const BookletTables& tables, const std::string& first,
                            const std::string& last);
/// The same over the station's tables, opened shared.
std::string bookletReceipts(const common::Station& station, const std::string& first, const std::string& last);

/// Writes them into the station's print file and shows it.
void showBookletReceipts(common::Station& station);

}  // namespace orvak::finance
