#pragma once

#include <chrono>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

#include "platform/forms/autopilot.h"

namespace orvak::support {

using forms::Answer;
using forms::Key;

/// The person at the keyboard. Each action returns once the program wants input again; a wrong expectation or an
/// impossible action throws, which fails the test at once with what is on the screen.
///
/// Declare it after whatever the program uses, or call `stop` first: it unwinds the open screens when it goes.
/// Controls are named by `named` or by caption. Texts are compared without the blanks at their ends.
class Operator {
public:
    using Where = std::source_location;
    using Rows = std::vector<std::vector<std::string>>;

    explicit Operator(forms::Desktop& desktop);

    /// Runs `program` up to its first screen, or to its end.
    Operator& start(std::function<void()> program, Where where = Where::current());
    void stop() { pilot_.stop(); }
    bool running() const { return pilot_.running(); }
    std::optional<int> exitCode() const { return pilot_.exitCode(); }

    /// Types, in one burst; "\n" is Enter. Fails when a message box is open.
    Operator& type(const std::string& text, Where where = Where::current());
    /// Types, then Enter. With no text it accepts the field as it stands.
    Operator& enter(const std::string& text = {}, Where where = Where::current());
    Operator& press(Key key, int times = 1, Where where = Where::current());
    /// Presses Enter until that control has the focus.
    Operator& enterUntil(const std::string& control, Where where = Where::current());
    /// Clicks the field, types over its text, then Enter.
    Operator& fill(const std::string& field, const std::string& text, Where where = Where::current());
    Operator& click(const std::string& caption, Where where = Where::current());
    /// To the window of that id, among those that take input at once; without one, to the next of them.
    Operator& focusWindow(const std::string& id = {}, Where where = Where::current());
    Operator& clickCell(int row, const std::string& header, Where where = Where::current());
    Operator& doubleClickCell(int row, const std::string& header, Where where = Where::current());
    /// The wheel turned over a grid, or its scroll bar dragged: see `Autopilot::scrollGrid`.
    Operator& scrollGrid(const std::string& header, int rows, std::optional<double> dragged = std::nullopt,
                         Where where = Where::current());
    /// The mouse pointer passes over the heading of a grid's column.
    Operator& passOverHeading(const std::string& header, Where where = Where::current());
    /// "Cadastro > Cliente".
    Operator& menu(const std::string& path, Where where = Where::current());
    Operator& answer(Answer answer, Where where = Where::current());

    /// A message box with that text is open. If it has only one button, it is dismissed; else `answer` it.
    Operator& expectMessage(const std::string& text, Where where = Where::current());
    Operator& expectMessageWith(const std::string& part, Where where = Where::current());
    Operator& expectScreen(const std::string& id, Where where = Where::current());
    /// In a grid, the current column's header will do.
    Operator& expectFocus(const std::string& control, Where where = Where::current());
    Operator& expectValue(const std::string& control, const std::string& text, Where where = Where::current());
    /// It stands somewhere on the top screen, in a notice or in the status line.
    Operator& expectText(const std::string& part, Where where = Where::current());
    /// The program has returned or ended itself.
    Operator& expectFinished(Where where = Where::current());

    /// A wait for a peer is left to finish, and fails the test if it takes ten seconds. After this call, the next
    /// action returns instead as soon as the program waits: then `press(Key::escape)`, `elapse` its limit, or play
    /// the peer and `finishWait`.
    Operator& stopAtWait();
    Operator& finishWait(Where where = Where::current());
    /// Timers and the limits of waits see that much time go by.
    Operator& elapse(std::chrono::milliseconds time, Where where = Where::current());

    /// As shown: "1.234,50", "31/12/2026".
    std::string value(const std::string& control, Where where = Where::current()) const;
    /// The focused control's name, or its caption if it has none.
    std::string focus() const;
    bool sees(const std::string& control) const;
    bool isEnabled(const std::string& control, Where where = Where::current()) const;
    /// All rows of the named grid, or of the first, as shown.
    Rows rows(const std::string& grid = {}) const { return pilot_.allRows(grid); }
    /// The grid's current row; empty when it has none.
    std::vector<std::string> currentRow(const std::string& grid = {}, Where where = Where::current()) const;
    forms::Snapshot screen() const { return pilot_.snapshot(); }
    /// The screen under a message or dialog.
    forms::Snapshot coveredScreen() const { return pilot_.coveredSnapshot(); }
    /// A line for each window, message, notice and beep so far.
    const std::vector<std::string>& transcript() const { return pilot_.transcript(); }
    Operator& screenshot(const std::string& file);

private:
    Operator& act(const std::function<void()>& action, Where where);
    Operator& dismissIfPlain(Where where);
    forms::ControlSnapshot control(const std::string& name, Where where) const;
    [[noreturn]] void fail(const std::string& what, Where where) const;

    forms::Autopilot pilot_;
    bool stopsAtWait_ = false;
};

}  // namespace orvak::support
