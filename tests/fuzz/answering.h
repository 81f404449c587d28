#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/autopilot.h"

namespace orvak::fuzz {

/// Works a job offscreen as an operator who says yes to every question, accepts every message and leaves every
/// screen with Esc, until the job ends.
class Answering {
public:
    explicit Answering(forms::Desktop& desktop) : pilot_{desktop} {}

    /// Runs the job to its end; answers the messages it showed. A job that keeps asking is a fault, thrown; so is an
    /// exception that got out of it.
    std::vector<std::string> run(std::function<void()> job);
    /// Where the screen `id` comes up, the operator types the text and Enter, once in each run, instead of Esc.
    void typeOn(std::string id, std::string text) { typed_[std::move(id)] = std::move(text); }

private:
    void step(const forms::Snapshot& top, std::set<std::string>& typedThisRun);

    forms::Autopilot pilot_;
    std::map<std::string, std::string> typed_;
};

}  // namespace orvak::fuzz
