/*
 * Builds a message box as a form, runs it and answers which button closed it. `ask` does the work,
 * while `message` and `confirm` fix the buttons and reduce the answer to what their callers need.
 * The answer is chosen before the form runs and a button overwrites it, so a box left without a
 * button still has one.
 */
#include "platform/forms/message.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/model/caption.h"
#include "platform/forms/model/screen.h"

namespace orvak::forms {
namespace {

constexpr std::size_t narrowestText = 28;
constexpr std::size_t widestText = 64;
/// A longer message goes into a viewer, to be scrolled.
constexpr std::size_t mostLines = 22;

// The captions stand in the order of `Answer`, and the two must change together. `at` throws for a
// value past the last caption.
std::string markedCaptionOf(Answer answer) {
    constexpr std::array captions{"&OK", "&Cancelar", "&Sim", "&Não", "&Repetir", "&Anular", "&Ignorar"};
    return captions.at(static_cast<std::size_t>(answer));
}

std::vector<Answer> answersOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::okCancel:
            return {Answer::ok, Answer::cancel};
        case Buttons::yesNo:
            return {Answer::yes, Answer::no};
        case Buttons::yesNoCancel:
            return {Answer::yes, Answer::no, Answer::cancel};
        case Buttons::retryCancel:
            return {Answer::retry, Answer::cancel};
        case Buttons::abortRetryIgnore:
            return {Answer::abort, Answer::retry, Answer::ignore};
        default:
            return {Answer::ok};
    }
}

Tone toneOf(Icon icon) {
    if (icon == Icon::error) return Tone::danger;
    return icon == Icon::warning ? Tone::warning : Tone::accent;
}

void addText(Panel& panel, const std::string& text) {
    auto lines = splitLines(trim(text));
    std::size_t width = narrowestText;
    std::size_t wrapped = 0;
    for (auto& line : lines) {
        line = trimRight(line);
        // The width so far is the lower bound, so it can only grow: lines of 10, 40 and 30
        // characters give 28, 40 and 40.
        width = std::clamp(length(line), width, widestText);
        // Estimates the rows after wrapping without looking for word breaks: an empty line counts
        // one, a line of 130 characters three.
        wrapped += 1 + length(line) / widestText;
    }
    if (wrapped > mostLines) {
        panel.viewer().text(text).width(100).lines(static_cast<int>(mostLines));
    } else {
        panel.label(join(lines, "\n")).width(static_cast<int>(width));
    }
}

}  // namespace

std::string captionOf(Answer answer) {
    return detail::Caption{markedCaptionOf(answer)}.text;
}

Answer Desktop::ask(const std::string& text, Buttons buttons, const MessageOptions& options) {
    Form form{*this, "mensagem", options.title.value_or(session_->title)};
    auto& screen = form.node().screen;
    const Icon usualIcon = buttons == Buttons::ok ? Icon::none : Icon::question;
    screen.message = text;
    screen.messageIcon = options.icon.value_or(usualIcon);

    auto& row = form.row();
    if (screen.messageIcon != Icon::none) {
        row.image().icon(screen.messageIcon).tone(toneOf(screen.messageIcon)).lines(2);
    }
    addText(row, text);

    const auto answers = answersOf(buttons);
    // The last button is the harmless one in the other sets, but here it is Ignore, so Esc has to
    // be set apart.
    Answer given = buttons == Buttons::abortRetryIgnore ? Answer::abort : answers.back();  // What Esc means.
    if (buttons == Buttons::ok && options.escapeCancels) given = Answer::cancel;
    for (const Answer answer : answers) {
        // `form` and `given` outlive the run and are held by reference; `answer` is copied,
        // because it ends with its pass of the loop.
        auto& button = form.buttons().button(markedCaptionOf(answer), [&form, &given, answer] {
            given = answer;
            form.close();
        });
        if (answer == options.preset.value_or(answers.front())) button.primary().focus();
    }
    session_->withoutTypeAhead([&] { form.run(); });
    return given;
}

void Desktop::message(const std::string& text, const MessageOptions& options) {
    ask(text, Buttons::ok, options);
}

// Esc answers `no` here, so only the Sim button gives true.
bool Desktop::confirm(const std::string& text, const MessageOptions& options) {
    return ask(text, Buttons::yesNo, options) == Answer::yes;
}

}  // namespace orvak::forms
