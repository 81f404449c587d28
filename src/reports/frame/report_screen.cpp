/*
 * Ties a form, its filter fields and two stored hooks into one cycle: the run button and the
 * fields that run on leaving both end in `runNow`, which runs the report and then closes the form
 * or makes it ready again.
 */
#include "reports/frame/report_screen.h"

namespace orvak::reports {

ReportScreen::ReportScreen(common::Station& station, std::string id, std::string caption)
    : station_{station},
      form_{station.desktop(), std::move(id), std::move(caption)},
      fields_{form_.column().captionsBeside()} {}

ReportScreen& ReportScreen::report(std::function<void()> run) {
    run_ = std::move(run);
    return *this;
}

ReportScreen& ReportScreen::rearm(std::function<void()> reset) {
    reset_ = std::move(reset);
    return *this;
}

forms::Button& ReportScreen::runButton(std::string caption) {
    return form_.buttons().button(std::move(caption), forms::Icon::print, [this] { std::ignore = runNow(); });
}

forms::Button& ReportScreen::closeButton() {
    return form_.closeButton();
}

void ReportScreen::show() {
    form_.run();
}

forms::Verdict ReportScreen::runNow() {
    if (run_) run_();
    // Tested after the run, because the run itself may call `closeAfterRun`, which wins over a
    // reset.
    if (closesAfterRun_ || !reset_) return form_.close();
    reset_();
    // A list beside a filter was opened for the run that is over.
    form_.beginAnew();
    fields_.focus();
    return forms::Verdict::stay();
}

}  // namespace orvak::reports
