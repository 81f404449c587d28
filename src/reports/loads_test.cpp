/*
 * Checks the load reports at two levels: the collected lines directly, and the screens through a
 * simulated operator. The fixture's few sales are built so that order, returns, a cancelled sale
 * and an unknown product each show in the expected lines. Tests narrow the shared period and load
 * in `week` before collecting; the screen tests type their own filters instead.
 */
#include "reports/loads.h"

#include "data/tables/cliente.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

/// Four sales of two customers, two of them on load 12.
class Loads : public support::ShopTest {
protected:
    Loads() {
        // Emptied first so that the three products below are the only ones. Product 1003 belongs
        // to company 01 and so plays the unknown product, despite its weight of 9.
        shop.empty(data::estoque::table);
        shop.add(data::estoque::table,
                 "emp|codigo|desc|emb|peso\n00|1001|CAMISA|CX|0.25\n00|1002|BERMUDA|UN|0.5\n01|1003|OUTRA|PC|9");
        shop.add(data::cliente::table,
                 "codigo|nm_cli|uf_cli|cid_cli|bai_cli\n"
                 "0200001|ANA|SP|SANTOS|CENTRO\n"
                 "0200002|BETO|ES|VITORIA|PRAIA");
        // Sales 3, 1 and 5 share date and load and are recorded in that order, which shows that
        // equal keys keep it. Sale 2 has no load and is found only when the load filter is blank.
        shop.add(data::notasaid::table,
                 "nota|cliente|data|romaneio|cancelada\n"
                 "0000003|0200002|20260305|12|\n"
                 "0000001|0200001|20260305|12|SIM\n"
                 "0000002|0200002|20260304||\n"
                 "0000004|0200001|20260306|13|\n"
                 "0000005|0200001|20260305|12|");
        // Sale 1 has its codes recorded in descending order, to show the sort by code. Its "D" row
        // and the "V" row of sale 3 must not be listed, and sale 5 has nothing but a return.
        shop.add(data::saida::table,
                 "nota|cliente|tipo_c_d|codigo|quantidade|unitario|total1\n"
                 "0000001|0200001|C|1002|2|30|60\n"
                 "0000001|0200001|C|1001|4|10|40\n"
                 "0000001|0200001|D|1001|1|10|10\n"
                 "0000002|0200002|C|1001|1|11|11\n"
                 "0000003|0200002|C|1003|5|1|5\n"
                 "0000003|0200002|V|1001|7|1|7\n"
                 "0000004|0200001|C|1001|3|12|36\n"
                 "0000005|0200001|D|1001|3|12|36");
    }

    LoadFilters week{.first = Date{2026, 3, 1}, .last = Date{2026, 3, 7}};

    // Joins the chosen fields of each line with single blanks, numbers with three decimals. A
    // blank field still gets its separator, so the expected texts have two blanks in a row around
    // one missing text and three around two.
    static std::vector<std::string> lines(const WorkTable& table, const std::vector<std::size_t>& fields) {
        std::vector<std::string> shown;
        for (const WorkTable::Row& line : table.rows()) {
            std::string text;
            for (std::size_t field : fields) {
                if (!text.empty()) text += " ";
                if (const auto* number = std::get_if<Decimal>(&line[field])) {
                    text += number->toString(3);
                } else {
                    text += std::get<std::string>(line[field]);
                }
            }
            shown.push_back(text);
        }
        return shown;
    }
};

TEST_F(Loads, ListsEachSoldItemBySaleOrByDestination) {
    using namespace loadLine;
    week.load = "12";
    LoadItems load = loadItems(station, week);
    // In date and load order, each sale in code order; a cancelled sale counts; an unknown product has no weight.
    const std::vector<std::size_t> fields{sale, code, description, quantity, grossWeight, value, state};
    // Sale 3 comes before sale 1 because its header was recorded first. The weights of sale 1 are
    // 4 at 0.25 and 2 at 0.5, both 1.000.
    EXPECT_EQ(lines(load.lines, fields), (std::vector<std::string>{"0000003 1003  5.000 0.000 5.000 ES",
                                                                   "0000001 1001 CAMISA 4.000 1.000 40.000 SP",
                                                                   "0000001 1002 BERMUDA 2.000 1.000 60.000 SP"}));
    // The sale of returns alone lists nothing and counts.
    EXPECT_EQ(load.sales, 3);
    orderByDestination(load.lines);
    // ES sorts before SP, so the sale to VITORIA leads.
    EXPECT_EQ(lines(load.lines, {sale, city}).front(), "0000003 VITORIA");
    week.load.clear();
    EXPECT_EQ(loadItems(station, week).sales, 5);
}

TEST_F(Loads, TotalsEachProductWithItsFirstPrice) {
    using namespace loadProduct;
    const LoadItems load = loadProducts(station, week);
    // Product 1001 is met first in sale 2, on the earliest date, at 11; then 4 and 3 more are
    // added, giving 8.000 in quantity and 2.000 in weight.
    EXPECT_EQ(lines(load.lines, {code, unit, description, quantity, grossWeight, unitPrice}),
              (std::vector<std::string>{"1003   5.000 0.000 1.000", "1002 UN BERMUDA 2.000 1.000 30.000",
                                        "1001 CX CAMISA 8.000 2.000 11.000"}));
    EXPECT_EQ(load.sales, 5);
}

TEST_F(Loads, LeavingTheLoadRunsAndTheCountStartsAgainEachRun) {
    cashier.start([&] { showProductsPerLoad(station); }).expectScreen("ppc").enter("01032026").enter("07032026");
    // Going up from the load must return to the field before it without running the report; only
    // leaving forwards, as with Tab below, runs it.
    cashier.enter("ESPIRITO SANTO").type("12").press(forms::Key::up).expectFocus("Nome do estado destino");
    cashier.press(forms::Key::down).press(forms::Key::tab).expectText("BERMUDA").expectText("Pedidos");
    cashier.press(forms::Key::escape).expectScreen("ppc").expectValue("Romaneio", "12");
    // The typed first date has given way to the station's day, while the load typed before the run
    // is still there.
    cashier.expectValue("Dt. Inicial", "10/03/2026").press(forms::Key::escape).expectFinished();

    cashier.start([&] { showLoadList(station); }).enter("01032026").enter("07032026").enter().enter("N").enter();
    // This order of state, city and district occurs only in the destination's title, so finding it
    // proves that "N" chose the layout without values.
    cashier.expectText("ES VITORIA PRAIA").screenshot("/tmp/rrc1.png").press(forms::Key::escape);
    cashier.press(forms::Key::escape).expectFinished();
}

TEST_F(Loads, ALongLoadListFillsThreePages) {
    std::string items = "nota|cliente|tipo_c_d|codigo|quantidade|unitario|total1";
    // The codes run from 2000 to 2159, none of them among the products, so these lines have no
    // description. They all go to sale 4, the only one on 6 March.
    for (int item = 0; item < 160; ++item) items += format("\n0000004|0200001|C|{}|1|1|1", 2000 + item);
    shop.add(data::saida::table, items);
    cashier.start([&] { showSimpleLoadList(station); }).enter("06032026").enter("06032026").enter().enter();
    cashier.expectText("3 páginas").screenshot("/tmp/rrcc2.png");
}

}  // namespace
}  // namespace orvak::reports
