/*
 * Runs the turnover report over a small shop whose sums can be worked out by hand, from the
 * figures alone up to the printed file. The fixture fills products, sale items, entries and notes,
 * with rows that must be left out beside those that count. The screen test types the same dates as
 * the fixture's filters, so the report made through the screen must match the same expected file
 * as the one made by direct calls.
 */
#include "reports/abc_turnover.h"

#include <fstream>
#include <sstream>

#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

/// Three products of type "L" sold, returned, entered and transferred in the first week of March.
class AbcTurnoverReport : public support::ShopTest {
protected:
    AbcTurnoverReport() {
        station.change(data::config::table, [](tables::Row& settings) { settings.set(data::config::pend, "N"); });
        shop.empty(data::estoque::table);
        // `1001` has no unit cost and takes the average of its sales, while `1002` has 30 and
        // keeps it over the 25 of its sales. `1003` never moves but is still listed, and `1004` is
        // not of type `L`.
        shop.add(data::estoque::table,
                 "emp|codigo|desc|tipo|quant|prazo|compra|custoc\n"
                 "00|1001|CAMISA POLO|L|10|20|8|0\n"
                 "00|1002|BERMUDA JEANS|L|5|50|25|30\n"
                 "00|1003|MEIA|L|0|5|2|0\n"
                 "00|1004|SERVICO|S|0|9|9|9");
        // The `TRANS` item is a transfer and no sale, the return of company `01` counts only in
        // the value of returns, and the item of 10 March falls after the week.
        shop.add(data::saida::table,
                 "emp|nota|tipo_c_d|codigo|quantidade|unitario|total1|custoc|vendedor|datal\n"
                 "00|0000001|C|1001|4|20|80|8|001|20260302\n"
                 "00|0000002|C|1001|2|19|38|8|001|20260303\n"
                 "00|0000003|D|1001|1|20|0|8|001|20260304\n"
                 "00|0000004|C|1002|1|50|50|25|001|20260305\n"
                 "00|TRANS|C|1002|2|50|100|25|001|20260305\n"
                 "01|0000009|D|1002|1|40|40|25|002|20260305\n"
                 "00|0000010|C|1002|7|50|350|25|001|20260310");
        // `1002` receives 3 by transfer; the 9 under `ACERTO` count nowhere.
        shop.add(data::entra::table,
                 "emp|codigo|quant_e|n_fiscal|dataen\n"
                 "00|1001|6|000123|20260302\n"
                 "00|1002|3|TRANS01|20260303\n"
                 "00|1002|9|ACERTO|20260303");
        shop.add(data::notasaid::table,
                 "emp|nota|data|total|desconto|vendedor\n"
                 "00|0000001|20260302|80|0|001\n"
                 "00|0000002|20260303|38|2|001\n"
                 "00|0000004|20260305|50|0|001");
    }

    AbcFilters week{.first = Date{2026, 3, 1}, .last = Date{2026, 3, 9}};

