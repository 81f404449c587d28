/*
 * Drives the program under test through an autopilot and turns what goes wrong into a test
 * failure. Actions pass through act, which sets how long a wait may last and reports errors;
 * expectations read a fresh snapshot and call fail. The call site travels along as a defaulted
 * argument, so helpers must hand on the location they received, or the failure would point into
 * this code. Methods return the operator itself so that a test can chain its steps.
 */
#include "support/screens/operator.h"

#include <algorithm>
#include <utility>

#include "platform/base/format.h"
#include "platform/base/text.h"

/// Asked by LeakSanitizer: the font cache and Qt's reader of damaged PDF files keep a few blocks for good.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libfontconfig\nleak:libQt6Pdf\n";
}

namespace orvak::support {
namespace {

using forms::ControlSnapshot;
using forms::Snapshot;

constexpr std::chrono::seconds patience{10};
// Bounds enterUntil, so that a control Enter never reaches gives a failure and not an endless
// loop.
constexpr int mostFields = 200;

// The result points into the snapshot passed in, so callers keep that snapshot in a variable while
// they use it; null when nothing has the focus.
const ControlSnapshot* focused(const Snapshot& screen) {
    const auto found = std::ranges::find_if(screen.controls, &ControlSnapshot::focused);
    return found == screen.controls.end() ? nullptr : &*found;
}

bool hasFocus(const Snapshot& screen, const std::string& name) {
    const auto* control = focused(screen);
    if (!control) return false;
    // A negative column means there is no current one, and is tested first because it would be
    // cast to a huge index into the headers.
    const bool inColumn =
        control->currentColumn >= 0 && control->headers[static_cast<std::size_t>(control->currentColumn)] == trim(name);
    // Comparing addresses is enough, as both pointers come from the same snapshot.
    return inColumn || control == screen.find(name);
}

}  // namespace

Operator::Operator(forms::Desktop& desktop) : pilot_{desktop} {}

Operator& Operator::act(const std::function<void()>& action, Where where) {
    // Taken and cleared before the action runs, so stopAtWait holds for a single action, even if
    // that action throws.
    const bool stops = std::exchange(stopsAtWait_, false);
    pilot_.setPatience(stops ? std::chrono::seconds{0} : patience);
    try {
        action();
    } catch (const forms::AutopilotError& error) {
        // Raised again through fail, which adds the test's own line and the screen's content to
        // the autopilot's text.
        fail(error.what(), where);
    }
    // A wait that outlasts the patience is a failure, unless the test asked to stop at it.
    if (!stops && pilot_.waiting()) fail("the program is still waiting", where);
    return *this;
}

Operator& Operator::start(std::function<void()> program, Where where) {
    return act([&] { pilot_.start(std::move(program)); }, where);
}

Operator& Operator::type(const std::string& text, Where where) {
    if (screen().kind == Snapshot::Kind::message) fail("a message is in the way of typing " + text, where);
    return act([&] { pilot_.press(forms::keysOf(text)); }, where);
}

Operator& Operator::enter(const std::string& text, Where where) {
    return type(text + "\n", where);
}

Operator& Operator::press(Key key, int times, Where where) {
    // Each press is an action of its own: with times = 3 after stopAtWait, the first press alone
    // stops at a wait and the other two get the full patience.
    for (int count = 0; count < times; ++count) act([&] { pilot_.press({key}); }, where);
    return *this;
}

Operator& Operator::enterUntil(const std::string& control, Where where) {
    // The focus is tested before each Enter, so none is pressed if the control already has it;
    // after 200 without success it fails.
    for (int count = 0; !hasFocus(screen(), control); ++count) {
        if (count == mostFields) fail("Enter never leads to " + control, where);
        enter({}, where);
    }
    return *this;
}

Operator& Operator::fill(const std::string& field, const std::string& text, Where where) {
    click(field, where).expectFocus(field, where);
    // Enter alone would accept the old content, so an empty text deletes it first.
    return text.empty() ? press(Key::del, 1, where).enter({}, where) : enter(text, where);
}

Operator& Operator::click(const std::string& caption, Where where) {
    return act([&] { pilot_.click(caption); }, where);
}

Operator& Operator::focusWindow(const std::string& id, Where where) {
    return act([&] { pilot_.focusWindow(id); }, where);
}

Operator& Operator::clickCell(int row, const std::string& header, Where where) {
    return act([&] { pilot_.clickCell(row, header); }, where);
}

Operator& Operator::doubleClickCell(int row, const std::string& header, Where where) {
    return act([&] { pilot_.clickCell(row, header, true); }, where);
}

Operator& Operator::scrollGrid(const std::string& header, int rows, std::optional<double> dragged, Where where) {
    return act([&] { pilot_.scrollGrid(header, rows, dragged); }, where);
}

Operator& Operator::passOverHeading(const std::string& header, Where where) {
    return act([&] { pilot_.passOverHeading(header); }, where);
}

Operator& Operator::menu(const std::string& path, Where where) {
    return act([&] { pilot_.menu(path); }, where);
}

Operator& Operator::answer(Answer answer, Where where) {
    if (screen().kind != Snapshot::Kind::message) fail("there is no question to answer", where);
    return click(forms::captionOf(answer), where);
}

Operator& Operator::expectMessage(const std::string& text, Where where) {
    const auto top = screen();
    if (top.kind != Snapshot::Kind::message || trim(top.message) != trim(text))
        fail("expected the message: " + text, where);
    return dismissIfPlain(where);
}

Operator& Operator::expectMessageWith(const std::string& part, Where where) {
    const auto top = screen();
    if (top.kind != Snapshot::Kind::message || !contains(top.message, part))
        fail("expected a message with: " + part, where);
    return dismissIfPlain(where);
}

Operator& Operator::dismissIfPlain(Where where) {
    // A box with one button is closed here; one with several stays open, and the test must answer
    // it before it types again. The closing press is an action too, so it uses up a pending
    // stopAtWait.
    const bool plain =
        std::ranges::count(screen().controls, ControlSnapshot::Kind::button, &ControlSnapshot::kind) == 1;
    return plain ? press(Key::enter, 1, where) : *this;
}

Operator& Operator::expectScreen(const std::string& id, Where where) {
    if (screen().id != id) fail("expected the screen " + id, where);
    return *this;
}

Operator& Operator::expectFocus(const std::string& control, Where where) {
    if (!hasFocus(screen(), control)) fail("expected the focus on " + control, where);
    return *this;
}

Operator& Operator::expectValue(const std::string& control, const std::string& text, Where where) {
    if (value(control, where) != trim(text)) fail(format("expected \"{}\" in {}", text, control), where);
    return *this;
}

Operator& Operator::expectText(const std::string& part, Where where) {
    if (!screen().shows(part)) fail("expected the text: " + part, where);
    return *this;
}

Operator& Operator::expectFinished(Where where) {
    if (running()) fail("expected the program to have finished", where);
    return *this;
}

Operator& Operator::stopAtWait() {
    stopsAtWait_ = true;
    return *this;
}

Operator& Operator::finishWait(Where where) {
    return act([this] { pilot_.resume(); }, where);
}

Operator& Operator::elapse(std::chrono::milliseconds time, Where where) {
    // The program may well be waiting still once the time has gone by, so the stop is requested
    // here; otherwise act would report that as a failure.
    return stopAtWait().act([&] { pilot_.elapse(time); }, where);
}

std::string Operator::value(const std::string& name, Where where) const {
    return control(name, where).value;
}

std::string Operator::focus() const {
    const auto top = screen();
    const auto* control = focused(top);
    if (!control) return {};
    return control->name.empty() ? control->caption : control->name;
}

bool Operator::sees(const std::string& control) const {
    return screen().find(control) != nullptr;
}

bool Operator::isEnabled(const std::string& name, Where where) const {
    return control(name, where).enabled;
}

std::vector<std::string> Operator::currentRow(const std::string& grid, Where where) const {
    for (const auto& control : screen().controls) {
        // An empty name matches the first grid. A grid without a current row gives an empty
        // result, while a missing grid fails the test.
        if (control.kind != ControlSnapshot::Kind::grid || (!grid.empty() && control.name != grid)) continue;
        if (control.currentRow < 0) return {};
        return control.rows[static_cast<std::size_t>(control.currentRow)];
    }
    fail("there is no grid " + grid, where);
}

Operator& Operator::screenshot(const std::string& file) {
    pilot_.screenshot(file);
    return *this;
}

ControlSnapshot Operator::control(const std::string& name, Where where) const {
    const auto top = screen();
    const auto* found = top.find(name);
    if (!found) fail("there is no " + name + " on the screen", where);
    // Returned by value, because the snapshot it was found in ends with this call.
    return *found;
}

void Operator::fail(const std::string& what, Where where) const {
    throw std::runtime_error{
        format("\n{}:{}: {}\nOn the screen:\n{}", where.file_name(), where.line(), what, screen().describe())};
}

}  // namespace orvak::support
