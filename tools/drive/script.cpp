/*
 * Keeps a map from command names to functions and feeds it the script line by line. A command
 * works the pilot or throws. After each one the new part of the pilot's transcript is printed, and
 * the first throw ends the run with a report of the line, the reason and the screen.
 */
#include "drive/script.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "platform/base/decimal.h"
#include "platform/base/text.h"

namespace orvak::drive {
namespace {

/// After this long in a wait the script goes on, so that its next line can press Esc.
constexpr std::chrono::seconds patience{5};
/// How many such spells `expect` gives a program that is waiting for a peer.
constexpr int spellsOfWaiting = 6;

}  // namespace

// The commands hold `this`, so a Script must stay where it was built. `type` does not trim its
// text, so blanks at its ends are typed too.
Script::Script(forms::Desktop& desktop, std::ostream& output) : pilot_{desktop}, output_{output} {
    pilot_.setPatience(patience);
    add("type", [this](const std::string& text) { pilot_.press(forms::keysOf(text)); });
    add("key", [this](const std::string& names) { pressKeys(names); });
    add("click", [this](const std::string& caption) { pilot_.click(trim(caption)); });
    add("menu", [this](const std::string& path) { pilot_.menu(trim(path)); });
    add("window", [this](const std::string& id) { pilot_.focusWindow(trim(id)); });
    add("expect", [this](const std::string& text) { expect(trim(text)); });
    add("show", [this](const std::string&) { output_ << pilot_.snapshot().describe(); });
    add("screenshot", [this](const std::string& file) { pilot_.screenshot(trim(file)); });
    add("wait", [this](const std::string& seconds) { letTimePass(seconds); });
}

void Script::add(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

void Script::perform(const std::string& line) {
    auto text = trimLeft(line);
    if (text.ends_with('\r')) text.pop_back();
    if (text.empty() || text.starts_with('#')) return;
    // Only the first blank separates: `expect dia, Ana` gives `expect` and `dia, Ana`. Without
    // one, `blank` is npos and the whole line is the name.
    const auto blank = text.find(' ');
    const auto command = commands_.find(text.substr(0, blank));
    if (command == commands_.end()) throw std::runtime_error{"unknown command"};
    command->second(blank == std::string::npos ? "" : text.substr(blank + 1));
    printNews();
}

int Script::run(std::function<void()> program, std::istream& lines) {
    int number = 0;
    std::string line;
    int exitCode = 0;
    try {
        pilot_.start(std::move(program));
        printNews();
        while (std::getline(lines, line)) {
            ++number;
            perform(line);
        }
        if (!pilot_.running()) output_ << "program ended with code " << pilot_.exitCode().value_or(0) << '\n';
    } catch (const std::exception& error) {
        // A failed command threw before its own printNews, so what appeared until then is printed
        // here, ahead of the report.
        printNews();
        output_ << "FAILED at line " << number << " (" << trim(line) << "): " << error.what() << '\n'
                << pilot_.snapshot().describe();
        exitCode = 1;
    }
    pilot_.stop();
    return exitCode;
}

void Script::pressKeys(const std::string& names) {
    for (const auto& name : split(trim(names), ' ')) {
        const auto key = forms::keyNamed(name);
        if (!key || *key == forms::Key::click) throw std::runtime_error{"unknown key " + name};
        pilot_.press({*key});
    }
}

void Script::expect(const std::string& text) {
    // A program that is not waiting fails at once; a waiting one gets six resumes of up to five
    // seconds, some 30 in all.
    for (int spell = 0; !pilot_.snapshot().shows(text); ++spell) {
        if (!pilot_.waiting() || spell == spellsOfWaiting)
            throw std::runtime_error{"the text is not in the top window"};
        pilot_.resume();
    }
}

void Script::letTimePass(const std::string& seconds) {
    const auto amount = Decimal::parse(seconds);
    if (!amount) throw std::runtime_error{"not a number of seconds"};
    // Multiplied before the cut to a whole number, so 0.5 gives 500 ms.
    pilot_.elapse(std::chrono::milliseconds{(*amount * 1000).toInt64()});
    pilot_.resume();
}

void Script::printNews() {
    // `printed_` goes on from the last line shown, so a command that calls `perform` itself prints
    // nothing twice.
    const auto& transcript = pilot_.transcript();
    while (printed_ < transcript.size()) output_ << transcript[printed_++] << '\n';
    output_.flush();
}

}  // namespace orvak::drive
