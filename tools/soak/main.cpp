/*
 * Turns a command line into one soak round, prints the counts that round returns and derives the
 * exit status from them. The round's name is looked up first in a table of rounds that can either
 * be killed or run against a full disk, and then in a chain of comparisons in main. Folder, count
 * and seed are handed to the chosen round, while the job count goes just to the rounds that take
 * one. The verdict rests solely on the names and values returned, so a round has to report what
 * went wrong as a count.
 */
#include <algorithm>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/base/program_main.h"
#include "platform/base/text.h"
#include "soak/rounds.h"

namespace {

using namespace orvak;

// Printed to standard error for a malformed command line or an unknown round, and also handed to
// runMain. It is a raw string, so its line breaks and indentation appear exactly as typed. No code
// ties it to the dispatch: a round added to the table or to main has to be described here by hand.
constexpr std::string_view usage = R"(usage: orvak-soak [-j JOBS] ROUND FOLDER COUNT SEED
Tries the program's soundness in the empty FOLDER and prints its counts as `name value` lines. It fails when the
program fell short, and leaves what shows it in FOLDER. The rounds that stop the program at its writes try JOBS points
at once (1 by default). ROUND is one of:

  crashes      kills the program at COUNT different writes of a sale, its issue and its cancellation
  closing      kills the day's cash closing at COUNT different writes
  closingbypayment
               kills the store's cash closing by payment date at COUNT different writes
  storeclosing kills the store's day closing at COUNT different writes
  storeclosingsales
               kills the store's day closing at COUNT different writes, and has a second station sell before
               and after the restart that puts the day back
  purchases    kills the import of a supplier's note at COUNT different writes
  production   kills the execution of a production order at COUNT different writes
  productionentry
               kills the entry of a production order's pieces into stock at COUNT different writes
  directentry  kills a direct entry of a product into stock at COUNT different writes
  listentry    kills an entry of two products from one list at COUNT different writes
  records      kills a customer's change, an addition and a deletion at COUNT different writes
  storeclosingfull, purchasesfull, productionfull, productionentryfull, directentryfull,
  listentryfull, recordsfull
               fill the disk at COUNT different writes of the store's day closing, the import of a
               supplier's note, the execution of a production order, the entry of its pieces, a direct
               entry, an entry from a list and the customers' saves
  putbacks     kills each journaled act that moves a product at each of its writes, up to COUNT, and has a
               second station move the same product before the restart
  putbackcuts  kills each of those acts at COUNT different writes, then its put-back at each of its writes,
               and fills the disk at each of them, and starts again
  purge        kills the purge of old movement and its reindex at COUNT different writes
  purgefull    fills the disk at COUNT different writes of the purge of old movement
  reads        kills the head office's read of a store's closing, and its undo, at COUNT different writes
  readsfull    fills the disk at COUNT different writes of the head office's read of a store's closing, and its
               undo
  transmits    kills the head office's transmission and the store's reception at COUNT different writes
  remote       kills the move of sale notes into a remote MariaDB database at COUNT different writes
  fetches      kills the fetch of sale notes back from a remote MariaDB database at COUNT different writes
  remittances  kills the packing of a remittance to a store at COUNT different writes
  numbers      kills the numbering of NF-e and NFC-e sales at COUNT different writes
  figures      gives a transfer, the sales repair, the booklet receipts and the overdue settlement figures
               wider than their columns keep, and kills them at COUNT different writes: each refused act leaves
               nothing, the others stand whole or not at all
  saleclose    kills the close that gives a sale of three lines its number at COUNT different writes
  power        cuts the power at COUNT moments of the sale, the closing, the purchase, the production order,
               the purge, the store's read, the store's closing, the transmission, the remittance, the remote
               copy and its fetch, and the numbering of notes, forgetting what was not synced: the moments just
               after each report of a job first, then every write once, whole or torn, before any write a second
               time
  terminals    sixteen terminals sell COUNT sales each from one network folder
  saves        two stations save one customer COUNT times each from one network folder
  cashscreens  two stations work the cash receipts and payments screens COUNT times each from one network
               folder
  sellerscreens, chequescreens
               two stations work the sellers' register, or one customer's cheques, COUNT times each from one
               network folder
  gridscreens  two or three stations work every grid screen COUNT times from one network folder, each
               time in a shape where one's act meets another's
  listsbeside  a list beside a field opened COUNT times, the field given another owner, and a choice made
  faults       a full disk and a vanishing network folder at COUNT different writes of a sale
  keys         COUNT random keys over every screen that they reach
  files        COUNT spoilt table, memo, index and CONFIG.INI files, each opened and started; every fifth a table
               spoilt as they come from outside, judged and salvaged; then COUNT/4 (at least 8) hostile names given to
               the archive merge, a closing read, a second company and the workstation number, no other file changed
  replies      COUNT spoilt replies of the monitor, UniNFe and the TEF client, and order files, each read or imported
  sidecopies   COUNT side copies of an earlier upgrade, spoilt or sound, each left for a start of the program
)";

