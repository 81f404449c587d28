/*
 * Passes text and percentage on to a desktop progress display, and does nothing on a station
 * without a desktop.
 */
#include "common/reindex/progress_window.h"

#include "common/station/station.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace orvak::common {
namespace {

constexpr int fullBar = 100;
constexpr std::size_t lineWidth = 59;

}  // namespace

ProgressWindow::ProgressWindow(const Station& station, std::string_view text) {
    if (forms::Desktop* desktop = station.devices().desktop) {
        progress_.reset(new forms::Progress{desktop->progress(left(text, lineWidth), fullBar)});
    }
}

// Defined here because the header only forward-declares `forms::Progress`, which `unique_ptr` must
// see whole to delete.
ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::show(std::string_view text, int percent) {
    if (!progress_) return;
    progress_->text(left(text, lineWidth));
    progress_->set(percent, fullBar);
}

}  // namespace orvak::common
