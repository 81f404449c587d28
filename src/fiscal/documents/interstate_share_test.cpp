/*
 * Checks the two calculations behind the interstate share without a database: who owes it, and how
 * much.
 */
#include "fiscal/documents/interstate_share.h"

#include <gtest/gtest.h>

namespace orvak::documents {
namespace {

// A person owes it even with a registration; without a CPF, a registration frees the customer,
// unless it reads "ISENTO". In the emitter's own state nothing is owed.
TEST(InterstateShare, IsOwedOnlyByAConsumerOfAnotherState) {
    const struct {
        const char* state;
        const char* cpf;
        const char* registration;
        bool owes;
    } cases[] = {
        {"MG", "52998224725", "", true},
        {"MG", "", "", true},
        {"MG", "52998224725", "0620000000001", true},
        {"MG", "", "0620000000001", false},
        {"ES", "52998224725", "", false},
        {"MG", "", "ISENTO", true},
    };
    for (const auto& [state, cpf, registration, owes] : cases) {
        EXPECT_EQ(isInterstateConsumer("ES", state, cpf, registration), owes) << state << " " << cpf << registration;
    }
}

// The item is worth 100, so a rate and its amount are the same number: 18 - 12 gives 6. The
// difference is taken without its sign, so 4 against 12 gives 8, and the unknown state with rate 0
// gives 12. From SP to BA the interstate rate is 7, from ES to BA 12.
TEST(InterstateShare, TakesTheDifferenceOfTheRatesOverTheItem) {
    const struct {
        const char* emitter;
        const char* customer;
        Decimal destinationRate;
        Decimal interstateRate;
        Decimal owed;
    } cases[] = {
        {"ES", "MG", 18, 12, 6}, {"SP", "BA", 18, 7, 11}, {"ES", "BA", 18, 12, 6},
        {"ES", "AM", 4, 12, 8},  {"ES", "XX", 0, 12, 12},
    };
    for (const auto& [emitter, customer, destinationRate, interstateRate, owed] : cases) {
        const InterstateShare share = interstateShareOf(100, emitter, customer, destinationRate);
        EXPECT_EQ(share.interstateRate, interstateRate) << emitter << " " << customer;
        EXPECT_EQ(share.rateDifference, owed) << emitter << " " << customer;
        EXPECT_EQ(share.toDestination, owed) << emitter << " " << customer;
        EXPECT_EQ(share.base, 100);
        EXPECT_EQ(share.povertyFund + share.toOrigin, 0);
    }
}

}  // namespace
}  // namespace orvak::documents
