#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/station/station.h"

// The forms in which an error is put on record.
namespace orvak::common {

/// "codigo do erro  125"
std::string errorCode(const Error& error);
/// The code and the message.
std::string errorHeadline(const Error& error);
/// The code, the message and the description.
std::string explainedError(const Error& error, std::string_view description);
/// What is mailed to support.
std::string errorMailText(const Error& error, std::string_view description);

/// What the table `taberro` says of its number.
std::optional<std::string> errorDescription(const Station& station, const Error& error);
/// Its row for the table `errod`.
tables::Row errorLogRow(const Station& station, const Error& error);

/// error.txt in the program folder, which holds the latest error only.
os::Path errorFile(const Station& station);
void writeErrorFile(const Station& station, const Error& error);

}  // namespace orvak::common
