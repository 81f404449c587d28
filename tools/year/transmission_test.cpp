#include "exchange/stores/transmission.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "data/tables/estoque.h"
#include "soak/inspection.h"
#include "support/basics/temporary_root.h"
#include "year/head_office.h"
#include "year/store_exchange.h"

namespace orvak::year {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// The head office raises its prices and transmits: the stores' box of the share receives the archive and the new
/// prices, a tenth above the old, and nothing is found wrong.
TEST(Transmission, TheRaisedPricesReachTheStoresBox) {
    const support::TemporaryRoot root;
    const Date day{2027, 2, 1};
    Shop office{"office", root.folder() + "/office", day};
    const Mailbox mailbox{root.folder() + "/mailbox"};
    mailbox.connect(office.root());
    openStoreFolders(office.root(), {"store1"});

    Decimal before;
    {
        soak::Inspection inspection{office.root()};
        before = inspection.station()
                     .open(data::estoque::table)
                     .find(data::estoque::byCodigo, "1001")
                     .value()[data::estoque::venda];
    }

    EXPECT_THAT(transmitToTheStores(office, mailbox, day - 1, day), ElementsAre());
    EXPECT_TRUE(std::filesystem::exists(mailbox.nativePath(storesBox, exchange::transmissionArchive)));
    std::string fault;
    const std::optional<std::string> posted = mailbox.await(storesBox, sentOn(day - 1), "office", fault);
    ASSERT_TRUE(posted.has_value()) << fault;
    const Transmitted sent = Transmitted::of(*posted);
    // A tenth more, to the cent.
    EXPECT_EQ(sent.prices.at("1001"), (before * 11 / 10).rounded(2));
}

/// A head office that cannot reach the share leaves the stores nothing, and the transmission says so.
TEST(Transmission, AnArchiveThatNeverReachedTheShareIsAFault) {
    const support::TemporaryRoot root;
    const Date day{2027, 2, 1};
    Shop office{"office", root.folder() + "/office", day};
    const Mailbox mailbox{root.folder() + "/mailbox"};
    openStoreFolders(office.root(), {"store1"});

    EXPECT_THAT(transmitToTheStores(office, mailbox, day - 1, day),
                ElementsAre(StartsWith("the transmission of 31/01/2027 left no ")));
    EXPECT_FALSE(std::filesystem::exists(mailbox.nativePath(storesBox, sentOn(day - 1))));
}

}  // namespace
}  // namespace orvak::year