/// The rounds that a killed job and a full disk share: `NAME` kills the job at its writes, `NAMEfull` fills the disk
/// there.
using StoppingRound = soak::Counts (*)(const std::string&, int, unsigned, soak::Stop, int);
// Each entry answers to two names, its own and the one with the suffix. The functions must match
// StoppingRound exactly, and since a function pointer carries no default arguments, the caller
// passes all five. A name that itself ended in the suffix could not be found here, because the
// suffix is cut off before the search.
constexpr std::pair<std::string_view, StoppingRound> stoppingRounds[] = {
    {"storeclosing", soak::storeClosingRound},
    {"purchases", soak::purchaseRound},
    {"production", soak::productionRound},
    {"purge", soak::purgeRound},
    {"reads", soak::storeReadRound},
    {"productionentry", soak::productionEntryRound},
    {"directentry", soak::directEntryRound},
    {"listentry", soak::listEntryRound},
    {"records", soak::recordRound},
};
constexpr std::string_view fullDiskSuffix = "full";

// Pairs the round with the way it is to be stopped, both settled from the name alone, so that main
// needs a single call for the whole table.
struct Stopped {
    StoppingRound run;
    soak::Stop stop;
};

// Splits a round's name into a table entry and a way of stopping. "purgefull" is cut to "purge"
// and gives purgeRound with diskFull; plain "purge" gives the same function with kill.
// "crashesfull" is cut to "crashes", which the table lacks, so the result is empty.
std::optional<Stopped> stoppingRound(std::string_view name) {
    const bool full = name.ends_with(fullDiskSuffix);
    // Shortens just this local view; main's string keeps the full name for its own comparisons.
    // The ends_with test must come first, since removing more characters than the view holds is
    // undefined. The bare name "full" becomes empty and matches no entry.
    if (full) name.remove_suffix(fullDiskSuffix.size());
    for (const auto& [known, run] : stoppingRounds) {
        if (known == name) return Stopped{run, full ? soak::Stop::diskFull : soak::Stop::kill};
    }
    // Not an error yet: main goes on to compare the name with the remaining rounds.
    return std::nullopt;
}

}  // namespace

