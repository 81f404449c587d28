/*
 * Checks the items sold from two sides: some tests call `itemsSold` with filters and compare its
 * lines and totals, others type through the screen as a cashier and look at the spreadsheet or the
 * preview. All share the fixture's small shop, built anew for each test, and its filters for
 * March. The rows are chosen so that each rule of the sums changes a figure; altering one row
 * usually moves the expected values of several tests.
 */
#include "reports/items_sold.h"

#include <array>

#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "support/basics/spreadsheet.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using namespace soldLine;

/// Five products, sold and taken back in March by two sellers, with the sales kept pending and the special notes.
class ItemsSoldReport : public support::ShopTest {
protected:
    ItemsSoldReport() {
        shop.empty(data::estoque::table);
        // 1003 and 1004 have stock but no net sales, so they can appear only as unsold stock. 1006
        // has stock too, but belongs to company 01 and must stay out.
        shop.add(data::estoque::table,
                 "emp|codigo|codexp|desc|grupo|subgrupo|quant|venda\n"
                 "00|1001|A|CAMISA|MALHA|10|5|35\n"
                 "00|1002|B|BERMUDA|JEANS|1|0|60\n"
                 "00|1003|C|MEIA|MALHA|10|8|5\n"
                 "00|1004|D|BONE|MALHA|10|2|20\n"
                 "00|1005|E|LINHA|AVIAMENTO|10|0|1\n"
                 "01|1006|F|DE OUTRA EMPRESA|MALHA|10|9|1");
        // Beside plain sales (C) and returns (D) stand rows that must not count: the kinds * and
        // E, the note TRANS and a sale on 1 April. The pending sale, P, counts only when consigned
        // sales are included.
        shop.add(data::saida::table,
                 "nota|tipo_c_d|codigo|quantidade|unitario|total1|custoc|vendedor|situacao|desconto|datal\n"
                 "0000001|C|1001|10|10|100|6|001||-4|20260302\n"
                 "0000002|C|1001|2|10|20|6|000|P|0|20260302\n"
                 "0000003|D|1001|3|10|30|6|000||0|20260303\n"
                 "0000001|*|1001|9|10|90|6|001||0|20260302\n"
                 "TRANS|C|1001|9|10|90|6|001||0|20260302\n"
                 "0000004|C|1005|0.4|1|0.4|0.5|001||0|20260304\n"
                 "0000004|C|1005|0.4|1|0.4|0.5|001||0|20260304\n"
                 "0000004|C|1005|0.4|1|0.4|0.5|001||0|20260304\n"
                 "0000005|D|1002|3|30|90|6|001||0|20260305\n"
                 "0000006|C|1004|10|5|50|2|001||0|20260306\n"
                 "0000007|D|1004|10|5|50|2|001||0|20260306\n"
                 "0000008|E|1003|1|5|5|2|001||0|20260306\n"
                 "0000009|C|1003|1|5|5|2|001||0|20260401");
        // The discounts of 5 and 7 differ so that a total shows which notes went in: 5 without the
        // pending one, 12 with both.
        shop.add(data::notasaid::table, "nota|data|desconto|tipo1\n0000001|20260302|5|\n0000002|20260302|7|P");
    }

    ItemsSoldFilters march{.first = Date{2026, 3, 1}, .last = Date{2026, 3, 31}};

    // `std::get` throws if the field holds another type, so these helpers also check the types of
    // the work table's fields.
    static std::string text(const WorkTable::Row& line, std::size_t field) {
        return std::get<std::string>(line[field]);
    }
    static std::string number(const WorkTable::Row& line, std::size_t field) {
        return std::get<Decimal>(line[field]).toString(2);
    }

    /// Code, net quantity, net value, net cost, average price and average cost of each line.
    static std::vector<std::string> lines(const ItemsSold& sold) {
        // The sequence comes last in each text, so the tests see the numbering as well as the
        // order.
        std::vector<std::string> shown;
        for (const WorkTable::Row& line : sold.lines.rows()) {
            shown.push_back(
                join(std::vector<std::string>{text(line, code), number(line, netQuantity), number(line, netValue),
                                              number(line, netCost), number(line, averagePrice),
                                              number(line, averageCost), number(line, sequence)},
                     " "));
        }
        return shown;
    }
};

TEST_F(ItemsSoldReport, NetsSalesAndReturnsAndTheTotalsAddUp) {
    // For 1001, 10 sold less 3 returned gives 7, worth 70 and costing 42. 1005 sums to 1.2 pieces,
    // kept as 1, so its average price is 1.20 / 1. The averages of 1002 are zero because its net
    // quantity is negative. 1004 took number 3 before it dropped out, which leaves 1005 with 4.
    const ItemsSold sold = itemsSold(station, march);
    // Three sales of 0,4 are one piece, not none; what sold and came back in full is left out, though it was numbered.
    EXPECT_EQ(lines(sold),
              (std::vector<std::string>{"1001 7.00 70.00 42.00 10.00 6.00 1.00", "1005 1.00 1.20 0.60 1.20 0.60 4.00",
                                        "1002 -3.00 -90.00 -18.00 0.00 0.00 2.00"}));
    Decimal net;
    Decimal margin;
    for (const WorkTable::Row& line : sold.lines.rows()) {
        net += std::get<Decimal>(line[netValue]);
        margin += std::get<Decimal>(line[netValue]) - std::get<Decimal>(line[netCost]);
    }
    EXPECT_EQ(sold.netValue, net);
    // 70.00 + 1.20 - 90.00.
    EXPECT_EQ(sold.netValue, "-18.80"_d);
    EXPECT_EQ(sold.netMargin, margin);
    // The discount of note 0000001; the 4 on its item is not added here.
    EXPECT_EQ(sold.discount, 5);
    // Notes 1, 3, 4, 5, 6 and 7. The last two count although their product, 1004, cancels out.
    EXPECT_EQ(sold.notes, 6);
}

