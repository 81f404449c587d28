#pragma once

#include <string>
#include <string_view>

#include "common/station/station.h"

namespace orvak::common {

/// `acerta`: replaces each character by its text in the table `convert`, and drops those that have no row there.
/// This is how descriptions, names and addresses are cleaned for fiscal documents. The table is read once a run.
std::string acerta(Station& station, std::string_view text);

/// `acertaDESCRICAO`: the same for the text without its surrounding blanks.
std::string acertaDescricao(Station& station, std::string_view text);

}  // namespace orvak::common
