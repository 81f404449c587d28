/*
 * Checks which entry lines a shipment number picks out, and how the screen answers an unknown
 * number, a good one and zero. The fixture's five entries break the shipment's run with another
 * note, so the last line of R010003 stands apart.
 */
#include "reports/shipments_read.h"

#include "data/tables/entra.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using namespace shipmentLine;

class ShipmentsRead : public support::ShopTest {
protected:
    ShipmentsRead() {
        shop.empty(data::entra::table);
        shop.add(data::entra::table,
                 "emp|n_fiscal|codigo|desc|quant_e|compra|venda|dataen\n"
                 "00|000123|9|OUTRA NOTA|1|1|1|20260302\n"
                 "00|R010003|12345678901234|CAMISA POLO MANGA CURTA LISTRADA AZUL|2.345|10.005|20|20260303\n"
                 "00|R010003|1002|BERMUDA|1|30|60|20260303\n"
                 "00|000124|9|OUTRA NOTA|1|1|1|20260304\n"
                 "00|R010003|1003|FORA DA SEQUENCIA|1|1|1|20260305");
    }
};

TEST_F(ShipmentsRead, ListsTheFirstRunOfTheShipmentsLines) {
    const WorkTable lines = shipmentRead(station, 10003);
    ASSERT_EQ(lines.size(), 2U);
    // The code and description are cut to 13 and 32 characters, and the halves in 2.345 and 10.005
    // round up to 2.35 and 10.01.
    EXPECT_EQ(std::get<std::string>(lines.rows()[0][code]), "1234567890123");
    EXPECT_EQ(std::get<std::string>(lines.rows()[0][description]), "CAMISA POLO MANGA CURTA LISTRADA");
    EXPECT_EQ(std::get<Decimal>(lines.rows()[0][quantity]), "2.35"_d);
    EXPECT_EQ(std::get<Decimal>(lines.rows()[0][cost]), "10.01"_d);
}

TEST_F(ShipmentsRead, AnUnknownShipmentIsToldAndZeroCloses) {
    cashier.start([&] { showShipmentsRead(station); }).expectScreen("rlida").enter("3");
    // The refused number stays in the field, so one backspace clears the 3 before the next is
    // typed.
    cashier.expectMessage("Remessa nao encontrada").press(forms::Key::backspace).enter("10003");
    cashier.expectText("BERMUDA").expectText("03/03/26").press(forms::Key::escape).expectScreen("rlida");
    // Five backspaces clear 10003, which the screen kept after the preview.
    cashier.expectValue("Informe O Numero da Remessa", "10003").press(forms::Key::backspace, 5).enter("0");
    cashier.expectFinished();
}

}  // namespace
}  // namespace orvak::reports
