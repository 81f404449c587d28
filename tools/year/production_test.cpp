/*
 * Checks the yearly tally of production orders against hand-written sales, entries and printer
 * output, without driving any screen. The fixture sets up one order that adds up, and the tests
 * then add, remove or replace rows and tags. Faults are expected with the tags first, sorted by
 * garment code, then each order's sale and entry.
 */
#include "year/production.h"

#include "data/tables/entra.h"
#include "data/tables/saida.h"
#include "support/shop/shop.h"

namespace orvak::year {
namespace {

/// The first order, in red: its sale took out a piece of size 02 and one of P, its entry brought both back and the
/// printer was sent a tag of each.
class Production : public support::ShopTest {
protected:
    // Order 1 takes the colour at 1 % 3, VM. The size fills two places, so P is followed by a
    // space within the code.
    static constexpr char bothTags[] = "REF:500102VM  55,90\r\nREF:5001P VM  55,90\r\n";

    Production() {
        shop.empty(data::saida::table);
        // Sale numbers start from 500000, so order 1 is sale 500001; its entry is P and the
        // six-digit order number.
        shop.add(data::saida::table, "nota|codigo|quantidade\n500001|500102VM|1\n500001|5001P VM|1");
        shop.empty(data::entra::table);
        shop.add(data::entra::table, "n_fiscal|codigo|quant_e\nP000001|500102VM|1\nP000001|5001P VM|1");
        printed(bothTags);
    }

    void printed(const std::string& tags) { shop.files().write(station.folders().company / tagPrinterFile, tags); }

    std::vector<std::string> faults() { return productionFaults(shop.root.folder(), 1); }
};

TEST_F(Production, EachOrderTookOutAndBroughtBackItsPiecesAndTaggedEach) {
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(Production, AnOrderShortOfAPieceOrATagIsAFault) {
    // Added to the two rows already there, this makes 1 + 1 + 1 = 3 pieces sold.
    shop.add(data::saida::table, "nota|codigo|quantidade\n500001|500102VM|1");
    shop.empty(data::entra::table);
    shop.add(data::entra::table, "n_fiscal|codigo|quant_e\nP000001|500102VM|1");
    // This replaces the earlier output. The AZ tag belongs to no expected garment, so it neither
    // counts for P in VM nor gives a fault of its own.
    printed("REF:500102VM  55,90\r\nREF:500102VM  55,90\r\nREF:5001P AZ  55,90\r\n");
    EXPECT_EQ(faults(), (std::vector<std::string>{"the printer was sent 2 tag(s) of 500102VM, not 1",
                                                  "the printer was sent 0 tag(s) of 5001P VM, not 1",
                                                  "the sale of the order 000001 took out 3 pieces, not 2",
                                                  "the order 000001 entered 1 pieces, not 2"}));
}

TEST_F(Production, AnOrderNotMadeOrATagPrinterNeverSentIsAFault) {
    // A missing printer file counts as nothing sent. Order 2, in PR, has no rows, so its totals
    // are 0, while order 1 lacks only its tags.
    shop.files().remove(station.folders().company / tagPrinterFile);
    EXPECT_EQ(
        productionFaults(shop.root.folder(), 2),
        (std::vector<std::string>{
            "the printer was sent 0 tag(s) of 500102PR, not 1", "the printer was sent 0 tag(s) of 500102VM, not 1",
            "the printer was sent 0 tag(s) of 5001P PR, not 1", "the printer was sent 0 tag(s) of 5001P VM, not 1",
            "the sale of the order 000002 took out 0 pieces, not 2", "the order 000002 entered 0 pieces, not 2"}));
}

}  // namespace
}  // namespace orvak::year
