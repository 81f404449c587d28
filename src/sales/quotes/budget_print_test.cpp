/*
 * Checks the budget's text copy, its two layouts and the warranty labels against quotes put into a
 * test shop. The fixture writes a header and its lines and loads them as printing does, so the
 * expected figures follow from the number of lines asked for. Text is checked by counting and
 * finding pieces of it, and paging by counting page objects in the PDF. Some tests also hand their
 * reports to keep, which writes them out on request for a look by eye.
 */
#include "sales/quotes/budget_print.h"

#include <fstream>

#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "platform/base/text.h"
#include "platform/print/output.h"
#include "sales/quotes/warranty_labels.h"
#include "support/shop/shop.h"

namespace orvak::quotes {
namespace {

using namespace data;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char quote[] = "0100005";

class BudgetPrint : public support::ShopTest {
protected:
    /// A budget of `count` lines of two T-shirts at 10,00, for 0100001, with 5,00 of discount.
    printing::Document budget(int count) {
        // The stored total is already net of the discount: two lines of 20 less 5 make 35, from
        // which the printed subtotal of 40 has to be worked back.
        shop.add(pnotasai::table, std::string{"nota|cliente|total|desconto|data\n"} + quote + "|0100001|" +
                                      std::to_string(count * 20 - 5) + "|5|20260310");
        std::string lines = "nota|cliente|tipo_c_d|codigo|item|quantidade|unitario|desc";
        for (int item = 1; item <= count; ++item) {
            // The line's description is shorter than the one the tests look for, which shows that
            // the printed text comes from product 1001.
            lines += std::string{"\n"} + quote + "|0100001|C|1001|" + std::to_string(item) + "|2|10|CAMISETA";
        }
        shop.add(proposta::table, lines);
        return printing::loadQuote(station, quote);
    }
    /// Where a report's pages can be looked at, when the run asks for them.
    void keep(const print::Report& report, const std::string& name) {
        // Without the variable nothing is written and no PDF is made. The folder must exist
        // already, as the stream doesn't create it, and a failed write doesn't fail the test.
        const char* folder = std::getenv("ORVAK_KEEP_PRINTS");
        if (folder) std::ofstream{std::string{folder} + "/" + name + ".pdf", std::ios::binary} << print::toPdf(report);
    }
};

/// Lines of exactly ten blanks.
std::size_t blankLines(const std::string& text) {
    // Splitting at the line feed leaves the carriage return on each line, hence its place in the
    // comparison. Callers add a line ending so that a last line would be counted too.
    return std::ranges::count(split(text, '\n'), std::string(10, ' ') + "\r");
}

// Counts occurrences that don't overlap, as the search goes on after the end of the last match.
// The part must not be empty, or the search would never advance.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}

// The search for a page also matches the nodes that group pages, whose type begins with the same
// letters. Three pages under one such node are found as 4, less 1.
std::size_t pageCount(const std::string& pdf) {
    return count(pdf, "/Type /Page") - count(pdf, "/Type /Pages");
}

// Two lines of two pieces at 10 make 4 pieces and 40,00 before the discount of 5, which is 12,50
// %.
TEST_F(BudgetPrint, TheTextCopyHasTheCustomerTheLinesAndTheTotals) {
    const std::string text = budgetText(budget(2));
    EXPECT_TRUE(text.starts_with("\r\n\r\n\x0f\r\n"));
    EXPECT_THAT(text, HasSubstr(std::string(17, ' ') + "ANA PAULA RIBEIRO"));
    EXPECT_THAT(text, HasSubstr("\r\n0002" + std::string(10, ' ') + "1001          -CAMISETA BASICA BRANCA"));
    EXPECT_THAT(text, HasSubstr("    TOTAL PECAS -> " + std::string(7, ' ') + "4"));
    EXPECT_THAT(text, HasSubstr(" Total sem Desconto " + std::string(95, ' ') + "      40,00"));
    EXPECT_THAT(text, HasSubstr("           Desconto  12,50 %"));
    // One line from the customer block, 24 of filler as the count goes from 2 to 25, and two after
    // the totals.
    EXPECT_EQ(blankLines(text + "\r\n"), 1 + 24 + 2);
    EXPECT_THAT(text, Not(HasSubstr("Continuacao")));
}

// Takes exactly 31 items, the smallest number that starts a second page, where no item is left to
// print on it.
TEST_F(BudgetPrint, ThirtyOneLinesFillAPageAndTheNextBeginsWithTheCustomerAgain) {
    const std::string text = budgetText(budget(31));
    EXPECT_EQ(count(text, " Continuacao do orcamento ..:0100005"), 1U);
    EXPECT_EQ(count(text, std::string(17, ' ') + "ANA PAULA RIBEIRO"), 2U);
    // The customer block's line, the last page's 25 and the two after the totals.
    EXPECT_EQ(blankLines(text + "\r\n"), 2 + 25 + 2);
    EXPECT_LT(text.find("Continuacao"), text.find("TOTAL PECAS"));
}

// The header has neither total nor discount and no lines are added, so the percentage's base is
// zero and the division must be skipped. The filler starts from 0 and writes 26 lines.
TEST_F(BudgetPrint, AnEmptyBudgetHasItsHeadBlankLinesAndTotalsAndNoPercentOfNothing) {
    shop.add(pnotasai::table, std::string{"nota|cliente\n"} + quote + "|0100001");
    const printing::Document empty = printing::loadQuote(station, quote);
    const std::string text = budgetText(empty);
    EXPECT_EQ(blankLines(text + "\r\n"), 1 + 26 + 2);
    EXPECT_THAT(text, HasSubstr("Desconto   0,00 %"));
    EXPECT_EQ(discountPercent(empty.header), 0);
    EXPECT_TRUE(budgetReport(empty, "", BudgetPaper::a4).rows.values.empty());
}

// One line of 20 with 5 off totals 15. So 20,00 is the line's value and the subtotal, and 25,00
// can come only from the discount's percentage.
TEST_F(BudgetPrint, BothLayoutsShowTheLinesTheDiscountAndTheCondition) {
    const printing::Document one = budget(1);
    for (const BudgetPaper paper : {BudgetPaper::a4, BudgetPaper::roll}) {
        const print::Report report = budgetReport(one, "30/60 DIAS", paper);
        const std::string text = print::toText(report);
        EXPECT_THAT(text, HasSubstr("ORÇAMENTO Nº 0100005"));
        EXPECT_THAT(text, HasSubstr("CAMISETA BASICA BRANCA"));
        EXPECT_THAT(text, HasSubstr("30/60 DIAS"));
        EXPECT_THAT(text, HasSubstr("20,00"));
        EXPECT_THAT(text, HasSubstr("25,00"));
        keep(report, paper == BudgetPaper::a4 ? "orcamen-1" : "orca2-1");
    }
}

// The exact page count depends on the A4 layout's type size and spacing, so a change there can
// break this test. The roll is written out for viewing without a check of its length.
TEST_F(BudgetPrint, ALongBudgetRunsOverThreePages) {
    const printing::Document many = budget(110);
    const print::Report report = budgetReport(many, "A VISTA", BudgetPaper::a4);
    const std::string pdf = print::toPdf(report);
    EXPECT_EQ(pageCount(pdf), 3U);
    keep(report, "orcamen-3");
    keep(budgetReport(many, "A VISTA", BudgetPaper::roll), "orca2-3");
}

// The label line says ANEL while the product says ANEL SOLITARIO, so finding the longer text shows
// that the description is read from the product table. The product is stored under the station's
// own company code.
TEST_F(BudgetPrint, EachWarrantyLabelNamesItsPieceAndItsMetal) {
    shop.add(estoque::table, "codigo|desc|emp\n7001|ANEL SOLITARIO|" + station.emp());
    const LabelLine ring{.item = 1, .code = "7001", .description = "ANEL", .quantity = 1, .quote = quote};
    for (int kind = 1; kind <= labelKinds; ++kind) {
        const print::Report label = warrantyLabelOf(station, estoque::table, ring, kind);
        EXPECT_THAT(print::toText(label), HasSubstr("ANEL SOLITARIO"));
        keep(label, "lbzem" + std::to_string(kind) + "-1");
    }
    EXPECT_THAT(print::toText(warrantyLabelOf(station, estoque::table, ring, 1)), HasSubstr("OURO 18K"));
    EXPECT_THAT(print::toText(warrantyLabelOf(station, estoque::table, ring, 3)), HasSubstr("AÇO"));

    // A sheet holds two labels across and four down.
    print::Report sheets = warrantyLabelOf(station, estoque::table, ring, 2);
    // Repeats the one row up to 20 labels. At eight to a sheet they fill two sheets and half of a
    // third.
    sheets.rows.values.resize(20, sheets.rows.values.front());
    EXPECT_EQ(pageCount(print::toPdf(sheets)), 3U);
    keep(sheets, "lbzem2-3");
}

}  // namespace
}  // namespace orvak::quotes
