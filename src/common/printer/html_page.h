#pragma once

#include "common/station/station.h"
#include "platform/print/report.h"

namespace orvak::common {

/// `html`: writes the report as the page `html.htm` of the folder, in place of any earlier one, and opens it in the
/// user's browser. The report screens offer it beside the preview.
void showHtmlPage(const Station& station, const print::Report& report, const os::Path& folder);

}  // namespace orvak::common
