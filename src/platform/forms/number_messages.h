#pragma once

#include <string>
#include <string_view>

namespace orvak::forms {

/// What the user is told of a number typed into a field: one with a point elsewhere than between thousands ("2.75"),
/// which Brazilians do not write, or one with more whole digits than the field has places for.
std::string notANumberMessage(std::string_view typed, std::string_view field);
std::string tooWideMessage(std::string_view typed, std::string_view field);
/// The same for a date that does not exist ("31/02/2026") and for an hour that is none ("25:61"), and for a value that
/// the field's own rule refuses.
std::string notADateMessage(std::string_view typed, std::string_view field);
std::string notATimeMessage(std::string_view typed, std::string_view field);
std::string invalidValueMessage(std::string_view typed, std::string_view field);

}  // namespace orvak::forms
