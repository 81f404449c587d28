#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "platform/base/date.h"

// Whether the month's SPED, SINTEGRA and the NF-e notes of the installation say the same of every note.
namespace orvak::year {

/// The C100 lines of the firm's own NF-e against the notes from `first` to `last`: number, model, value, ICMS.
std::vector<std::string> spedAgainstNotes(const common::Station& station, std::string_view spedText, Date first,
                                          Date last);

/// Register 50's totals of each NF-e, summed over its CFOPs and rates, against its C100 line.
std::vector<std::string> sintegraAgainstSped(const std::vector<std::string>& sintegraLines, std::string_view spedText);

}  // namespace orvak::year
