#include <cctype>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string_view>

#include <gmock/gmock.h>

#include "monkey/round.h"
#include "monkey/without_screen.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

// Random keys and clicks over everything that a user can open. The environment sets the size of a round:
// ORVAK_MONKEY_MOVES moves on each target (25), from ORVAK_MONKEY_SEED (1), a move that takes longer than
// ORVAK_MONKEY_HANG seconds (60) being a hang; ORVAK_MONKEY_REPORT names a file that gets a line for each target, and
// ORVAK_MONKEY_TRACE=1 tells each move as it is made. A target opens a screen unless it is on the list of those that
// open none (without_screen.cpp), and one on the list opens none, so that a screen that stops opening is noticed.
namespace orvak::monkey {
namespace {

constexpr long long usualMoves = 25;
constexpr unsigned usualSeed = 1;
constexpr long long usualHang = 60;

long long fromEnvironment(const char* name, long long usual) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread starts
    return value && *value ? std::stoll(value) : usual;
}

/// Each target's own, so that a round on one plays the same whatever others run beside it.
unsigned seedFor(const std::string& name) {
    constexpr std::uint32_t fnvOffset = 2166136261U;
    constexpr std::uint32_t fnvPrime = 16777619U;
    std::uint32_t hash = fnvOffset;
    for (const char character : name) hash = (hash ^ static_cast<unsigned char>(character)) * fnvPrime;
    return hash ^ static_cast<unsigned>(fromEnvironment("ORVAK_MONKEY_SEED", usualSeed));
}

/// `name moves keys clicks answers opens waits seconds faults screens`, or `name unreachable why`.
void report(const Target& target, const Tally& tally) {
    const char* file = std::getenv("ORVAK_MONKEY_REPORT");  // NOLINT(concurrency-mt-unsafe): as above
    if (!file || !*file) return;
    std::ofstream out{file, std::ios::app};
    const std::string name = replaceAll(target.name, " ", "_");
    if (!tally.unreachable.empty()) {
        out << name << " unreachable " << replaceAll(tally.unreachable, "\n", " ") << '\n';
        return;
    }
    std::string screens;
    for (const std::string& screen : tally.screens) screens += (screens.empty() ? "" : ",") + screen;
    out << format("{} {} {} {} {} {} {} {:.1f} {} {}\n", name, tally.moves, tally.keys, tally.clicks, tally.answers,
                  tally.opens, tally.waits, static_cast<double>(tally.time.count()) / 1000.0, tally.faults.size(),
                  screens);
}

std::string testNameOf(const testing::TestParamInfo<Target>& info) {
    std::string name;
    for (const char character : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(character)) ? character : '_';
    return name;
}

}  // namespace

/// For the test's name in the listing, where GoogleTest would dump the bytes.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

namespace {

class MonkeyRound : public testing::TestWithParam<Target> {};

TEST_P(MonkeyRound, NeitherCrashesNorHangsNorLeavesAnErrorOrADamagedTable) {
    const Target& target = GetParam();
    const Tally tally = play(target, fromEnvironment("ORVAK_MONKEY_MOVES", usualMoves), seedFor(target.name),
                             std::chrono::seconds{fromEnvironment("ORVAK_MONKEY_HANG", usualHang)},
                             fromEnvironment("ORVAK_MONKEY_TRACE", 0) != 0);
    report(target, tally);
    const auto why = whyWithoutScreen(target.name);
    if (tally.unreachable.empty() && why) {
        ADD_FAILURE() << target.name << " opened a screen, but is listed as opening none (" << *why
                      << "): take it off the list";
    }
    if (!tally.unreachable.empty()) {
        if (!why) FAIL() << target.name << " opens no screen: " << tally.unreachable;
        GTEST_SKIP() << "opens no screen, as expected (" << *why << "): " << tally.unreachable;
    }
    for (const std::string& fault : tally.faults) ADD_FAILURE() << fault;
}

TEST(MonkeyTargets, ThoseListedAsOpeningNoScreenAreAllTargets) {
    EXPECT_THAT(unknownWithoutScreen(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Everything, MonkeyRound, testing::ValuesIn(allTargets()), testNameOf);

}  // namespace
}  // namespace orvak::monkey
