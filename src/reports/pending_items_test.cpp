/*
 * Checks which sale items count as pending, how the quantity and the value are kept, and how the
 * screen behaves after a run with data and after one without.
 */
#include "reports/pending_items.h"

#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using namespace pendingLine;

class PendingItems : public support::ShopTest {
protected:
    // Product 1001 gets 2 and 0.5 from the sales of two companies, and its returned piece is
    // passed over. Product 1003 belongs to company 01 and is left out. Sale 0000003 is not
    // pending, so its 9 pieces do not reach product 1002, which keeps the 1 of sale 0000002.
    PendingItems() {
        shop.empty(data::estoque::table);
        shop.add(data::estoque::table,
                 "emp|codigo|desc|grupo|compra\n"
                 "00|1001|CAMISA POLO MANGA CURTA LISTRADA AZUL|MALHA|20\n"
                 "00|1002|BERMUDA|JEANS|30\n"
                 "01|1003|MEIA DE OUTRA EMPRESA|MALHA|2");
        shop.add(data::notasaid::table, "emp|nota|tipo1\n00|0000001|P\n01|0000002|P\n00|0000003|D");
        shop.add(data::saida::table,
                 "emp|nota|tipo_c_d|codigo|quantidade\n"
                 "00|0000001|C|1001|2\n"
                 "00|0000001|D|1001|1\n"
                 "01|0000002|*|1001|0.5\n"
                 "01|0000002|E|1002|1\n"
                 "01|0000002|C|1003|7\n"
                 "00|0000003|C|1002|9");
    }

    // Turns each row into one string of group, code, description, quantity and total, so that a
    // test can compare content and order at once.
    std::vector<std::string> lines(const std::string& group) {
        std::vector<std::string> shown;
        const WorkTable table = pendingItems(station, group);
        for (const WorkTable::Row& row : table.rows()) {
            shown.push_back(std::get<std::string>(row[pendingLine::group]) + " " + std::get<std::string>(row[code]) +
                            " " + std::get<std::string>(row[description]) + " " +
                            std::get<Decimal>(row[quantity]).toString() + " " +
                            std::get<Decimal>(row[total]).toString(2));
        }
        return shown;
    }
};

TEST_F(PendingItems, SumsThePendingSalesOfEveryCompanyByGroup) {
    // 2.5 pieces are kept as 3, while their value is that of 2.5; descriptions are cut to 31 characters.
    EXPECT_EQ(lines(""), (std::vector<std::string>{"JEANS 1002 BERMUDA 1 30.00",
                                                   "MALHA 1001 CAMISA POLO MANGA CURTA LISTRAD 3 50.00"}));
    EXPECT_EQ(lines("MALHA").size(), 1U);
}

TEST_F(PendingItems, EnterRunsAndAnEmptyResultClosesTheScreen) {
    cashier.start([&] { showPendingItems(station); }).expectScreen("pengrup").enter("");
    cashier.expectText("CAMISA POLO").expectText("50,00").press(forms::Key::escape);
    // Leaving the preview brings the screen back with the group cleared. A group that no product
    // has gives an empty table, which shows the message and ends the screen.
    cashier.expectScreen("pengrup").expectValue("Grupo Inicial", "").enter("NENHUM");
    cashier.expectMessage("Nao Existe Dados para Relatorio").expectFinished();
}

}  // namespace
}  // namespace orvak::reports
