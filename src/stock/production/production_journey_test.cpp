/*
 * Follows one order through a shop stocked with demo clothing: typing it, executing it into a
 * sale, generating the cutting order and entering the finished pieces. Balances, material and
 * stored rows are read straight from the tables between the steps, while the typing goes through
 * the screens. The steps depend on their order, because the cutting order is drawn from the
 * executed sale and the production entry takes its lines from the cutting order. The same three
 * sizes, in slots 1, 10 and 11, are traced from end to end.
 */
#include <map>

#include "data/tables/entra.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/gordem.h"
#include "data/tables/matprim.h"
#include "data/tables/notasaid.h"
#include "data/tables/ordentr.h"
#include "demo/clothing.h"
#include "stock/production/cutting_order.h"
#include "stock/production/order_entry.h"
#include "stock/production/production_entry.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;

/// A clothing maker's order followed from its typing to the finished pieces entered into stock, by keyboard.
class ProductionJourney : public support::ShopTest {
protected:
    ProductionJourney() {
        // The switches are read after the stocking, so the station works by those in place once
        // the demo data is there.
        demo::stockTheClothingMaker(station);
        station.readSwitches();
        shop.customer("0100001", {.name = "BOUTIQUE AURORA"});
    }

    void TearDown() override {
        // The keys and screens are printed only for a failed run, and before the base class takes
        // the shop down.
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }

    Decimal balance(const std::string& code) {
        return shop.row(estoque::table, estoque::byCodigo, code)[estoque::quant];
    }
    Decimal material(const std::string& code) {
        return shop.row(matprim::table, matprim::byCodigo, code)[matprim::quant];
    }

    /// The pieces of each size of the order: 4 of size 02, 5 of P and 3 of M, the other thirteen sizes left at 0.
    void typeSizes(const std::map<int, std::string>& pieces, int slots) {
        for (int slot = 1; slot <= slots; ++slot) {
            // A slot missing from the map is typed as 0 and not skipped, since the focus moves on
            // from a size only by Enter.
            const auto typed = pieces.find(slot);
            cashier.enter(typed == pieces.end() ? "0" : typed->second);
        }
    }
};

TEST_F(ProductionJourney, ThePiecesOrderedExecutedCutAndEnteredAddUpSizeBySize) {
    cashier.start([&] { showOrderEntry(station); }).expectScreen("emped").enter("000001");
    cashier.answer(Answer::yes).expectFocus("vpedido").enter("000123").enter("0100001").enter("001").enter();
    cashier.enter("10/02/2027").expectScreen("tabpr").enter().expectScreen("emped").enter().expectFocus("VREF");
    cashier.enter("5001").fill("VCOR", "AZ").expectFocus("Q1");
    typeSizes({{1, "4"}, {10, "5"}, {11, "3"}}, 16);
    // After the last size the focus is back in the reference, and the total reads 4 + 5 + 3 = 12.
    cashier.expectFocus("VREF").expectValue("VTpeca", "12").press(Key::escape);
    cashier.expectMessage("Confirma executar saida do pedido").answer(Answer::yes).expectFinished();

    ASSERT_TRUE(station.open(notasaid::table).contains(notasaid::byNota, "000123")) << "executed into a sale";
    // The sale takes 4, 5 and 3 pieces, which leaves 16, 15 and 17; the production entry below
    // brings each size to 20.
    EXPECT_EQ(balance("500102AZ"), 16);
    EXPECT_EQ(balance("5001P AZ"), 15);
    EXPECT_EQ(balance("5001M AZ"), 17);
    // The three products are 3.20 + 6.25 + 3.90 = 13.35 metres, which taken from 400 leaves
    // 386.65.
    EXPECT_EQ(material("MP001"), Decimal::parse("386.65").value()) << "4 x 0,80 + 5 x 1,25 + 3 x 1,30 metres issued";
    EXPECT_EQ(material("MP004"), 5000 - 24);

    // The production order is 000001, typed when the order screen opened; 000123 is the number of
    // the sale.
    ASSERT_TRUE(generateCuttingOrder(station, "000001", CuttingSheet::withShortages));
    const tables::Row cut = shop.row(gordem::table, gordem::byRefCor, {"5001", "AZ"});
    EXPECT_EQ(cut[gordem::qtd1].toString() + "|" + cut[gordem::qtd10].toString() + "|" + cut[gordem::qtd11].toString(),
              "4|5|3");

    cashier.start([&] { showProductionEntry(station); }).expectScreen("ordentr").enter("000001").expectFocus("VREF");
    cashier.enter("5001").enter("AZ").expectFocus("Q1");
    // typeSizes does not serve here, as a count other than 0 has to be confirmed before the focus
    // moves on. The line ends at its eleventh size.
    for (int slot = 1; slot <= 11; ++slot) {
        const std::map<int, std::string> pieces{{1, "4"}, {10, "5"}, {11, "3"}};
        const auto typed = pieces.find(slot);
        cashier.enter(typed == pieces.end() ? "0" : typed->second);
        if (typed != pieces.end()) cashier.expectMessage("Confirma Entrada em estoque").answer(Answer::yes);
    }
    cashier.expectFocus("VREF").press(Key::escape).expectFinished();

    EXPECT_EQ(balance("500102AZ"), 20) << "the pieces made are back in stock";
    EXPECT_EQ(balance("5001P AZ"), 20);
    EXPECT_EQ(balance("5001M AZ"), 20);
    const tables::Row entered = shop.row(ordentr::table, ordentr::byOrdemRef, {"000001", "5001", "AZ"});
    EXPECT_EQ(entered[ordentr::qtentra1].toString() + "|" + entered[ordentr::qtentra10].toString() + "|" +
                  entered[ordentr::qtentra11].toString(),
              "4|5|3");
    // Sizes entered as 0 write no entry, so eleven sizes typed leave three lines under the note
    // made of P and the order.
    int entries = 0;
    for (const tables::Row& entry : shop.rows(entra::table)) entries += entry[entra::n_fiscal] == "P000001" ? 1 : 0;
    EXPECT_EQ(entries, 3);
}

}  // namespace
}  // namespace orvak::stock::production
