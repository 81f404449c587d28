#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "peers/peers.h"
#include "platform/forms/autopilot.h"
#include "platform/os/file_system.h"

namespace orvak::bench {

/// Works the whole program through its screens, with the stand-ins answering at once, and times the program's share
/// of each step: from the key that the cashier presses to the moment the program wants input again, waits for a peer
/// included. Every step checks where it ends and throws, with what is on the screen, when that is not so.
class TimedCashier {
public:
    explicit TimedCashier(const std::string& root);
    ~TimedCashier();

    /// Starts the program anew and passes the splash. Answers the time from the company chosen to the login shown.
    double start();
    void stop() { pilot_.stop(); }
    /// From the login to the NFC-e counter, free for a new note.
    void openCounter(const std::string& password);

    /// From the counter free to the code field, with the house seller and the walk-in customer.
    void beginSale();
    /// A bar code and its Enter, to the line on show.
    double ringUp(const std::string& barcode);
    /// From the code field: F2, and each letter typed into the search. Answers the time of each; the list is closed
    /// again after.
    std::vector<double> searchProducts(const std::string& letters);
    /// From the code field, ends the items without discount and pays in cash. Answers the time from the last
    /// payment's Enter to "CAIXA LIVRE" on the counter again.
    double finishSale();

private:
    /// Answers yes to "Nova NFC-e", which shows the counter free.
    double takeNewNote();
    double timed(const std::function<void()>& action);
    double timedKeys(const std::string& text);
    void expect(bool holds, const std::string& what) const;
    void expectFocus(const std::string& control) const;
    void expectMessage(const std::string& text) const;

    os::FileSystem files_;
    SystemClock clock_;
    std::unique_ptr<os::Shell> shell_;
    peers::Peers standIns_;
    forms::Desktop desktop_;
    forms::Autopilot pilot_;
};

}  // namespace orvak::bench
