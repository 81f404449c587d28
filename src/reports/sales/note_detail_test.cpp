/*
 * Checks the note detail report twice over the same small shop: noteDetail is called directly for
 * its rows and totals, then the screen is driven by keys to see how an order number changes the
 * period. Both tests rest on the rows the fixture adds, so a changed amount or date there moves
 * the expected figures.
 */
#include "reports/sales/note_detail.h"

#include "data/tables/cliente.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

class NoteDetailReport : public support::ShopTest {
protected:
    NoteDetailReport() {
        // Sale 0000009 lies outside the first test's period and gives the second test a day of its
        // own to move to.
        shop.empty(data::notasaid::table);
        shop.add(data::notasaid::table,
                 "nota|cliente|data|emp|desconto\n"
                 "0000002|0000001|20260303|00|5\n"
                 "0000001|0000002|20260303|01|1.50\n"
                 "0000003|0000001|20260304|00|2\n"
                 "0000009|0000001|20260320|00|0");
        shop.empty(data::saida::table);
        // The item of customer 0000009 bears the number of a sale of customer 0000001, so its 99
        // must stay out of that sale's total.
        shop.add(data::saida::table,
                 "nota|cliente|tipo_c_d|codigo|quantidade|custoc|total1\n"
                 "0000002|0000001|C|1002|2|10|50\n"
                 "0000002|0000001|C|1001|1|-3|20.005\n"
                 "0000002|0000009|C|1001|1|1|99\n"
                 "0000001|0000002|C|9999|3|0|30\n"
                 "0000003|0000001|D|1001|1|10|20");
        shop.empty(data::estoque::table);
        // Product 9999 has a name under branch 01 alone, and its line is expected without a
        // description.
        shop.add(data::estoque::table, "emp|codigo|desc|emb\n00|1001|CAMISA|UN\n00|1002|BERMUDA|PC\n01|9999|OUTRA|CX");
        shop.add(data::cliente::table, "codigo|nm_cli\n0000001|ZULEIDE\n0000002|ANTONIO");
    }
};

TEST_F(NoteDetailReport, EachSaleWithItsSoldItemsAndTotals) {
    const NoteDetail detail = noteDetail(station, Date(2026, 3, 1), Date(2026, 3, 9), "");
    std::vector<std::string> lines;
    for (const WorkTable::Row& line : detail.table.rows()) {
        using namespace detailLine;
        lines.push_back(std::get<std::string>(line[pedido]) + " " + std::get<std::string>(line[codigo]) + " " +
                        std::get<std::string>(line[desc]) + " " + std::get<Decimal>(line[compra]).toString() + " " +
                        std::get<Decimal>(line[totalg]).toString() + " " + std::get<Decimal>(line[comprag]).toString());
    }
    // The cost of -3 shows as 0 on its line but still counts in the sale: 2 x 10 - 3 = 17. The
    // line rounds 50 + 20.005 to 70.01, while detail.value keeps the third decimal: 30 + 70.005 =
    // 100.005.
    EXPECT_EQ(lines, (std::vector<std::string>{"0000001 9999  0 30 0", "0000002 1001 CAMISA 0 70.01 17",
                                               "0000002 1002 BERMUDA 20 70.01 17"}));
    EXPECT_EQ(detail.value, "100.005"_d);
    EXPECT_EQ(detail.cost, 17);
    EXPECT_EQ(detail.discount, "8.5"_d);  // the sale with only a return too
    EXPECT_EQ(detail.withItems, 3);
    EXPECT_EQ(detail.walked, 3);
}

TEST_F(NoteDetailReport, AnOrderNumberMovesThePeriodToItsDay) {
    cashier.start([&] { showNoteDetail(station); }).expectScreen("fff").enter().enter().enter("0000009");
    cashier.expectText("Detalhamento de Notas").expectText("De 20/03/2026 a 20/03/2026").press(forms::Key::escape);
    cashier.expectValue("Pedido", "0000009").expectValue("Dt. Inicial", "10/03/2026");
    cashier.press(forms::Key::up).press(forms::Key::up).enter("03032026").enter("03032026");
    // The seven digits are cleared first, because an order number left in the field would move the
    // typed period back to 20 March.
    cashier.press(forms::Key::end).press(forms::Key::backspace, 7).enter();
    cashier.expectText("BERMUDA").screenshot("/tmp/fff.png").press(forms::Key::escape).press(forms::Key::escape);
    cashier.expectFinished();
}

}  // namespace
}  // namespace orvak::reports
