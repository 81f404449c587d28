/*
 * Sends a finished print file down one of two paths: to the text viewer under the caller's title,
 * or to the print batch, which takes no title.
 */
#include "printing/hand_off.h"

#include "common/printer/hand_off.h"
#include "common/screens/viewers.h"
#include "common/settings/switches.h"

namespace orvak::printing {

void viewOrPrint(common::Station& station, std::string_view viewerTitle) {
    if (station.switches().imprimirorcamento) return common::showTextReport(station, viewerTitle);
    common::startPrintBatch(station);
}

}  // namespace orvak::printing
