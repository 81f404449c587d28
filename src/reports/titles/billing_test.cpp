/*
 * Checks both billing queries and their screens against a small set of titles, sale headers and
 * sale items. The fixture empties the tables that feed the totals before adding its own rows, so
 * each expected figure can be worked out by hand from the seeds. The query tests start from the
 * same March filters and narrow them step by step, while the last test types the filters in
 * through the cashier. Rows are compared as short texts that join number, name, seller, pieces and
 * ICMS.
 */
#include "reports/titles/billing.h"

#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

class Billing : public support::ShopTest {
protected:
    Billing() {
        shop.empty(data::receber::table);
        // The last two rows must stay out of the results: one belongs to the cash, the other to
        // branch 01. The title 0000201/1 has no sale header, so its seller, pieces and ICMS come
        // out empty or zero.
        shop.add(data::receber::table,
                 "codigo|nm_cli|numero|pedido|valor|dt_emissao|dt_venc|tipo|emp|romaneio\n"
                 "0000001|ZULEIDE|0000101/1|0000101|60|20260302|20260402|U |00|\n"
                 "0000001|ZULEIDE|0000101/2|0000101|40|20260302|20260502|U |00|\n"
                 "0000000|CONSUMIDOR|0000102\\1|0000102|30|20260303|20260303|D |00|0000777\n"
                 "0000002|ANTONIO|0000201/1||15.55|20260303|20260303|CH|00|\n"
                 "CAIXA  |CAIXA|0000301/1||99|20260303|20260303|D |00|\n"
                 "0000002|ANTONIO|0000401/1||1000|20260303|20260303|D |01|");
        shop.add(data::cliente::table, "codigo|nm_cli\n0000001|ZULEIDE DE OLIVEIRA\n0000002|ANTONIO CARLOS");
        shop.empty(data::notasaid::table);
        // 0000103 is the pending sale, 0000104 has the header type C, and 0000105 falls after the
        // emission range used by the tests. Only 0000102 has different values in data and datal,
        // which the last check on sale headers relies on.
        shop.add(data::notasaid::table,
                 "nota|cliente|nome|vendedor|data|datal|emp|tipo|tipo1|basecal|icm|total|valor1|valor2|valor12\n"
                 "0000101|0000001|ZUL|001|20260302|20260302|00|A|U|100|17|100|60|40|\n"
                 "0000102|0000000|MARIA DA PRAIA|002|20260303|20260305|00|A|D|30|12|30|30||\n"
                 "0000103|0000002||002|20260303|20260303|00|A|P|0|0|25|20||5\n"
                 "0000104|0000002||002|20260303|20260303|00|C|D|0|0|70|70||\n"
                 "0000105|0000002||002|20260310|20260310|00|A|D|0|0|5|5||");
        shop.empty(data::saida::table);
        // Sale 0000101 has 3 + 2.5 = 5.5 pieces sold on its C rows and 1 returned on its D row.
        shop.add(data::saida::table,
                 "nota|cliente|tipo_c_d|codigo|quantidade\n"
                 "0000101|0000001|D|1001|1\n"
                 "0000101|0000001|C|1001|3\n"
                 "0000101|0000001|C|1002|2.5\n"
                 "0000102|0000000|C|1001|1");
    }

    // Only the emission range is narrowed. Due dates keep the default year on either side of the
    // day, wide enough for all the seeded titles.
    BillingFilters march() {
        BillingFilters filters = billingDefaults(station.day());
        filters.issued = {Date(2026, 3, 1), Date(2026, 3, 9)};
        return filters;
    }

    static std::vector<std::string> shown(const WorkTable& table) {
        std::vector<std::string> lines;
        for (const WorkTable::Row& line : table.rows()) {
            using namespace billedLine;
            lines.push_back(trim(std::get<std::string>(line[numero])) + "|" + std::get<std::string>(line[nm_cli]) +
                            "|" + std::get<std::string>(line[vend]) + "|" + std::get<Decimal>(line[rtsai]).toString() +
                            "-" + std::get<Decimal>(line[rtsai1]).toString() + "|" +
                            std::get<Decimal>(line[nicms]).toString());
        }
        return lines;
    }
};

