/*
 * Checks the stand-alone cutting sheet against a fixed page and against small orders, each built
 * to break one rule of sorting, listing or summing. The fixture stores order 000321 and a foreign
 * order in an emptied `ordpro`, and the tests add further orders under numbers of their own, so
 * they don't disturb the fixed page. The last test drives the screen itself through the cashier.
 */
#include "reports/standalone_order.h"

#include <fstream>
#include <sstream>

#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "data/tables/ordpro.h"
#include "platform/base/encoding.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using testing::HasSubstr;

/// Stand-alone cutting order 000321: one reference in two colours, from two customer orders.
class StandaloneOrder : public support::ShopTest {
protected:
    StandaloneOrder() {
        shop.add(data::familia::table,
                 "codigo|desc|dtexto\n00001|CAMISA POLO|"
                 "GOLA EM RIBANA, COSTURA DUPLA NOS OMBROS E BARRA COM DOIS PESPONTOS");
        shop.empty(data::ordpro::table);
        // Colour 01 comes from two customer orders, with the later number stored first, so the
        // page has to merge rows. Order 000999 must leave no trace on the sheet of 000321.
        shop.add(data::ordpro::table,
                 "lote|ordem|ref|cor|data|tam1|tam2|tam3|qtd1|qtd2|qtd3|qtd9\n"
                 "000008|000321|00001|01|20260306|P|||1|0|0|0\n"
                 "000007|000321|00001|01|20260305|P|M|G|2|3|0|0\n"
                 "000007|000321|00001|02|20260305|P|M|G|0|0|4|7\n"
                 "000009|000999|00002|01|20260305|P|M|G|5|5|5|0");
    }

    // The file is read as raw bytes and decoded from Windows-1252, so line ends count in the
    // comparison and accented or frame characters match the program's text.
    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

// The expected file was laid out by hand from the page of the order: never overwrite it with the program's output.
TEST_F(StandaloneOrder, PrintsAPageForEachReferenceByteForByte) {
    EXPECT_EQ(standaloneOrderText(station, "000321", ""), expected("standalone_order.txt"));
    EXPECT_THAT(standaloneOrderText(station, "000321", "00"),
                HasSubstr("| REF/MOD:00       M O D E L O :  CAMISA POLO"));
    // An empty order number selects no row, so not even a header is printed.
    EXPECT_EQ(standaloneOrderText(station, "", ""), "");
}

TEST_F(StandaloneOrder, ListsEachCustomerOrderOnceAndOrdersAModelCodesRowsByTheirReference) {
    // PED1 is contained in PED10 and ED1 in both, which a plain substring search for duplicates
    // would drop. In order 000401 the row of 00012 is stored before that of 00011, so stored order
    // can't pass for reference order.
    shop.add(data::ordpro::table,
             "lote|ordem|ref|cor|data|tam1|qtd1\n"
             "PED10|000400|00001|01|20260306|P|1\nPED1|000400|00001|02|20260306|P|2\n"
             "ED1|000400|00001|03|20260306|P|3\n"
             "A2|000401|00012|01|20260307|M|4\nA1|000401|00011|01|20260305|P|5");
    EXPECT_THAT(standaloneOrderText(station, "000400", ""), HasSubstr("| PED: PED10/PED1/ED1/  "))
        << "an order found inside another's number is an order of its own";

    const std::string byModel = standaloneOrderText(station, "000401", "0001");
    EXPECT_THAT(byModel, HasSubstr("| PED: A1/A2/  ")) << "00011 comes before 00012";
    EXPECT_THAT(byModel, HasSubstr("DATA:05/03/2026")) << "and gives the colour its fields";
    // Quantity 4 of 00012 and 5 of 00011 share colour 01 and become one line of 9.
    EXPECT_THAT(byModel, HasSubstr("| 01    |  9|"));
}

TEST_F(StandaloneOrder, TheListFollowsTheColoursOfEachReferenceAndKeepsOrdersThatHoldOneAnother) {
    // Reference 00002 has a model here because order 000402 is printed without a model code, where
    // a missing model brings up a message.
    shop.add(data::familia::table, "codigo|desc\n00002|BERMUDA\n00021|SAIA\n00022|SAIA LONGA");
    // D1 is stored first but has the highest colour, PED10 appears twice under 00001, and one row
    // has no customer order. Order 000403 sets reference order against colour order.
    shop.add(data::ordpro::table,
             "lote|ordem|ref|cor|data|tam1|qtd1\n"
             "D1|000402|00001|05|20260306|P|1\nPED10|000402|00001|01|20260306|P|1\n"
             "|000402|00001|02|20260306|P|1\nED1|000402|00001|03|20260306|P|1\n"
             "PED10|000402|00001|04|20260306|P|1\nPED10|000402|00002|01|20260306|P|1\n"
             "B|000403|00022|02|20260306|P|1\nA|000403|00021|03|20260306|P|1");
    const std::string sheet = standaloneOrderText(station, "000402", "");
    EXPECT_THAT(sheet, HasSubstr("| PED: PED10/ED1/D1/  ")) << "in colour order, blank orders left out";
    // The list begins with a blank, so 1 + 6 characters of "PED10/" + 51 blanks fill the 58
    // columns before ORDEM.
    EXPECT_THAT(sheet, HasSubstr("| PED: PED10/" + std::string(51, ' ') + "  ORDEM:"))
        << "each reference lists its own orders";
    EXPECT_THAT(standaloneOrderText(station, "000403", "0002"), HasSubstr("| PED: A/B/  "))
        << "under a model code, 00021 comes first whatever its colour";
}

TEST_F(StandaloneOrder, AnUnknownOrderIsToldAndTheScreenStays) {
    cashier.start([&] { showStandaloneOrder(station); }).expectScreen("rordav").enter("123").enter();
    cashier.expectMessage("Ordem de Corte nao cadastrada.").expectScreen("rordav").press(forms::Key::escape);
    cashier.expectFinished();
    cashier.start([&] { showStandaloneOrder(station); }).enter("000321").enter();
    // Declining to print doesn't stop the PDF: it has still been opened.
    cashier.expectMessage("Confirma Impressao").answer(forms::Answer::no).expectFinished();
    EXPECT_EQ(shop.shell.documents, std::vector<os::Path>{station.folders().company / "pedido.PDF"});
}

}  // namespace
}  // namespace orvak::reports
