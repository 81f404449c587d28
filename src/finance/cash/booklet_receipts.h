#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::finance {

/// `reccarne`: the day's receipts of instalment books, inside and outside the cash, as positioned printer text. Rows
/// paid without an amount are given `valor` + `juros` as paid. The companies are those from `first` to `last`.
std::string bookletReceipts(const common::Station& station, const std::string& first, const std::string& last);

/// Writes them into the station's print file and shows it.
void showBookletReceipts(common::Station& station);

}  // namespace orvak::finance
