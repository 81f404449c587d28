#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/decimal.h"
#include "platform/forms/desktop.h"
#include "platform/forms/look.h"

namespace orvak::forms {

/// One visible control, as the user reads it.
struct ControlSnapshot {
    enum class Kind { field, label, button, grid, viewer, tab, menuEntry };

    Kind kind = Kind::label;
    std::string name;
    /// Without `&`.
    std::string caption;
    /// A field's or label's text without blanks around it; "S" or "N" for a check box; the choice's caption.
    std::string value;
    bool enabled = true;
    bool focused = false;
    /// Of a grid: its visible columns, the rows on show, and the current cell among them (-1 for none).
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
    /// Of a grid: the colour in which each row on show is painted.
    std::vector<Tone> rowTones;
    /// Of a grid: the ground of each row on show that has one of its own.
    std::vector<std::optional<Colour>> rowGrounds;
    int currentRow = -1;
    int currentColumn = -1;
    /// Of a grid: whether its cells take typing.
    bool editable = false;
    /// Of a viewer: its size as drawn, in pixels.
    int width = 0;
    int height = 0;
    /// Of a grid on the screen: the headers of the columns that its width shows whole.
    std::vector<std::string> headersInSight;
    /// Of a grid on the screen: the headers of the columns in which a cell on show is cut short for want of room.
    std::vector<std::string> headersCutShort;
    /// Of a grid on the screen: the places of rows, counted as `currentRow` is, over which a window kept above lies;
    /// those past the rows on show too.
    std::vector<int> rowsCovered;
    /// Of a menu entry: the picture beside its caption.
    Icon icon = Icon::none;
};

/// What is on top: the window that has the focus.
struct Snapshot {
    enum class Kind { nothing, screen, message, menu };

    Kind kind = Kind::nothing;
    std::string id;
    std::string title;
    /// A message box's text and icon.
    std::string message;
    Icon icon = Icon::none;
    std::vector<ControlSnapshot> controls;
    std::string status;
    std::string notice;
    /// Whether the screen is too large for the 1366x768 window and scrolls.
    bool scrolls = false;
    /// The screen's size as drawn in that window, in pixels.
    int width = 0;
    int height = 0;
    /// Whether the program is in a wait, and the texts of the waits and progress notes on show.
    bool waiting = false;
    std::string activity;
    /// How many windows are open at once, hidden ones too: more than one where a window kept above leaves its opener
    /// free.
    int windows = 1;

    /// By name, or else by caption; blanks and a colon at the ends do not count.
    const ControlSnapshot* find(const std::string& name) const;
    /// Whether the text stands anywhere in it.
    bool shows(const std::string& text) const;
    /// All of it, a line for each control.
    std::string describe() const;
};

/// What was asked of the autopilot cannot be done on this screen.
struct AutopilotError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Works a program through its window, offscreen, for tests and scripts.
///
/// The program runs on a second thread, in lock-step: each action returns when the program wants input again or has
/// ended, and only one of the two ever runs. An exception that gets out of the program is thrown by the action that
/// caused it. Timers run only by `elapse`, and a pause with a limit ends at once.
/// A number field of a screen, or a number column of one of its grids, shown or not, that says which table's column
/// keeps its value; with what it takes of typings that fill its picture, each typed afresh into its own editor.
struct StoredNumberField {
    /// As its messages name it.
    std::string field;
    std::string picture;
    std::string column;
    int width = 0;
    int decimals = 0;
    /// Each typing, with the value that the field takes of it, or nothing where it refuses it.
    std::vector<std::pair<std::string, std::optional<Decimal>>> takes;
};

class Autopilot {
public:
    explicit Autopilot(Desktop& desktop);
    /// Stops the program.
    ~Autopilot();

    void start(std::function<void()> program);
    /// Ends the program, wherever it is, as `Desktop::endProgram` would.
    void stop();
    bool running() const;
    /// Set once the program has ended itself by `Desktop::endProgram`.
    std::optional<int> exitCode() const;

    /// All the keys reach the window before the program sees the first, as from a bar-code scanner.
    void press(const std::vector<Key>& keys);
    /// A button, tab, option, key hint, entry of an open menu, or field: of the window that has the focus, or else of
    /// another that takes input beside it, which the click then gives the focus.
    void click(const std::string& caption);
    /// A cell of the grid that has such a column; `row` counts among the rows on show, from 0.
    void clickCell(int row, const std::string& header, bool twice = false);
    /// The mouse wheel turned over the grid that has such a column, `rows` down (up where fewer than none); or, with
    /// `dragged`, its scroll bar's thumb dragged to that fraction of the way down.
    void scrollGrid(const std::string& header, int rows, std::optional<double> dragged = std::nullopt);
    /// The mouse pointer comes onto the heading of the grid's column of that name, and goes off it again.
    void passOverHeading(const std::string& header);
    /// "Cadastro > Cliente", in the open pop-up menu or else in the menu bar.
    void menu(const std::string& path);
    /// Gives the focus to the window of that id among those that take input, as a click on it would; without an id,
    /// to the one after the window that has it, as they lie from the bottom up.
    void focusWindow(const std::string& id = {});
    void closeWindow();

    /// An action lets waits go on for this long in all, then returns with the program still waiting.
    void setPatience(std::chrono::milliseconds patience);
    bool waiting() const;
    /// Lets a program that is waiting go on.
    void resume();
    /// Moves on the time that timers and the limits of waits go by.
    void elapse(std::chrono::milliseconds time);

    Snapshot snapshot() const;
    /// The screen that the top one covers, such as the form under a question.
    Snapshot coveredSnapshot() const;
    /// Every row of a grid on the top screen, read from its source. Without a name, of the first grid.
    std::vector<std::vector<std::string>> allRows(const std::string& name = {}) const;
    /// Those of the screen that has the focus, tried without changing it.
    std::vector<StoredNumberField> storedNumberFields() const;
    /// A line for each window, message, notice and beep so far.
    const std::vector<std::string>& transcript() const;
    /// Writes a PNG of the window, 1366x768, to a path of the operating system.
    void screenshot(const std::string& file);

private:
    class Pilot;
    std::unique_ptr<Pilot> pilot_;
};

/// The keys that type the text; a line break is Enter and a tab is Tab.
std::vector<Key> keysOf(std::string_view text);

}  // namespace orvak::forms
