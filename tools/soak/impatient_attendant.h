#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fiscal/senders/exchange/attendant.h"

namespace orvak::soak {

/// Answers every wait at once, as if its time had run out: a reply that is not whole is then taken as it stands. Says
/// No to every question, and keeps what it was told.
class Impatient final : public senders::Attendant {
public:
    std::vector<std::string> told;

    void tell(const std::string& text, const senders::Title& /*title*/) override { told.push_back(text); }
    bool confirm(const std::string& question, senders::Preset /*preset*/) override {
        told.push_back(question);
        return false;
    }
    void status(const std::string& /*text*/) override {}
    void notice(const std::string& text) override { told.push_back(text); }
    void awaitKey(const std::string& /*text*/) override {}
    void showDuring(const std::string& /*id*/, const std::string& /*heading*/,
                    const std::function<void()>& work) override {
        work();
    }

private:
    senders::Waited poll(const std::function<bool()>& done, senders::Limit /*limit*/) override {
        return done() ? senders::Waited::done : senders::Waited::timedOut;
    }
};

}  // namespace orvak::soak
