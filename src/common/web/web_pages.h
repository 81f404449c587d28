#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/station/station.h"

namespace orvak::common {

/// `readurl`: the bytes of the page at that address, whatever its HTTP status. Nothing when the user gives up with Esc
/// or, after telling him, when no page comes in time. The address, which may hold a password, is never shown.
std::optional<std::string> readUrl(const Station& station, const std::string& url);

/// The window of a page: of that size in pixels, which the page fills. Left 0, as large as the page asks.
struct PageWindow {
    int width = 0;
    int height = 0;
};

/// Shows the bytes of an HTML page, as the screen `id`, until Esc.
void showWebPage(const Station& station, std::string id, std::string title, std::string_view page,
                 PageWindow window = {});

}  // namespace orvak::common
