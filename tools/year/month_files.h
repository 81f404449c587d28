#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/date.h"
#include "platform/os/path.h"
#include "year/shop_day.h"

// The month's fiscal files of one installation, made as their screens make them and held against the checkers.
namespace orvak::year {

struct MonthFiles {
    int sintegraLines = 0;
    int spedLines = 0;
    /// The purchase notes held against each file's entries.
    long long purchasesInSped = 0;
    long long purchasesInSintegra = 0;
    /// What could not be made, and what the checkers found wrong, one fault a line.
    std::vector<std::string> faults;
};

/// SINTEGRA and SPED of the days from `first` to `last`, made through their screens on the morning of `on`: the
/// day after `last`, before the day's work, or a store's `last` itself, before its closing takes the month away.
MonthFiles makeMonthFiles(Shop& shop, Date first, Date last, Date on);

/// The days' totals of the NFC-e notes in force from `first` to `last`, from the notes and from the register 61 of the
/// SINTEGRA file `file`. Answers a line for each day on which they differ.
std::vector<std::string> couponFaults(const common::Station& station, const os::Path& file, Date first, Date last);

}  // namespace orvak::year