TEST_F(Billing, TheInstalmentsCarryTheirSalesSellerIcmsAndFirstPieces) {
    BillingFilters filters = march();
    // The qualifier is needed: inside the test, a plain Billing names the fixture class and not
    // the result struct.
    const reports::Billing billed = billedInstalments(station, filters);
    EXPECT_EQ(shown(billed.table),
              (std::vector<std::string>{"0000201/1|ANTONIO CARLOS||0-0|0", "0000102\\1|MARIA DA PRAIA|002|1-0|3.6",
                                        "0000101/1|ZULEIDE DE OLIVEIRA|001|5.5-1|17",
                                        "0000101/2|ZULEIDE DE OLIVEIRA|001|0-0|17"}));
    // 60 + 40 + 30 + 15.55, without the 99 of the cash and the 1000 of the other branch.
    EXPECT_EQ(billed.total, "145.55"_d);
    EXPECT_EQ(billed.pieces, "5.5"_d);  // the sold run, then the returns
    // ICMS is counted on each instalment, unlike the pieces: 17 twice for 0000101, plus 12% of 30
    // = 3.6 for 0000102.
    EXPECT_EQ(billed.icms, "37.6"_d);
    // 100 + 30 + 70. Sale 0000104 counts here although it has no title in the list and its header
    // type is C.
    EXPECT_EQ(billed.invoiced, 200);  // of every sale of the emission range but the pending one
    // The pending sale's 20 in valor1 and 5 in valor12.
    EXPECT_EQ(billed.pending, 25);

    filters.romaneio = "0000777";
    filters.type = "D";
    const reports::Billing ofList = billedInstalments(station, filters);
    EXPECT_EQ(ofList.table.size(), 1U);
    EXPECT_EQ(ofList.invoiced, 200);
    filters = march();
    filters.customer = "0000002";
    EXPECT_EQ(shown(billedInstalments(station, filters).table).size(), 1U);
}

TEST_F(Billing, TheTotalBilledListsTheSaleHeadersButThoseOfTypeC) {
    BillingFilters filters = march();
    const reports::Billing billed = billedSales(station, filters);
    EXPECT_EQ(shown(billed.table),
              (std::vector<std::string>{"0000103|ANTONIO CARLOS|002|0-0|0", "0000102|CONSUMIDOR FINAL|002|1-0|3.6",
                                        "0000101|ZULEIDE DE OLIVEIRA|001|5.5-1|17"}));
    // 100 + 30 + 25: the pending sale is listed and counted, the one of type C is not.
    EXPECT_EQ(billed.total, 155);
    EXPECT_EQ(billed.pending, 25);
    // For sale headers this filter matches the sale number; for instalments it matched the
    // romaneio stored on the title.
    filters.romaneio = "0000102";
    EXPECT_EQ(billedSales(station, filters).table.size(), 1U);
    filters.romaneio.clear();
    filters.customer = "0000000";
    filters.issued = {Date(2026, 3, 3), Date(2026, 3, 4)};  // closed on the 5th: out when a customer is given
    EXPECT_EQ(billedSales(station, filters).table.size(), 0U);
}

TEST_F(Billing, TheScreensRunFromTheTypeField) {
    cashier.start([&] { showBilledInstalments(station); }).expectScreen("ved_mes").enter().enter().enter("01032026");
    cashier.enter("09032026").enter("X").expectMessage("Favor Digitar <S> ou <N>").press(forms::Key::backspace);
    cashier.enter("S").enter().enter("0000777").enter().expectText("MARIA DA PRAIA").expectText("Faturado no período");
    // The first escape closes the preview and returns to the rearmed form, with the romaneio kept
    // and the emission date back at the station's day. The second escape leaves the screen.
    cashier.screenshot("/tmp/ved_mes.png").press(forms::Key::escape).expectValue("Romaneio", "0000777");
    cashier.expectValue("Emissão Inicial", "10/03/2026").press(forms::Key::escape).expectFinished();

    cashier.start([&] { showBilledSales(station); }).expectScreen("vedmes1").enter("01032026").enter("09032026");
    cashier.enter().enter().enter().expectText("Total Faturado no Período").press(forms::Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::reports
