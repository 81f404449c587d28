#pragma once

#include <optional>
#include <string>

#include "platform/forms/look.h"

namespace orvak::forms {

enum class Answer { ok, cancel, yes, no, retry, abort, ignore };
enum class Buttons { ok, okCancel, yesNo, yesNoCancel, retryCancel, abortRetryIgnore };

struct MessageOptions {
    /// Left out: the program's title. Empty: no title, and no title bar.
    std::optional<std::string> title;
    /// `information`, `warning` (the exclamation mark), `error`, `question`, or `none`. Left out: none on a box of one
    /// OK, the question mark on a box that asks.
    std::optional<Icon> icon;
    /// The button that Enter presses. Left out: the first.
    std::optional<Answer> preset;
    /// Lets Esc on a box of one OK button answer `cancel`, for a caller that tells the two apart.
    bool escapeCancels = false;
};

/// "OK", "Sim", "Não"...
std::string captionOf(Answer answer);

}  // namespace orvak::forms
