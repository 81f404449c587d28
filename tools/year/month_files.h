#pragma once

#include <string>
#include <vector>

#include "platform/base/date.h"

// The month's fiscal files of one installation, made as their screens make them and held against the checkers.
namespace orvak::year {

struct MonthFiles {
    int sintegraLines = 0;
    int spedLines = 0;
    /// What could not be made, and what the checkers found wrong, one fault a line.
    std::vector<std::string> faults;
};

/// SINTEGRA and SPED of the days from `first` to `last`, on the installation under `root`, while no program runs.
MonthFiles makeMonthFiles(const std::string& root, Date first, Date last);

}  // namespace orvak::year
