#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/error.h"

// The builders' refusals whose message boxes have a title of their own.
namespace orvak::documents {

Error missingProduct(std::string_view code);
Error missingJustification();
Error negativeItem();
Error csosnOutsideSimples();

/// The title under which a builder's refusal is shown, which may be empty. Nothing for the program's usual one.
std::optional<std::string> titleOf(const Error& refused);

}  // namespace orvak::documents
