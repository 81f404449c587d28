#include "fuzz/answering.h"

#include <algorithm>
#include <stdexcept>

#include "platform/forms/message.h"

namespace orvak::fuzz {
namespace {

/// More screens and messages than any reader shows for one file.
constexpr int mostSteps = 500;
/// A wait for a stand-in, which answers at once, ends well before this.
constexpr std::chrono::seconds patience{10};

bool hasButton(const forms::Snapshot& top, const std::string& caption) {
    return std::ranges::any_of(top.controls, [&](const forms::ControlSnapshot& control) {
        return control.kind == forms::ControlSnapshot::Kind::button && control.caption == caption;
    });
}

}  // namespace

std::vector<std::string> Answering::run(std::function<void()> job) {
    pilot_.setPatience(patience);
    pilot_.start(std::move(job));
    std::vector<std::string> messages;
    std::set<std::string> typedThisRun;
    for (int steps = 0; pilot_.running(); ++steps) {
        if (steps == mostSteps) {
            const std::string top = pilot_.snapshot().describe();
            pilot_.stop();
            throw std::runtime_error{"the job would not end: " + top.substr(0, 300)};
        }
        const forms::Snapshot top = pilot_.snapshot();
        if (top.id == "erro") throw std::runtime_error{"the error handler: " + top.describe().substr(0, 300)};
        if (top.kind == forms::Snapshot::Kind::message) messages.push_back(top.message);
        step(top, typedThisRun);
    }
    return messages;
}

void Answering::step(const forms::Snapshot& top, std::set<std::string>& typedThisRun) {
    if (top.kind == forms::Snapshot::Kind::message) {
        const std::string yes = forms::captionOf(forms::Answer::yes);
        if (hasButton(top, yes)) {
            pilot_.click(yes);
        } else {
            pilot_.press({forms::Key::enter});
        }
        return;
    }
    if (const auto typed = typed_.find(top.id); typed != typed_.end() && typedThisRun.insert(top.id).second) {
        pilot_.press(forms::keysOf(typed->second + "\n"));
        return;
    }
    pilot_.press({forms::Key::escape});
}

}  // namespace orvak::fuzz