    static std::string expected(const std::string& name) {
        // Read as bytes and then decoded, because the file is in Windows-1252 and the report text
        // in UTF-8; binary mode keeps the line ends as they are.
        std::ostringstream bytes;
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

// The expected file was laid out by hand from the report's columns: never overwrite it with the program's output.
TEST_F(AbcTurnoverReport, PrintsEachProductItsClassAndTheTotalsByteForByte) {
    const AbcTurnover turnover = abcTurnover(station, week);
    // 80, 38 and 50 of the three notes; the returns below are 20 of company `00` and 40 of company
    // `01`.
    EXPECT_EQ(turnover.salesTotal, 168);
    EXPECT_EQ(turnover.returnsValue, 60);  // of every company and seller
    EXPECT_EQ(abcTurnoverText(station, week, turnover), expected("abc_turnover.prn"));
}

TEST_F(AbcTurnoverReport, TheTotalsAddUpTheRowsTheyRead) {
    const AbcTurnover turnover = abcTurnover(station, week);
    Decimal out;
    Decimal sales;
    for (const AbcLine& line : turnover.lines) {
        out += line.out;
        sales += line.salesValue;
        // What was there before is what is there now, less what came in, plus what went out.
        EXPECT_EQ(line.previous,
                  line.balance - line.entered - line.returned + line.out - line.transfersIn + line.transfersOut);
    }
    EXPECT_EQ(out, 7);  // the return is no sale
    // `1001` gives 6 at the average 19.67, or 118.02, and `1002` gives 50; the 0.02 over the 168
    // of the notes comes from rounding the average.
    EXPECT_EQ(sales, "168.02"_d);
}

TEST_F(AbcTurnoverReport, BoundsAreTypedPrefixes) {
    const auto codes = [&](const AbcFilters& filters) {
        std::vector<std::string> listed;
        for (const AbcLine& line : abcTurnover(station, filters).lines) listed.push_back(line.code);
        // Sorted by code, so that the checks do not depend on the order of sales.
        std::ranges::sort(listed);
        return listed;
    };
    AbcFilters bounds = week;
    bounds.firstCode = "1003";
    bounds.lastCode = "1002";  // the first bound above the last is dropped
    EXPECT_EQ(codes(bounds), (std::vector<std::string>{"1001", "1002"}));
    bounds.firstCode = "";
    bounds.lastCode = "10";
    // All three codes of type `L` begin with `10`, so an upper bound of two characters takes them
    // all in.
    EXPECT_EQ(codes(bounds).size(), 3U);
    bounds.firstGroup = "A";
    EXPECT_TRUE(codes(bounds).empty());  // a group range up to twelve blanks
    bounds.firstGroup = "     A";
    EXPECT_EQ(codes(bounds).size(), 3U);  // five leading blanks are no group
    AbcFilters top = week;
    // 6 units of `1001` went out against 1 of `1002`, so the cut to one line leaves `1001`.
    top.items = 1;
    EXPECT_EQ(codes(top), std::vector<std::string>{"1001"});
}

TEST_F(AbcTurnoverReport, WithoutProductsTheTotalsStandAsIfRowFiftyNineWereTheLast) {
    shop.empty(data::estoque::table);
    const std::vector<std::string> lines = splitLines(abcTurnoverText(station, week, abcTurnover(station, week)));
    // Stops the test when the text is too short, since the lines below are read by index.
    ASSERT_GT(lines.size(), 72U);
    EXPECT_TRUE(lines[65].starts_with("                                 Saldo  No."));
    EXPECT_TRUE(lines[72].starts_with("Total Trans.Entrada:       0"));
}

TEST_F(AbcTurnoverReport, LeavingTheLastFieldWritesTheReportForWordPadAndAsksToPrint) {
    // An installation without the print program is told so.
    ASSERT_TRUE(shop.files().remove(station.folders().company / "IMPR.EXE"));
    cashier.start([&] { showAbcTurnover(station); }).expectScreen("rotativ").enter("01032026").enter("09032026");
    // Four fields are passed empty, the last of them the final seller, which then shows `zzz`;
    // three more lead to the last field, and leaving that with Tab starts the report.
    cashier.enter().enter().enter().enter().expectValue("Vend. final", "zzz").enter().enter().enter();
    cashier.press(forms::Key::tab).expectMessageWith("Confirma Impressão Relatório Rotatividade?");
    cashier.answer(forms::Answer::yes).expectMessageWith("IMPR.EXE").expectFinished();
    EXPECT_EQ(shop.shell.commandLines(), std::vector<std::string>{"WORDPAD.EXE TESTE.TXT"});
    const std::string printed = fromWindows1252(station.files().read(station.folders().textReport()));
    EXPECT_EQ(printed, expected("abc_turnover.prn"));
    EXPECT_EQ(station.files().read(station.files().absolute("\\LER\\teste")), toWindows1252(printed));
}

}  // namespace
}  // namespace orvak::reports
