/*
 * Renders a report as HTML, writes it to disk and opens it, showing a notice while the page is
 * made.
 */
#include "common/printer/html_page.h"

#include "platform/forms/desktop.h"
#include "platform/os/shell.h"
#include "platform/print/output.h"

namespace orvak::common {

void showHtmlPage(const Station& station, const print::Report& report, const os::Path& folder) {
    const os::Path page = folder / "html.htm";
    station.desktop().notice("Gerando HTML ....");
    station.files().replace(page, print::toHtml(report));
    // An empty text takes the notice away before the page opens.
    station.desktop().notice("");
    station.succeeded(station.shell().openDocument(page));
}

}  // namespace orvak::common
