#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "support/basics/temporary_root.h"
#include "year/account_cards.h"
#include "year/production.h"
#include "year/purchases.h"
#include "year/typed_purchases.h"

namespace orvak::year {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// How long the tags may take to reach the printer: a hundred looks, a twentieth of a second apart.
constexpr int tagLooks = 100;
constexpr int tagPauseMilliseconds = 50;

/// The supplier's first note, taken in at the import screen of a fresh installation; the same note again is refused
/// and the import names it, with nothing of it posted twice.
TEST(MorningWork, ANoteIsPostedOnceAndARefusalIsAFault) {
    const support::TemporaryRoot root;
    const Date day{2027, 1, 4};
    Shop shop{"office", root.folder(), day};
    meetTheSupplier(root.folder());

    EXPECT_THAT(importPurchase(shop, 1, day), ElementsAre());
    EXPECT_THAT(payableFaults(root.folder(), 1, 1), ElementsAre());

    const auto refused =
        AllOf(StartsWith("the note 1 did not reach the import screen: "), HasSubstr("Nota ja foi importada"));
    EXPECT_THAT(importPurchase(shop, 1, day), ElementsAre(refused));
    EXPECT_THAT(payableFaults(root.folder(), 1, 1), ElementsAre());
}

/// The typed note and the production order of a morning, worked at their screens, leave nothing for the checks to name.
TEST(MorningWork, ATypedNoteAndAProductionOrderAddUp) {
    const support::TemporaryRoot root;
    const Date day{2027, 1, 4};
    Shop shop{"office", root.folder(), day};
    installTheTagPrinter(root.folder());

    typePurchase(shop, 1, day);
    EXPECT_THAT(typedPurchaseFaults(root.folder(), 1, 1), ElementsAre());
    produce(shop, 1, day);
    // The tags go to the printer through a batch that the program starts and does not wait for.
    std::vector<std::string> faults = productionFaults(root.folder(), 1);
    for (int look = 0; look < tagLooks && !faults.empty(); ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds{tagPauseMilliseconds});
        faults = productionFaults(root.folder(), 1);
    }
    EXPECT_THAT(faults, ElementsAre());
}

/// The account cards of a fresh installation, and once a typed note has given the supplier titles, show what the
/// titles hold.
TEST(MorningWork, TheAccountCardsShowTheTitles) {
    const support::TemporaryRoot root;
    const Date day{2027, 1, 4};
    Shop shop{"office", root.folder(), day};
    EXPECT_THAT(accountCardFaults(shop, day), ElementsAre());
    typePurchase(shop, 1, day);
    EXPECT_THAT(accountCardFaults(shop, day + 1), ElementsAre());
}

}  // namespace
}  // namespace orvak::year
