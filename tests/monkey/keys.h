#pragma once

#include <random>
#include <string>

#include "platform/forms/autopilot.h"

namespace orvak::monkey {

/// What a monkey does next: a key, or a click on something that the top screen shows.
struct Move {
    enum class Kind { key, word, click, clickCell, closeWindow, otherWindow };

    Kind kind = Kind::key;
    forms::Key key = forms::Key::none;
    /// Of a word: what is typed. Of a click: the control's name or caption. Of a click on a cell: its column's header.
    std::string caption;
    int row = 0;

    /// As a script line: "key F2", "click Salvar", "cell 2 Preço", "close", "window".
    std::string describe() const;
};

/// Keys as a user at the counter presses them, with most weight on typing, Enter and moving about, now and then a code
/// or date that the demonstration company knows, so that lookups find something, a click on a control that the screen
/// shows, or the window's close button.
class Monkey {
public:
    explicit Monkey(unsigned seed) : random_{seed} {}

    Move next(const forms::Snapshot& top);
    /// One of the buttons of the message box on top.
    Move answer(const forms::Snapshot& message);

private:
    forms::Key anyKey();
    forms::Key typed();
    forms::Key chord();
    Move click(const forms::Snapshot& top);
    std::size_t below(std::size_t bound) { return random_() % bound; }

    std::mt19937 random_;
};

}  // namespace orvak::monkey
