/*
 * Runs the subgroup listing from the screen to the files and programs it opens, and compares the
 * text with a fixed file. The fixture holds 49 products that belong, just enough to spill over a
 * page of 47, and three that each fail one condition. The other tests cover a computer without
 * WordPad and the two cases that end in a message.
 */
#include "reports/stock_by_subgroup.h"

#include <fstream>
#include <sstream>

#include "data/tables/empresa.h"
#include "data/tables/estoque.h"
#include "data/tables/subgrupo.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

/// 48 products of the subgroup registered in March, one changed then, and three that do not belong.
class StockBySubgroup : public support::ShopTest {
protected:
    StockBySubgroup() {
        station.change(data::empresa::table, [](tables::Row& company) {
            company.set(data::empresa::cgc, "11.222.333/0001-81").set(data::empresa::inscricao, "123456789");
        });
        shop.add(data::subgrupo::table, "numero|desc\n10|CAMISARIA\n100|OUTRA");
        shop.empty(data::estoque::table);
        std::string products = "emp|codigo|desc|subgrupo|compra|venda|data|dt_alt";
        for (int item = 1; item <= 48; ++item) {
            // The description has 43 characters, one more than the listing keeps, so "LONGA" must
            // come out as "LONG".
            products +=
                format("\n00|L{:03}|ARTIGO {:03} COM UMA DESCRICAO BEM MAIS LONGA|10|1.5|3.25|20260305|", item, item);
        }
        // Only the date of change lies in March, which tests the second half of the period
        // condition.
        products += "\n00|X1|ALTERADO NO PERIODO|10|1234.5|0|20250101|20260306";
        // X2 has both dates outside the period, X3 belongs to another company, and the subgroup of
        // X4 begins with 10 without being 10.
        products += "\n00|X2|ANTIGO|10|1|1|20250101|20250102";
        products += "\n01|X3|DE OUTRA EMPRESA|10|1|1|20260305|";
        products += "\n00|X4|DE OUTRO SUBGRUPO|100|1|1|20260305|";
        shop.add(data::estoque::table, products);
    }

    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

// The expected file was laid out by hand from the listing's lines: never overwrite it with the program's output.
TEST_F(StockBySubgroup, ListsFortySevenProductsAPageByteForByte) {
    // Subgroup 9 doesn't exist: the message holds the user in the field, where the 9 is deleted
    // before 10 is typed.
    cashier.start([&] { showStockBySubgroup(station); }).expectScreen("relgrupo").enter("9");
    cashier.expectMessageWith("SubGrupo não cadastrado?").press(forms::Key::backspace).enter("10");
    cashier.expectValue("SubGrupo :", "10").enter("01032026").enter("09032026").click("Gerar Relatório");
    cashier.expectFinished();
    const os::Path text = station.folders().company / "inventa.txt";
    EXPECT_EQ(fromWindows1252(station.files().read(text)), expected("stock_by_subgroup.txt"));
    // The PDF opens as a document, while the text file goes to WordPad by command line, under the
    // name given for it.
    EXPECT_EQ(shop.shell.documents, std::vector<os::Path>{station.folders().company / "inventa.pdf"});
    EXPECT_EQ(shop.shell.commandLines(), std::vector<std::string>{"WORDPAD.EXE inventa.TXT"});
}

TEST_F(StockBySubgroup, WithoutWordPadTheListOpensInTheUsersOwnProgram) {
    shop.shell.absent = {"WORDPAD.EXE"};
    cashier.start([&] { showStockBySubgroup(station); }).enter("10").enter("01032026").enter("09032026");
    cashier.click("Gerar Relatório").expectFinished();
    const os::Path company = station.folders().company;
    // The order matters: the PDF first, then the text file that WordPad would have opened.
    EXPECT_EQ(shop.shell.documents, (std::vector<os::Path>{company / "inventa.pdf", company / "inventa.txt"}));
}

TEST_F(StockBySubgroup, AReversedPeriodOrNothingToListClosesTheScreen) {
    cashier.start([&] { showStockBySubgroup(station); }).enter("10").enter("09032026").enter("01032026");
    cashier.click("Gerar Relatório").expectMessage("Data Invalida").expectFinished();
    // No product of the fixture has a blank subgroup, so the valid blank choice finds nothing.
    cashier.start([&] { showStockBySubgroup(station); }).enter("").enter("01032026").enter("09032026");
    cashier.click("Gerar Relatório").expectMessage("arquivo vazio").expectFinished();
    EXPECT_TRUE(shop.shell.documents.empty());
    const SubgroupFilters march{.subgroup = "10", .first = Date{2026, 3, 1}, .last = Date{2026, 3, 9}};
    // The 48 registered in March and X1, which was changed then.
    EXPECT_EQ(stockBySubgroup(station, march).size(), 49U);
}

}  // namespace
}  // namespace orvak::reports
