#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::year {

/// The receivables of the sales of every counter: each note or order in force owes its total in titles, and a
/// cancelled note or a customer's return owes nothing. Answers a line for each note that does not add up, and counts
/// the titles by type in `byType`.
std::vector<std::string> receivableFaults(common::Station& station, std::map<std::string, long long>& byType);

}  // namespace orvak::year
