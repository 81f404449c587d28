#pragma once

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "monkey/targets.h"

namespace orvak::monkey {

/// What a round on one target did and found.
struct Tally {
    long long moves = 0;
    /// Moves that press a key or type a word.
    long long keys = 0;
    long long clicks = 0;
    /// Message boxes answered.
    long long answers = 0;
    /// Times the target was opened: once, and again each time the user had left it.
    long long opens = 0;
    /// Waits for a peer that had to run out their time.
    long long waits = 0;
    /// The ids of the screens and menus on top along the way.
    std::set<std::string> screens;
    std::vector<std::string> faults;
    /// Set when the target showed no screen: the message that it gave instead, or that it gave none.
    std::string unreachable;
    std::chrono::milliseconds time{};
};

/// Opens the target on a copy of the demonstration company, with every stand-in at work, and makes `moves` seeded
/// random moves on whatever comes up, reopening it whenever the user has left it. Then judges the tables.
///
/// A move that keeps the program busy for longer than `hang` aborts the process, telling the target, the seed and the
/// moves that led there: no thread can be stopped from outside.
/// With `trace`, each move goes to the standard error as it is made, with the screen on which it is made.
Tally play(const Target& target, long long moves, unsigned seed, std::chrono::seconds hang, bool trace = false);

}  // namespace orvak::monkey
