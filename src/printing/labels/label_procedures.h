#pragma once

#include <string>
#include <string_view>

#include "common/station/station.h"

namespace orvak::printing::labels {

/// For the layouts and dialogs that no screen opens: prints the station's label queue in the layout or sheet of that
/// name, or opens the layout dialog of that name. Answers what came of it; throws for a name that is none of them.
std::string runLabelProcedure(common::Station& station, std::string_view name);

}  // namespace orvak::printing::labels
