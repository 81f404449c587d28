#include <gmock/gmock.h>

#include "support/basics/temporary_root.h"
#include "year/purchases.h"

namespace orvak::year {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// The supplier's first note, taken in at the import screen of a fresh installation; the same note again is refused
/// and the import names it, with nothing of it posted twice.
TEST(PurchaseImport, ANoteIsPostedOnceAndARefusalIsAFault) {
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

}  // namespace
}  // namespace orvak::year
