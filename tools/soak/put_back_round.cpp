#include <filesystem>
#include <random>
#include <sstream>

#include "demo/installation.h"
#include "exchange/transfers/stock_transfer.h"
#include "platform/base/format.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/put_back_acts.h"
#include "soak/rounds.h"
#include "soak/terminal.h"

namespace orvak::soak {
namespace {

using common::Station;
using Act = PutBackAct;

/// The terminal number of the station that goes on working while the first is down.
constexpr int secondStation = 2;
/// What the second station moves at once.
constexpr int leastMoved = 11;
constexpr int mostMoved = 59;

/// The second station's movement of the product, of a quantity that the seed chooses.
struct Movement {
    enum class Kind {
        entry,
        transfer,
        line,  ///< rung up at its NFC-e counter, in a sale that it leaves open
    };
    Kind kind = Kind::entry;
    Decimal quantity;
};

/// The quantity is odd and above 10, so never that of one of the acts: a line of the second station equal to the act's
/// own in every field, its second and its record number too, could be told from it by nobody.
Movement movementOf(unsigned seed, int slot, std::size_t point) {
    std::mt19937 random{seed * 7919U + static_cast<unsigned>(slot) * 104729U + static_cast<unsigned>(point)};
    constexpr unsigned kinds = 3;
    const auto kind = static_cast<Movement::Kind>(random() % kinds);
    return {kind, Decimal{static_cast<int>(leastMoved + 2 * (random() % ((mostMoved - leastMoved) / 2 + 1)))}};
}

/// Moves the product at the second station, and answers by how much its balance moved. A transfer or a line takes no
/// more than the stock holds: where it holds less, the station enters instead.
Decimal moveAtTheSecondStation(const Slot& slot, const Act& act, const Movement& movement) {
    Terminal second{drivesAt(slot.work), secondStation};
    Station& station = second.station();
    if (movement.kind == Movement::Kind::entry || productBalance(station, act.product) < movement.quantity) {
        enterProduct(station, movement.quantity, act.product);
        return movement.quantity;
    }
    if (movement.kind == Movement::Kind::transfer) {
        exchange::transferStock(station, std::string{act.product}, movement.quantity).orThrow();
    } else {
        ringUpLine(station, act.product, movement.quantity);
    }
    return -movement.quantity;
}

/// The act worked on a station of the same devices but for a clock that stands at `moment`.
void workAt(const DateTime& moment, Station& station, void (*work)(Station&)) {
    const ManualClock clock{moment};
    const common::Devices& own = station.devices();
    Station pinned{{own.files, clock, own.shell, own.automation, own.desktop}, station.company()};
    pinned.readSwitches();
    work(pinned);
}

/// The second station works the act again in the second that the first was stopped in, writing rows of the very same
/// values as the first's: its movement of the act's products is the whole act's.
void repeatAtTheSecondStation(const Slot& slot, const Act& act, const DateTime& moment) {
    const ManualClock clock{moment};
    Terminal second{drivesAt(slot.work), secondStation, &clock};
    act.work(second.station());
}

/// The balances of the act's products: the one that the second station moves, then the others.
std::vector<Decimal> balancesOf(const Act& act, const Station& station) {
    std::vector<Decimal> balances{productBalance(station, act.product)};
    for (const std::string_view other : act.alsoMoved) balances.push_back(productBalance(station, other));
    return balances;
}

std::string textOf(const std::vector<Decimal>& balances) {
    std::string text;
    for (const Decimal& balance : balances) text += balance.toString() + " ";
    return text;
}

std::vector<Decimal> balancesIn(const std::string& text) {
    std::vector<Decimal> balances;
    std::istringstream words{text};
    for (std::string word; words >> word;) balances.push_back(Decimal::parse(word).value());
    return balances;
}

/// The second station moves the product while the first is down; the first starts and puts its act back. The
/// product's balance is then what its movements give, its act is there whole or not at all (whole once reported), and
/// the second station's movement is kept. The act's other products stand or go with the first.
///
/// Where the act can be worked at two stations at once, the second first works it again in the same second, and every
/// count that the act touched is then what its rows give, whether the put-back kept the act or took it back: a row
/// of the same values cannot be told from the first station's by them.
std::vector<std::string> judge(const Act& act, const Slot& slot, std::vector<Decimal> before,
                               const std::vector<Decimal>& wholeAct, const Movement& movement, const DateTime& moment,
                               const std::vector<std::string>& done) {
    std::vector<std::string> faults;
    if (act.repeatable) {
        repeatAtTheSecondStation(slot, act, moment);
        for (std::size_t at = 0; at < before.size(); ++at) before[at] += wholeAct[at];
    }
    const Decimal otherMoved = moveAtTheSecondStation(slot, act, movement);
    Inspection inspection{slot.work};
    Station& first = inspection.station();
    act.putBack(first);
    inspection.checkNoJournalLeft();
    inspection.checkBalances();
    inspection.checkCounts();
    faults.insert(faults.end(), inspection.faults.begin(), inspection.faults.end());
    const std::vector<Decimal> found = balancesOf(act, first);
    const bool stands = found[0] == before[0] + otherMoved + wholeAct[0];
    if (!stands && found[0] != before[0] + otherMoved) {
        faults.push_back(format("{} is at {}: the act of {} half there, or the other station's {} lost", act.product,
                                found[0].toString(), wholeAct[0].toString(), otherMoved.toString()));
    } else if (!stands && DoneBook::holds(done, act.name)) {
        faults.push_back("the " + act.name + " reported done is lost");
    }
    // The second station's repeat has the act's last row too.
    if (act.standsBy && !act.repeatable && act.standsBy(first) != stands) {
        faults.push_back(format("the {}'s last row is {} while {} is at {}", act.name, stands ? "missing" : "there",
                                act.product, found[0].toString()));
    }
    for (std::size_t at = 1; at < found.size(); ++at) {
        if (found[at] != before[at] + (stands ? wholeAct[at] : Decimal{})) {
            faults.push_back(format("{} is at {} while {} is {}: the act is half there", act.alsoMoved[at - 1],
                                    found[at].toString(), act.product, stands ? "moved" : "not moved"));
        }
    }
    return faults;
}

Counts roundOf(const Act& act, const std::string& folder, int points, unsigned seed, int jobs) {
    const std::string pristine = folder + "/pristine";
    demo::installIn(pristine, {.profile = std::string{act.profile}}, {}, SystemClock{}.now()).orThrow();
    {
        Inspection inspection{pristine};
        act.prepare(inspection.station());
    }
    const auto [beforeText, afterText] = textsAtEnds(
        pristine, folder + "/work", folder + "/ends", act.work,
        [&](Station& station) { return textOf(balancesOf(act, station)); }, "the " + act.name + " does not run");
    const std::vector<Decimal> before = balancesIn(beforeText);
    std::vector<Decimal> wholeAct = balancesIn(afterText);
    for (std::size_t at = 0; at < wholeAct.size(); ++at) wholeAct[at] -= before.at(at);
    if (wholeAct.front().isZero()) throw std::runtime_error{"the " + act.name + " moves nothing"};

    const std::string name = "putback." + act.name;
    // The second in which the act is worked, and worked again at the second station.
    const DateTime moment = SystemClock{}.now();
    // Each point of a worker is prepared in the worker's own process, and judged in a child of it.
    std::size_t tried = 0;
    KillRound round{.name = name,
                    .folder = folder,
                    .work =
                        [&](Station& station, const DoneBook& book) {
                            workAt(moment, station, act.work);
                            book.record(act.name);
                        },
                    .judge =
                        [&](const Slot& slot, const std::vector<std::string>& done) {
                            return judge(act, slot, before, wholeAct, movementOf(seed, slot.number, tried), moment,
                                         done);
                        },
                    .jobs = jobs,
                    .reset = [&](const Slot&) { ++tried; }};
    Counts counts = killAtWrites(round, points, seed);
    // Every write of the act is tried, as many as it makes up to `points`.
    const long long writes = counts[name + ".writes"];
    counts[name + ".untried.faults"] = std::min<long long>(points, writes) - counts[name + ".points"];
    return counts;
}

}  // namespace

Counts putBackRound(const std::string& folder, int points, unsigned seed, int jobs) {
    return overEveryAct(folder, [&](const PutBackAct& act, const std::string& place) {
        return roundOf(act, place, points, seed, jobs);
    });
}

}  // namespace orvak::soak
