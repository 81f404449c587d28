/*
 * Tests the netting of returns against sales, the filters, and the `forpro` screen with its two
 * outputs. Tests of the figures call `productsBySupplier` directly, mostly through `lines`, which
 * turns the table into short strings; the others type into the screen and look at the messages,
 * the focus and the file written. The item rows of the fixture are chosen so that each rule of
 * selection changes some expected figure.
 */
#include "reports/products_by_supplier.h"

#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/saida.h"
#include "platform/base/encoding.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using namespace supplierLine;

using testing::HasSubstr;
using testing::Not;

/// Three products of two suppliers and a week of item rows of several kinds.
class ProductsBySupplier : public support::ShopTest {
protected:
    ProductsBySupplier() {
        // The table is emptied first, so that the products are exactly those below.
        shop.empty(data::estoque::table);
        // 1004 belongs to company 01, so its sale must not show in a report of company 00.
        shop.add(data::estoque::table,
                 "emp|codigo|desc|codfor|subgrupo|compra|venda\n"
                 "00|1001|CAMISA POLO|01001|MALHA|20|35.5\n"
                 "00|1002|BERMUDA|01002|JEANS|30|59.9\n"
                 "00|1003|MEIA|01001|MALHA|2|5\n"
                 "01|1004|BONE DE OUTRA EMPRESA|01001|MALHA|1|2");
        // The first two rows are sales of 1001 in different companies, and both count. The last
        // one falls on 10 March, a day after the end of `week`.
        shop.add(data::saida::table,
                 "emp|nota|tipo_c_d|codigo|desc|quantidade|total1|datal\n"
                 "00|0000001|C|1001|POLO VENDIDA|6|60|20260302\n"
                 "01|0000002|C|1001|POLO VENDIDA|4|40|20260303\n"
                 "00|0000003|D|1001|POLO VENDIDA|3|30|20260304\n"
                 "00|0000004|D|1002|BERMUDA|1|59.9|20260304\n"
                 "00|ZERA|C|1003|MEIA|100|0|20260302\n"
                 "00|0000005|C|1003|MEIA|2|10|20260305\n"
                 "00|0000006|V|1003|MEIA|2|10|20260305\n"
                 "00|TRANS|C|1003|MEIA|5|25|20260305\n"
                 "00|0000007|C|1004|BONE|1|2|20260305\n"
                 "00|0000008|C|1001|FORA DO PERIODO|9|90|20260310");
    }

    ProductsBySupplierFilters week{.first = Date{2026, 3, 1}, .last = Date{2026, 3, 9}};

    /// Code, quantity and value of each line.
    std::vector<std::string> lines(const ProductsBySupplierFilters& filters) {
        std::vector<std::string> shown;
        const WorkTable table = productsBySupplier(station, filters);
        for (const WorkTable::Row& row : table.rows()) {
            // Quantities print as they are and values with two decimals, so 10 sold for 100 less 3
            // returned reads "7 100.00".
            shown.push_back(std::get<std::string>(row[code]) + " " + std::get<std::string>(row[description]) + " " +
                            std::get<Decimal>(row[quantity]).toString() + " " +
                            std::get<Decimal>(row[value]).toString(2) + " " + std::get<std::string>(row[supplierName]));
        }
        return shown;
    }
};

TEST_F(ProductsBySupplier, NetsTheReturnsAgainstTheSalesOfEachProduct) {
    // The return of 1002 finds no sale; a zeroing row is no sale, and a "V" row lowers the sale as a return does,
    // its value kept.
    EXPECT_EQ(lines(week), (std::vector<std::string>{"1001 CAMISA POLO 7 100.00 MALHARIA LITORAL LTDA",
                                                     "1003 MEIA 0 10.00 MALHARIA LITORAL LTDA"}));
    // The transfer adds 5 and 25.00 to 1003: 2 + 5 - 2 makes 5, and 10.00 + 25.00 makes 35.00.
    week.transfers = "S";
    EXPECT_EQ(lines(week).back(), "1003 MEIA 5 35.00 MALHARIA LITORAL LTDA");
}

TEST_F(ProductsBySupplier, FiltersBySupplierWithTheSoldDescriptionAndBySubgroup) {
    ProductsBySupplierFilters bySupplier = week;
    bySupplier.supplier = "01001";
    // With a supplier chosen the description comes from the item rows, "POLO VENDIDA", and not
    // from the product, "CAMISA POLO".
    EXPECT_EQ(lines(bySupplier).front(), "1001 POLO VENDIDA 7 100.00 MALHARIA LITORAL LTDA");
    ProductsBySupplierFilters bySubgroup = week;
    bySubgroup.subgroup = "JEANS";
    // The one JEANS product, 1002, has a return and no sale in the week, so no line is made.
    EXPECT_TRUE(lines(bySubgroup).empty());
    // One more day brings in the last sale of 1001: 6 + 4 + 9 sold less 3 returned is 16.
    week.last = Date{2026, 3, 10};
    week.subgroup = "MALHA";
    const WorkTable table = productsBySupplier(station, week);
    // 1001 and 1003; the subgroup of 1004 is MALHA as well, but it is another company's product.
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(std::get<std::string>(table.rows()[0][subgroup]), "MALHA");
    EXPECT_EQ(std::get<Decimal>(table.rows()[0][quantity]), 16);
}

