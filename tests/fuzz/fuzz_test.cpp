/*
 * Runs each family of inputs as a test of its own: first its replay, then a round of mutated
 * inputs, whose tally is printed and whose faults become failures.
 */
#include <iostream>

#include <gtest/gtest.h>

#include "fuzz/families.h"

namespace orvak::fuzz {
namespace {

/// A short round with a fixed seed; ORVAK_FUZZ_INPUTS and ORVAK_FUZZ_SEED make a long one.
void expectSound(std::unique_ptr<Family> family, long long inputs) {
    // An expectation and not an assertion, so the random round still runs after a failed replay.
    const std::vector<std::string> replayed = replay(*family);
    EXPECT_TRUE(replayed.empty()) << testing::PrintToString(replayed);
    // The arguments are the number of inputs and the seed used when the environment sets neither.
    const Tally tally = runRound(*family, settingsFromEnvironment(inputs, 1));
    std::cout << "fuzz." << family->name() << ".inputs " << tally.inputs << "\nfuzz." << family->name() << ".refused "
              << tally.refused << "\nfuzz." << family->name() << ".faults " << tally.faults.size() << '\n';
    // One failure for each fault, so that none hides behind the first.
    for (const std::string& fault : tally.faults) ADD_FAILURE() << fault;
}

TEST(Fuzz, SuppliersNotes) {
    expectSound(supplierNotes(), 200);
}

TEST(Fuzz, StoreClosings) {
    expectSound(storeClosings(), 100);
}

TEST(Fuzz, Transmissions) {
    expectSound(transmissions(), 50);
}

TEST(Fuzz, CollectorCounts) {
    expectSound(collectorCounts(), 100);
}

TEST(Fuzz, BankReturns) {
    expectSound(bankReturns(), 100);
}

TEST(Fuzz, MonitorReplies) {
    expectSound(monitorReplies(), 100);
}

}  // namespace
}  // namespace orvak::fuzz
