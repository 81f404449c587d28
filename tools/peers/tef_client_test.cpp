/*
 * Checks how the form of a request file is judged, by writing one and reading the ledger entry it
 * leaves.
 */
#include "peers/tef_client.h"

#include "support/peers/shop_peers.h"

namespace orvak::peers {
namespace {

using ::testing::StartsWith;

constexpr const char* requestFile = "C:\\TEF_DIAL\\REQ\\INTPOS.001";

class TefStandIn : public support::ShopTest {
protected:
    /// How the stand-in took the request, as its ledger has it.
    std::string taken(const std::string& request) {
        shop.files().write(requestFile, request);
        // The file is removed after its entry is noted, so once it is gone back() is this request.
        cashier.start([&] { (void)shop.desktop.wait([&] { return !shop.files().isFile(requestFile); }); });
        cashier.expectFinished();
        return peers.ledger().requests().back();
    }

    support::ShopPeers peers{shop};
};

TEST_F(TefStandIn, JudgesTheFormOfEveryRequest) {
    EXPECT_THAT(taken("000-000 = ATV\r\n001-000 = 1\r\n999-999 = 0"), StartsWith("000-000 = ATV"));
    // Each text breaks one rule: CR LF after the closing line, a bare LF, a short sequence, no
    // equals sign.
    for (const char* malformed : {"000-000 = ATV\r\n999-999 = 0\r\n", "000-000 = ATV\n999-999 = 0",
                                  "000-000 = ATV\r\n001-0 = 1\r\n999-999 = 0", "000-000 ATV\r\n999-999 = 0"}) {
        EXPECT_THAT(taken(malformed), StartsWith("malformed:")) << malformed;
    }
}

}  // namespace
}  // namespace orvak::peers