TEST_F(ProductsBySupplier, RunsOnLeavingTheFinalDateAndStaysForAnother) {
    cashier.start([&] { showProductsBySupplier(station); }).expectScreen("forpro");
    // An unknown supplier holds the cursor in its field, so the digit must be erased before going
    // on.
    cashier.enter("01032026").enter("9").expectMessage("Fornecedor Invalido ");
    // The three plain Enters pass the blank supplier, the destination and the transfers, and "XX"
    // lands in the subgroup.
    cashier.press(forms::Key::backspace).enter().enter().enter().enter("XX").expectMessageWith("Grupo não cadastrado.");
    // Tab is enough to run the report, as the final date runs it on any key that leaves the field.
    cashier.press(forms::Key::backspace, 2).enter().expectFocus("Data Final").type("09032026").press(forms::Key::tab);
    cashier.expectText("CAMISA POLO").expectText("100,00").screenshot("/tmp/forpro.png").press(forms::Key::escape);
    // Back from the preview, both dates show the station's day again instead of the ones typed.
    cashier.expectScreen("forpro").expectValue("Data Final", "10/03/2026").expectValue("Data Inicial", "10/03/2026");
    cashier.press(forms::Key::escape).expectFinished();
}

TEST_F(ProductsBySupplier, EscClosesWithoutARunAndTheFileRoadGoesToWordPad) {
    // Esc is pressed in the supplier field, before the final date is reached, so nothing runs.
    cashier.start([&] { showProductsBySupplier(station); }).enter("01032026").press(forms::Key::escape);
    cashier.expectFinished();
    EXPECT_TRUE(shop.shell.programs.empty());

    // The answers are, in order: first date, supplier, "S" for the file, transfers and subgroup.
    cashier.start([&] { showProductsBySupplier(station); }).enter("01032026").enter("").enter("S").enter("").enter("");
    cashier.enter("09032026").expectScreen("forpro");
    EXPECT_EQ(shop.shell.commandLines(), std::vector<std::string>{"WORDPAD.EXE PRODUTO.TXT"});
    const std::string text = fromWindows1252(station.files().read(station.folders().company / "PRODUTO.TXT"));
    // The heading stands at the very start of the file, before the first line of the listing.
    EXPECT_TRUE(text.starts_with("SSSS\r\n"));
    EXPECT_THAT(text, HasSubstr("CAMISA POLO"));
    // BERMUDA was only returned in the period, so it is missing from the file too.
    EXPECT_THAT(text, Not(HasSubstr("BERMUDA")));
}

TEST_F(ProductsBySupplier, ASupplierCodeTakesLettersToo) {
    // A code with letters and a hyphen must be found, and its name shown beside the field.
    shop.add(data::forneced::table, "codigo|nm_for\nCX-01|CAIXA DA LOJA");
    cashier.start([&] { showProductsBySupplier(station); }).enter("01032026").enter("CX-01");
    cashier.expectFocus("Enviar Para Arquivo <S/N>").expectText("CAIXA DA LOJA").press(forms::Key::escape);
    cashier.expectFinished();
}

TEST_F(ProductsBySupplier, ABlankSupplierPassesDownwardsAndACodeOnlyByEnter) {
    cashier.start([&] { showProductsBySupplier(station); }).enter("01032026").expectFocus("Codigo Fornecedor");
    // None of these keys leaves the field, even while it is blank.
    for (forms::Key held : {forms::Key::up, forms::Key::pageUp, forms::Key::pageDown, forms::Key::home})
        cashier.press(held).expectFocus("Codigo Fornecedor");
    // Down passes because the supplier is blank; Up then returns to it for the second half of the
    // test.
    cashier.press(forms::Key::down).expectFocus("Enviar Para Arquivo <S/N>").press(forms::Key::up);
    // Once a code is typed, Down no longer leaves the field, and only the Enter below does.
    cashier.expectFocus("Codigo Fornecedor").type("01001").press(forms::Key::down).expectFocus("Codigo Fornecedor");
    cashier.press(forms::Key::enter).expectFocus("Enviar Para Arquivo <S/N>").press(forms::Key::escape);
    cashier.expectFinished();
}

TEST_F(ProductsBySupplier, TheFileRepeatsItsHeadingOnEveryPage) {
    std::string products = "emp|codigo|desc|codfor\n";
    std::string items = "emp|nota|tipo_c_d|codigo|quantidade|total1|datal\n";
    // Enough lines to fill at least three pages, which the count further down confirms.
    constexpr int many = 150;
    // Each product needs a sale of its own, as a product without one takes no line.
    for (int code = 5000; code < 5000 + many; ++code) {
        products += "00|" + std::to_string(code) + "|PRODUTO " + std::to_string(code) + "|01001\n";
        items += "00|0000009|C|" + std::to_string(code) + "|1|10|20260305\n";
    }
    shop.add(data::estoque::table, products);
    shop.add(data::saida::table, items);
    cashier.start([&] { showProductsBySupplier(station); }).enter("01032026").enter("").enter("S").enter("").enter("");
    cashier.enter("09032026").press(forms::Key::escape).expectFinished();
    const std::string text = fromWindows1252(station.files().read(station.folders().company / "PRODUTO.TXT"));
    // A form feed stands between pages, so two of them make three pages.
    const auto pages = std::ranges::count(text, '\f') + 1;
    EXPECT_GE(pages, 3);
    std::size_t headings = 0;
    // Goes on from one character after the last match, so that no heading is counted twice.
    for (std::size_t at = text.find("SSSS\r\n"); at != std::string::npos; at = text.find("SSSS\r\n", at + 1)) {
        ++headings;
        EXPECT_TRUE(at == 0 || text[at - 1] == '\f') << "a page begins with the heading";
    }
    // Together with the check of positions in the loop, this proves one heading to a page.
    EXPECT_EQ(headings, static_cast<std::size_t>(pages));
    // 5149 is the last code made, so its presence shows that the listing wasn't cut short.
    EXPECT_THAT(text, HasSubstr("PRODUTO 5149"));
}

}  // namespace
}  // namespace orvak::reports
