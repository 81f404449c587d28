#pragma once

#include <optional>
#include <string_view>

#include "fiscal/documents/access_key.h"
#include "fiscal/documents/note.h"
#include "platform/base/result.h"

// What keeps a note from becoming a document that the tax authority would take, in words for the operator.
namespace orvak::documents {

/// The note's key, if it is a numbered one of that model, of this emitter and of the month of issue.
Result<AccessKey> checkedKey(const Note& note, Model model);

/// The date of issue, the emitter's data, the references and the freight mode; then as `checkedKey`.
Result<AccessKey> checkHeader(const Note& note, Model model);

/// What an NF-e needs of its customer and carrier.
Result<void> checkParties(const Note& note);

/// The first part that the layout needs and the address lacks, by its name on the screens.
std::optional<std::string_view> missingPartOf(const Address& address);

}  // namespace orvak::documents
