/*
 * Runs the report on a small shop and checks its text, the figures it stores and the dialogue of
 * its screen. The detail layout is compared with a whole file, the totals layout by the parts that
 * carry its sums.
 */
#include "reports/orders_not_invoiced.h"

#include <fstream>
#include <sstream>

#include "data/tables/cliente.h"
#include "data/tables/envio.h"
#include "data/tables/receber.h"
#include "platform/base/encoding.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Four customer orders: one posted to receivables, two not, one out of the period.
class OrdersNotInvoiced : public support::ShopTest {
protected:
    // Order 000007 has 5 pieces by size but stores 4 and 40, which tells a kept figure from a new
    // one. Order 000009 has its second receivable posted but not its first, so it is still listed.
    // The piece of 000008 in size 12 has no cell, yet counts in the total.
    OrdersNotInvoiced() {
        shop.add(data::cliente::table, "codigo|nm_cli\n0300002|BETO BATISTA DE OLIVEIRA");
        shop.empty(data::envio::table);
        shop.add(data::envio::table,
                 "lote|ordem|ref|tipo|cor|cliente|vendedor|data|datae|prazo|tam1|tam12|qtd1|qtd2|qtd12|qtdet|total\n"
                 "000009|000321|00003|MEIA|03|9999999|002|20260307|20260322|5|P||2|0|0||\n"
                 "000007|000321|00001|CAMISA POLO|01|0300001|001|20260305|20260320|10|P||2|3|0|4|40\n"
                 "000008|000321|00001|CAMISA POLO|02|0300002|001|20260306|20260321|10|P|XG|4|0|1\n"
                 "000008|000321|00002|BERMUDA|01|0300002|001|20260306|20260321|20|38||1|0|0\n"
                 "000010|000321|00002|BERMUDA|01|0300002|001|20260501|20260521|20|38||1|0|0");
        shop.empty(data::receber::table);
        shop.add(data::receber::table, "numero|baixaf\n000007/01|S\n000009/01|N\n000009/02|S");
    }

    NotInvoicedFilters march{.first = Date{2026, 3, 1}, .last = Date{2026, 3, 31}, .totals = "N"};

    // Read as binary, so that the line ends stay as they are, then decoded from Windows-1252 to
    // compare with the text that the report returns.
    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

// The expected file was laid out by hand from the detail layout: never overwrite it with the program's output.
TEST_F(OrdersNotInvoiced, ListsEachLineOfTheOrdersNotPostedByteForByte) {
    EXPECT_EQ(ordersNotInvoicedText(station, march), expected("orders_not_invoiced.txt"));
}

TEST_F(OrdersNotInvoiced, TheTotalsStoreEachListedLineAndSumEveryOrderBySeller) {
    // A blank is not "N", so it takes the totals layout. Order 000008 has 5 pieces at 10 and 1 at
    // 20, which makes 70,00; the 10,00 of 000009 brings the total to 80,00.
    march.totals = "";
    const std::string text = ordersNotInvoicedText(station, march);
    EXPECT_THAT(text, HasSubstr("000321      6         70,00"));
    EXPECT_THAT(text, HasSubstr("Total Geral dos Pedidos:      80,00"));
    // The posted order is not listed, yet counts on its seller's line with the 4 pieces and 40,00 its line holds.
    EXPECT_THAT(text,
                HasSubstr("Total por vendedor\r\n 001          10        110,00\r\n 002           2         10,00"));
    // In table order: the posted 4 is kept, and the line dated in May stays at 0.
    EXPECT_EQ(shop.column(data::envio::table, data::envio::qtdet), (std::vector<Decimal>{2, 4, 5, 1, 0}));
    EXPECT_THAT(ordersNotInvoicedText(station, {.seller = "002", .first = march.first, .last = march.last}),
                Not(HasSubstr("CAMISA")));
}

TEST_F(OrdersNotInvoiced, AnUnknownSellerIsClearedAndTheReportRunsOnce) {
    cashier.start([&] { showOrdersNotInvoiced(station); }).expectScreen("pednfat").enter("9");
    cashier.expectMessage("Codigo do Vendedor Invalido").expectValue("Repr/Vend", "").enter("001");
    // The last Enter leaves the order number blank, which runs the report. Refusing to print still
    // leaves the one PDF.
    cashier.enter("01032026").enter("31032026").enter("N").enter();
    cashier.expectMessage("Confirma Impressao").answer(forms::Answer::no).expectFinished();
    EXPECT_EQ(shop.shell.documents, std::vector<os::Path>{station.folders().company / "PEDNFAT.PDF"});
    EXPECT_THAT(cashier.transcript(), testing::Contains("notice:  GERANDO  PEDNFAT.PDF "));
}

}  // namespace
}  // namespace orvak::reports
