#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

namespace orvak::remote {

/// `numerodenotanet`: this terminal's next sale number from the branch's counter in the remote database: the
/// terminal's number and the five digits after the branch's last, skipping numbers that the remote notes already
/// have. The counter is stored when the branch has a remote row. Nothing when the counter cannot be read, which is
/// told; the program ends when the database cannot be reached, or when the five digits run out.
std::optional<std::string> takeRemoteNoteNumber(const common::Station& station);

/// The number that follows `last` for the terminal.
std::string nextNoteNumber(const std::string& terminal, const std::string& last);

}  // namespace orvak::remote
