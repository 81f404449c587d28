#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "platform/forms/autopilot.h"

namespace orvak::drive {

/// Works a program by a script of one command a line, and prints every window and message that appears.
///
///     type TEXT            key NAME...        click CAPTION      menu A > B > C
///     expect TEXT          show               screenshot FILE    wait SECONDS
///     window [ID]
///
/// `window` gives the focus to another of the windows that take input at once, as a click on it would: to the one of
/// that id, or to the next. The other commands act on the window that has the focus.
/// Blank lines and lines that start with `#` are skipped.
class Script {
public:
    /// Gets the rest of the line. It fails the script by throwing.
    using Command = std::function<void(const std::string& argument)>;

    Script(forms::Desktop& desktop, std::ostream& output);

    void add(const std::string& name, Command command);
    /// For added commands: runs one line, or works the program directly.
    void perform(const std::string& line);
    forms::Autopilot& pilot() { return pilot_; }

    /// Starts `program`, performs the lines and stops it. Answers the exit code: 0, or 1 at the first line that
    /// fails, after printing why and what is on the screen.
    int run(std::function<void()> program, std::istream& lines);

private:
    void pressKeys(const std::string& names);
    void expect(const std::string& text);
    void letTimePass(const std::string& seconds);
    void printNews();

    forms::Autopilot pilot_;
    std::ostream& output_;
    std::map<std::string, Command> commands_;
    std::size_t printed_ = 0;
};

}  // namespace orvak::drive
