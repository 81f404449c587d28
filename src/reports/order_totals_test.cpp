#include "reports/order_totals.h"

#include <fstream>
#include <sstream>

#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "platform/base/encoding.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using testing::HasSubstr;

/// Production order 000321: one reference in two colours, from two customer orders; and another order.
class OrderTotals : public support::ShopTest {
protected:
    OrderTotals() {
        shop.add(data::familia::table, "codigo|desc\n00001|CAMISA POLO");
        shop.empty(data::envio::table);
        shop.add(data::envio::table,
                 "lote|ordem|ref|cor|data|prazo|tam1|tam2|tam3|qtd1|qtd2|qtd3\n"
                 "000008|000321|00001|01|20260306|10|P|||1|0|0\n"
                 "000007|000321|00001|01|20260305|10|P|M|G|2|3|0\n"
                 "000007|000321|00001|02|20260305|10|P|M|G|0|0|4\n"
                 "000009|000999|00002|01|20260305|10|P|M|G|5|5|5");
    }

    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

// The expected file was written by hand from the block layout: never overwrite it with the program's output.
TEST_F(OrderTotals, PrintsABlockForEachReferenceByteForByte) {
    EXPECT_EQ(orderTotalsText(station, {.order = "000321"}), expected("order_totals.txt"));
    // A model code sums its references under the code, which no reference's description matches.
    const std::string byModel = orderTotalsText(station, {.order = "000321", .reference = "0000"});
    EXPECT_THAT(byModel, HasSubstr("| REF/MOD:0000       M O D E L O :  " + std::string(50, ' ')));
    EXPECT_THAT(byModel, HasSubstr("     Total ->    100,00"));
    EXPECT_EQ(orderTotalsText(station, {}), "");
    // The dates choose the references, and the block then sums all of their rows.
    EXPECT_THAT(orderTotalsText(station, {.order = "000321", .first = Date{2026, 3, 6}, .last = Date{2026, 3, 6}}),
                HasSubstr("     Total ->    100,00"));
}

TEST_F(OrderTotals, AnUnknownOrderIsToldAndAReversedPeriodCloses) {
    cashier.start([&] { showOrderTotals(station); }).expectScreen("totalv").enter("123").enter().enter();
    cashier.enter().expectMessage("Ordem de Corte nao cadastrada.").expectScreen("totalv");
    EXPECT_TRUE(shop.shell.documents.empty());
    cashier.press(forms::Key::escape).expectFinished();
    cashier.start([&] { showOrderTotals(station); }).enter("000321").enter("06032026").enter("05032026").enter();
    cashier.expectMessage("Data Invalida").expectFinished();
}

TEST_F(OrderTotals, TheReportGoesToThePdfAndThenToWordPadOrThePrinter) {
    cashier.start([&] { showOrderTotals(station); }).enter("000321").enter().enter().enter();
    cashier.expectMessage("Abrr no Wordpad ").answer(forms::Answer::no).expectMessage("Confirma Impressao");
    cashier.answer(forms::Answer::yes).expectFinished();
    EXPECT_EQ(shop.shell.documents, std::vector<os::Path>{station.folders().company / "TOTALV.PDF"});
    EXPECT_EQ(shop.shell.batches, std::vector<os::Path>{station.folders().company / "IMPRESSAO1.BAT"});

    // Where the batch is missing, the user is told so.
    ASSERT_TRUE(shop.files().remove(station.folders().company / "IMPRESSAO1.BAT"));
    cashier.start([&] { showOrderTotals(station); }).enter("000321").enter().enter().enter();
    cashier.expectMessage("Abrr no Wordpad ").answer(forms::Answer::no).expectMessage("Confirma Impressao");
    cashier.answer(forms::Answer::yes).expectMessageWith("IMPRESSAO1.BAT").expectFinished();
}

}  // namespace
}  // namespace orvak::reports
