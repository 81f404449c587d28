/*
 * Compares the printed report with a stored file, and checks what building it leaves in the
 * tables, what the options select and how the screen runs. The fixture ties the tables together by
 * number: `lote` 000007 leads to note 0000071, whose items give 6 pieces, while 000008 has no
 * note. Two further notes carry old counts, to show which headers are recounted.
 */
#include "reports/sold_and_invoiced.h"

#include <fstream>
#include <sstream>

#include "data/tables/cliente.h"
#include "data/tables/envio.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "data/tables/venda.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Production order 000321 with an executed and invoiced customer order, one not executed, and a pending one.
class SoldAndInvoiced : public support::ShopTest {
protected:
    SoldAndInvoiced() {
        shop.add(data::cliente::table, "codigo|nm_cli\n0300001|ANA MARIA DOS SANTOS\n0300002|BETO BATISTA");
        shop.add(data::venda::table, "numero|nome\n011|REPRESENTANTE UM\n012|REPRESENTANTE DOIS");
        shop.empty(data::envio::table);
        shop.add(data::envio::table,
                 "lote|ordem|ref|cor|cliente|vendedor|transp|data|datae|qtdet|prazo\n"
                 "000007|000321|00001||0300001|011|005|20260305|20260320|5|10\n"
                 "000008|000321|00001|01|0300002|012|006|20260306|20260321|3|10\n"
                 "000007|000321|00002|01|0300001|011|005|20260305|20260320|2|20\n"
                 "P00009|000321|00001|01|0300002|012|006|20260306|20260321|3|10");
        // The counts 77 and 99 are stale: 0000999 has one item, dated 20250101, and 0000998 has
        // none, so a recount would make both 0.
        shop.add(data::notasaid::table,
                 "nota|tot_dolar|total|transp|data|nf_fiscal|vendedor|baixaf|totalpc|totalpd\n"
                 "0000071|100|90||20260308|0000123|011||0|0\n"
                 "0000999|0|1||20260101||011||77|5\n"
                 "0000998|0|1||20260101||011||99|5");
        shop.add(data::saida::table,
                 "nota|tipo_c_d|quantidade|datal\n0000071|C|7|20260306\n0000071|D|1|20260307\n0000999|C|5|20250101");
    }

    SoldInvoicedFilters production{.order = "000321"};

    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        // Binary mode keeps the line ends as they stand in the file; the text is then converted
        // from Windows-1252 to compare with the program's own.
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

// The expected file was laid out by hand from the order lines: never overwrite it with the program's output.
TEST_F(SoldAndInvoiced, ListsTheOrdersByteForByteAndRecountsThePiecesOfEveryNote) {
    {
        // The lock lasts until the end of the block, so the report meets a header it cannot update
        // and must still finish.
        const tables::LockedRow held = shop.hold(data::notasaid::table, data::notasaid::byNota, "0000998");
        EXPECT_EQ(soldAndInvoicedText(station, production), expected("sold_and_invoiced.txt"));
    }
    // The old note, whose items are outside the window, counts none; the one held elsewhere keeps its counts.
    EXPECT_EQ(shop.column(data::notasaid::table, data::notasaid::totalpc), (std::vector<Decimal>{6, 0, 99}));
    EXPECT_EQ(shop.column(data::notasaid::table, data::notasaid::totalpd), (std::vector<Decimal>{0, 0, 5}));
    // The blank colour of the first line becomes "SO", and the values below are 5 times 10, 3
    // times 10 and 2 times 20. The "P00009" line is passed over, so its value stays 0.
    EXPECT_EQ(shop.column(data::envio::table, data::envio::cor), (std::vector<std::string>{"SO", "01", "01", "01"}));
    EXPECT_EQ(shop.column(data::envio::table, data::envio::total), (std::vector<Decimal>{50, 30, 40, 0}));
}

TEST_F(SoldAndInvoiced, TheOptionsChooseTheOrders) {
    production.onlyInvoiced = "S";
    // BETO's order has no note, so it drops out here and shows again under the opposite option.
    EXPECT_THAT(soldAndInvoicedText(station, production), Not(HasSubstr("BETO")));
    production.onlyInvoiced = "N";
    production.onlyNotInvoiced = "S";
    EXPECT_THAT(soldAndInvoicedText(station, production), HasSubstr("BETO"));
    // Blank orders and empty dates select nothing here, so the row counter keeps its starting 60
    // and the closing lines fall on rows 61 and 63.
    const std::vector<std::string> lines = splitLines(soldAndInvoicedText(station, {}));
    ASSERT_GT(lines.size(), 63U);
    EXPECT_TRUE(lines[61].starts_with("          **** Total de Pecas"));
    EXPECT_EQ(lines[63], "Representantes:");
}

TEST_F(SoldAndInvoiced, LeavingTheLastFieldMakesThePdfAndAsksToPrint) {
    cashier.start([&] { showSoldAndInvoiced(station); }).expectScreen("tvend").enter().enter().enter("000321");
    // Six fields remain, from the last order on; leaving the sixth starts the report.
    cashier.enter().enter().enter().enter().enter().enter().expectMessage("Tecle enter para nova venda");
    cashier.expectMessage("Confirma Impressao").answer(forms::Answer::no).expectFinished();
    EXPECT_EQ(shop.shell.documents, std::vector<os::Path>{station.folders().company / "totalv.pdf"});
}

}  // namespace
}  // namespace orvak::reports
