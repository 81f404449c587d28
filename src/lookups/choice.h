#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/station/station.h"

namespace orvak::lookups {

/// What a pick-list answers: the row that was highlighted, a blank row when Enter met none, or nothing when the user
/// gave up.
using Choice = std::optional<tables::Row>;

/// A list to be run or opened beside its caller (`ListBeside`). The members that leave their caller free have a
/// function that makes it, beside the one that runs it.
class PickList;

/// One field of a choice, as a field's lookup wants it:
///
///     code.lookup([&] { return fieldOf(pickProduct(station, narrowing), estoque::codigo); });
inline std::optional<std::string> fieldOf(const Choice& choice, const tables::TextField& field) {
    return choice ? std::optional{choice->get(field)} : std::nullopt;
}

}  // namespace orvak::lookups