// The lambda yields 0 when no fault was counted, 1 when a round reported faults, and 2 when the
// command line could not be used.
int main(int argc, char** argv) {
    return runMain(argc, argv, usage, [&] {
        std::vector<std::string> arguments{argv + 1, argv + argc};
        int jobs = 1;
        // The size is tested first, so that both elements exist before they are read. The option
        // counts only at the front; with a value that is not a number it stays in the list, and
        // the check for four arguments then refuses the line.
        if (arguments.size() >= 2 && arguments[0] == "-j" && allDigits(arguments[1])) {
            // "-j 0" is raised to one job.
            jobs = std::max(1, static_cast<int>(leadingInteger(arguments[1])));
            // Drops the option and its value, so the positions below hold with or without it: "-j
            // 4 purge out 50 7" leaves purge, out, 50 and 7.
            arguments.erase(arguments.begin(), arguments.begin() + 2);
        }
        if (arguments.size() != 4 || !allDigits(arguments[2]) || !allDigits(arguments[3])) {
            std::cerr << usage;
            return 2;
        }
        // These references point into the vector, so they are taken after the erase, and the
        // vector must not change from here on.
        const std::string& round = arguments[0];
        const std::string& folder = arguments[1];
        const auto count = static_cast<int>(leadingInteger(arguments[2]));
        const auto seed = static_cast<unsigned>(leadingInteger(arguments[3]));
        // The rounds below that take a way of stopping are always killed; the table alone offers
        // the full disk.
        constexpr soak::Stop kill = soak::Stop::kill;

        soak::Counts counts;
        // The table comes first, so a name found there never reaches the chain.
        // "storeclosingsales" does not end in the suffix, matches no entry whole, and is picked up
        // below.
        if (const auto stopped = stoppingRound(round)) {
            counts = stopped->run(folder, count, seed, stopped->stop, jobs);
        } else if (round == "putbacks") {
            counts = soak::putBackRound(folder, count, seed, jobs);
        } else if (round == "putbackcuts") {
            counts = soak::putBackCutRound(folder, count, seed, jobs);
        } else if (round == "storeclosingsales") {
            counts = soak::storeClosingSalesRound(folder, count, seed, jobs);
        } else if (round == "crashes") {
            counts = soak::crashRound(folder, count, seed, kill, jobs);
        } else if (round == "closing") {
            counts = soak::closingRound(folder, count, seed, kill, jobs);
        } else if (round == "closingbypayment") {
            counts = soak::closingByPaymentRound(folder, count, seed, kill, jobs);
        } else if (round == "transmits") {
            counts = soak::transmissionRound(folder, count, seed, kill, jobs);
        } else if (round == "remote") {
            counts = soak::remoteRound(folder, count, seed, kill, jobs);
        } else if (round == "fetches") {
            counts = soak::fetchRound(folder, count, seed, kill, jobs);
        } else if (round == "remittances") {
            counts = soak::remittanceRound(folder, count, seed, kill, jobs);
        } else if (round == "numbers") {
            counts = soak::numberingRound(folder, count, seed, kill, jobs);
        } else if (round == "figures") {
            counts = soak::figuresRound(folder, count, seed, kill, jobs);
        } else if (round == "saleclose") {
            counts = soak::saleCloseRound(folder, count, seed, kill, jobs);
        } else if (round == "power") {
            counts = soak::powerRound(folder, count, seed, jobs);
        } else if (round == "terminals") {
            // From here on the rounds get no job count: "-j" is accepted before them but changes
            // nothing.
            counts = soak::terminalRound(folder, count, seed);
        } else if (round == "saves") {
            counts = soak::saveRound(folder, count, seed);
        } else if (round == "cashscreens") {
            counts = soak::cashScreenRound(folder, count, seed);
        } else if (round == "sellerscreens") {
            counts = soak::sellerScreenRound(folder, count, seed);
        } else if (round == "chequescreens") {
            counts = soak::chequeScreenRound(folder, count, seed);
        } else if (round == "gridscreens") {
            counts = soak::gridShapeRound(folder, count, seed);
        } else if (round == "listsbeside") {
            // The fault count returned here joins what the station noted on screen with what the
            // stored tables show afterwards.
            counts = soak::listBesideRound(folder, count, seed);
        } else if (round == "faults") {
            counts = soak::faultRound(folder, count, seed);
        } else if (round == "keys") {
            counts = soak::keyRound(folder, count, seed);
        } else if (round == "files") {
            counts = soak::fileRound(folder, count, seed);
        } else if (round == "replies") {
            counts = soak::replyRound(folder, count, seed);
        } else if (round == "sidecopies") {
            counts = soak::sideCopyRound(folder, count, seed);
        } else {
            std::cerr << usage;
            return 2;
        }
        // Printed before the verdict, so a failing run still shows all its figures.
        for (const auto& [name, value] : counts) std::cout << name << ' ' << value << '\n';
        // Only names ending in ".faults" weigh: "lists-beside.faults" at 2 makes the status 1,
        // while "lists-beside.closed-with-owner" at 9 leaves it at 0. A new round must report its
        // failures under such a name, or it passes whatever it found.
        const bool sound = std::ranges::none_of(
            counts, [](const auto& count) { return count.first.ends_with(".faults") && count.second > 0; });
        return sound ? 0 : 1;
    });
}
