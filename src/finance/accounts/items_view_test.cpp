/*
 * Opens the two item screens over small prepared tables and checks the rows, totals and terms the
 * cashier sees. Each table also holds, where it matters, a line of another party that must not be
 * counted. The middle test adds a second station that alters the table while the screen is open,
 * and runs once for a deletion and once for a change.
 */
#include "finance/accounts/items_view.h"

#include "data/tables/entra.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

class ItemsViewTest : public support::ShopTest {};

TEST_F(ItemsViewTest, ASaleNetsItsReturnsAndShowsItsTerms) {
    // The third line has the same note but another customer, so two rows are expected. The net is
    // 3 - 1 = 2 in quantity and 30 - 10 = 20 in value.
    shop.add(data::saida::table,
             "nota|cliente|tipo_c_d|codigo|desc|quantidade|unitario|total1\n"
             "0100001|0000001|C|1001|CAFE|3|10|30\n"
             "0100001|0000001|D|1001|CAFE|1|10|10\n"
             "0100001|0000002|C|1002|ACUCAR|5|2|10");
    shop.add(data::notasaid::table, "nota|prazo1|prazo2\n0100001|30|60");
    cashier.start([this] { showSaleItems(station, "0100001", "0000001"); }).expectScreen("itemsai");
    EXPECT_EQ(cashier.rows().size(), 2U);
    cashier.expectValue("Quantidade Geral", "2,000").expectValue("Total  Geral", "20,00");
    cashier.expectText("Prazo ->  30/ 60/  0/  0/  0/  0/");
}

/// Another station changes or deletes the line under the cursor: the next key goes nowhere but tells it, and the
/// lines and their totals are shown as they stand now.
TEST_F(ItemsViewTest, ALineChangedElsewhereSinceItWasShownIsToldAndCountedAsItStands) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        // The screen left open by the previous pass is closed before the table under it is emptied
        // and filled afresh.
        cashier.stop();
        shop.empty(data::saida::table);
        shop.add(data::saida::table,
                 "nota|cliente|tipo_c_d|codigo|desc|quantidade|unitario|total1\n"
                 "0100001|0000001|C|1001|CAFE|3|10|30\n"
                 "0100001|0000001|C|1002|ACUCAR|1|10|10");
        cashier.start([this] { showSaleItems(station, "0100001", "0000001"); }).expectScreen("itemsai");
        // The first row is the one under the cursor. The helper returns the notice that the screen
        // is expected to show for it.
        const std::string notice = support::changeElsewhere(
            other->open(data::saida::table), shop.rows(data::saida::table).front(), removed, [](tables::Row& row) {
                // Both fields are set because the screen takes a sale line's total from the table
                // and does not multiply it out.
                row.set(data::saida::quantidade, Decimal{5}).set(data::saida::total1, Decimal{50});
            });
        // The down key is used up by the notice, and enter dismisses it.
        cashier.press(forms::Key::down).expectMessage(notice).press(forms::Key::enter);
        EXPECT_EQ(cashier.rows().size(), removed ? 1U : 2U);
        // With the first line removed, 1 and 10 remain; with it changed, 5 + 1 = 6 and 50 + 10 =
        // 60.
        cashier.expectValue("Quantidade Geral", removed ? "1,000" : "6,000");
        cashier.expectValue("Total  Geral", removed ? "10,00" : "60,00");
    }
}

TEST_F(ItemsViewTest, APurchaseTotalsTheExactUnitCosts) {
    // The lines come to 0.999999 and 1.000002, together 2.000001, shown as 2,00. The line of
    // supplier 00002 is left out.
    shop.add(data::entra::table,
             "n_fiscal|cod_fornec|codigo|desc|quant_e|unitario\n"
             "123456|00001|1001|CAFE|3|0.333333\n"
             "123456|00001|1002|ACUCAR|3|0.333334\n"
             "123456|00002|1003|SAL|1|5");
    cashier.start([this] { showEntryItems(station, "123456/1", "00001"); }).expectScreen("itement");
    EXPECT_EQ(cashier.rows().size(), 2U);
    cashier.expectValue("Total de Compra", "2,00").expectValue("Quantidade Geral", "6,000");
}

}  // namespace
}  // namespace orvak::finance