TEST_F(ItemsSoldReport, TheSellerConsignmentAndGroupOptionsChooseTheRows) {
    ItemsSoldFilters options = march;
    options.seller = "000";
    options.consigned = "S";
    // Only seller 000's sale counts, pending as it is, while the returns of every seller do.
    const std::vector<std::string> bySeller = lines(itemsSold(station, options));
    // Two sold less three returned is -1, which still leads the list: the other products have only
    // returns left, -3 and -10.
    EXPECT_EQ(bySeller.front(), "1001 -1.00 -10.00 -6.00 0.00 0.00 1.00");
    EXPECT_EQ(itemsSold(station, options).discount, 12);

    ItemsSoldFilters byGroup = march;
    byGroup.byGroup = "S";
    byGroup.firstGroup = "JEANS";
    byGroup.lastGroup = "MALHA";
    const ItemsSold grouped = itemsSold(station, byGroup);
    // 1002 and 1001 remain: 1005 lies outside the range, 1003 has no movement and 1004 cancels
    // out.
    EXPECT_EQ(grouped.lines.size(), 2U);
    EXPECT_EQ(text(grouped.lines.rows()[0], code), "1002");  // group order, whatever sold most
    EXPECT_EQ(grouped.discount, 4);                          // the items' own discounts
    // A blank last group does not leave the range open: no product fits it.
    byGroup.lastGroup.clear();
    EXPECT_EQ(itemsSold(station, byGroup).lines.size(), 0U);

    ItemsSoldFilters bySubgroup = march;
    bySubgroup.bySubgroup = "S";
    // The subgroup must match whole: "1" picks 1002 and not the products of subgroup 10.
    bySubgroup.subgroup = "1";
    EXPECT_EQ(lines(itemsSold(station, bySubgroup)),
              (std::vector<std::string>{"1002 -3.00 -90.00 -18.00 0.00 0.00 1.00"}));
    EXPECT_EQ(itemsSold(station, bySubgroup).notes, 1);  // only the notes of the products chosen
}

/// The spreadsheet's code, description, quantity sold, sale and quantity over every company, as python3-xlrd reads it.
std::string readBack(const std::string& path) {
    constexpr std::array columns{0U, 1U, 3U, 4U, 17U};
    std::string chosen;
    for (const std::string& row : splitLines(support::readSpreadsheet(path))) {
        const std::vector<std::string> cells = split(row, '|');
        for (const unsigned column : columns) {
            // A row with fewer cells gives a blank instead of a read past its end.
            chosen += column < cells.size() ? cells[column] : "";
            chosen += column == columns.back() ? "\n" : "|";
        }
    }
    return chosen;
}

TEST_F(ItemsSoldReport, TheSpreadsheetListsTheSoldAndThenTheStockedProducts) {
    cashier.start([&] { showItemsSold(station); }).expectScreen("rtfgitem");
    cashier.enter("").expectMessage("Data Inválida").enter("01032026").enter("").expectMessage("Data Inválida");
    cashier.enter("28022026").expectMessage("Data final menor que a Inicial").enter("31032026");
    // The answers are by group, by subgroup, consigned, spreadsheet and most sold; the closed
    // group fields and the hidden subgroup take none. On the next line, five empty entries pass
    // the print options before the seller.
    cashier.enter("N").enter("N").enter("N").enter("S").enter("X").expectMessage("Favor Digitar <S> ou <N>");
    cashier.enter("S").enter().enter().enter().enter().enter().enter("9").expectMessage("Codigo do Vendedor Invalido");
    cashier.press(forms::Key::backspace).enter().click("Gerar Relatorio").expectScreen("rtfgitem");

    const os::Path sheet = station.folders().company / "itensvend.xls";
    ASSERT_EQ(shop.shell.documents, std::vector<os::Path>{sheet});
    // The fourth column adds up unit prices for sold products, so three sales of 1005 at 1 show
    // 3.0. The unsold ones carry their selling price there, 5 for 1003 and 20 for 1004, which
    // returns to the list because its sales and returns cancelled out.
    EXPECT_EQ(readBack(station.files().nativePath(sheet)),
              "CODigo|desc|qsaidc|venda|qsaidcg\n"
              "1001|CAMISA|10.0|10.0|7.0\n"
              "1005|LINHA|1.0|3.0|1.0\n"
              "1002|BERMUDA|0.0|0.0|-3.0\n"
              "1003|MEIA|0.0|5.0|0.0\n"
              "1004|BONE|0.0|20.0|0.0\n");
    // After the report the period is blank again while the spreadsheet answer is kept.
    cashier.expectValue("Data  Inicio", "").expectValue("Enviar Para Arquivo  Excel  <S/N>", "S");
}

TEST_F(ItemsSoldReport, TheLayoutShowsTheFiguresAndItsTotals) {
    cashier.start([&] { showItemsSold(station); }).enter("01032026").enter("31032026").enter("S");
    // The total by group equals that of the plain report, here shown with a decimal comma.
    cashier.enter("").enter("").click("Gerar Relatorio").expectText("CAMISA").expectText("-18,80");
    cashier.screenshot("/tmp/rtfgitem.png");
}

}  // namespace
}  // namespace orvak::reports
