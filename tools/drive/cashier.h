#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drive/script_clock.h"
#include "peers/peers.h"
#include "platform/forms/autopilot.h"
#include "platform/os/file_system.h"

namespace orvak::drive {

/// Works the whole program through its screens, with the stand-ins answering at once, and times the program's share
/// of each step: from the key that the cashier presses to the moment the program wants input again, waits for a peer
/// included. The times are in milliseconds. Every step checks where it ends and throws, with what is on the screen,
/// when that is not so.
class Cashier {
public:
    explicit Cashier(const std::string& root);
    /// The program works on `files` and the stand-ins on `peerFiles`: the same drives, seen apart.
    Cashier(const os::FileSystem& files, const os::FileSystem& peerFiles);
    ~Cashier();

    /// The shell that the program starts with from now on.
    void setShell(std::unique_ptr<os::Shell> shell) { shell_ = std::move(shell); }

    /// Starts the program anew, passes the splash and chooses the company that stands `company` places down the list.
    /// Answers the time from the company chosen to the login shown.
    double start(int company = 0);
    /// The messages that the last `start` dismissed on its way to the login.
    const std::vector<std::string>& messagesOnTheWay() const { return messagesOnTheWay_; }
    void stop() { pilot_.stop(); }
    /// From the company list to the main screen, saying yes to the date. Answers the time of the login alone.
    double logIn(const std::string& password);
    /// From the login to the NFC-e counter, free for a new note.
    void openCounter(const std::string& password);

    /// Answers yes to "Nova NFC-e", which shows the counter free.
    double takeNewNote();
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

    /// For steps of one's own.
    forms::Autopilot& pilot() { return pilot_; }
    peers::Peers& standIns() { return standIns_; }
    /// The clock of the program and the stand-ins: the computer's until it is set.
    ScriptClock& clock() { return clock_; }
    /// Does it, then lets every wait for a peer run to its end.
    double timed(const std::function<void()>& action);
    double timedKeys(const std::string& text);
    /// Throws, with what is on the screen, unless it holds.
    void expect(bool holds, const std::string& what) const;
    void expectFocus(const std::string& control) const;
    void expectMessage(const std::string& text) const;

private:
    os::FileSystem files_;
    ScriptClock clock_;
    std::unique_ptr<os::Shell> shell_;
    peers::Peers standIns_;
    forms::Desktop desktop_;
    forms::Autopilot pilot_;
    std::vector<std::string> messagesOnTheWay_;
};

}  // namespace orvak::drive
