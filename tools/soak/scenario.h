#pragma once

#include <map>
#include <string>

#include "drive/cashier.h"
#include "soak/done_book.h"

// A day at the counter as the rounds play it, and the restart that follows a crash.
namespace orvak::soak {

/// What the cashier has seen the program do, a line each, written and synced at once so that it outlives the program
/// and the power.
class Journal {
public:
    explicit Journal(const std::string& file) : book_{file} {}
    void note(const std::string& line) const { book_.record(line); }

    /// How many lines of each product were shown accepted, whether the note was shown issued, and whether the
    /// cancellation had begun.
    struct Reading {
        std::map<std::string, int> acceptedLines;
        bool issued = false;
        bool cancelling = false;
    };
    static Reading read(const std::string& file);

private:
    DoneBook book_;
};

/// From the start to the sale's note authorised: three products by their bar codes, paid in cash.
void sell(drive::Cashier& cashier, Journal& journal);
/// Installs the demonstration company under `root`, with a sale made at the counter by a program that has ended.
void installWithASale(const std::string& root, const std::string& journal);
/// From the counter free, through the main screen to the note's cancellation with the authority.
void cancelFirstNote(drive::Cashier& cashier, Journal& journal);

/// Starts the program after a crash on the installation under `root`, logs in and opens the counter, which settles
/// what was pending. A sale that it resumes with lines is paid and issued, and a note that the authority holds without
/// the program knowing is recalled and finished again, as the cashier would. Ends on the main screen; answers whether
/// a sale was resumed.
bool restart(drive::Cashier& cashier, const std::string& root);

}  // namespace orvak::soak
