/*
 * Checks the whole text of `cfopSums` against listings written out by hand. One sample note of
 * four items serves all the cases, and each case picks a different CFOP and rate from it, so that
 * the filter, the rounding, the column widths and the totals are tested together.
 */
#include "stock/entries/cfop_sums.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"

namespace orvak::stock {
namespace {

// Heading and rule are repeated here because those of the code are local to its own source; a
// change to either has to be made in both places.
const std::string heading =
    "codigo             ,quantid       ,subtotal    ,totalipi    ,baseicms      ,vlicms   ,odesconto  ,totalbsub1  "
    ",totalvsub1";
const std::string rule(126, '-');

// Figures not set here keep their defaults, which the expected listings show as zero.
TypedItem item(std::string codigo, std::string cfop, Decimal rate, Decimal quantidade, Decimal unitario) {
    return {.codigo = std::move(codigo),
            .unitario = unitario,
            .quantidade = quantidade,
            .cfop = std::move(cfop),
            .aliqicmsp = rate};
}

// Two items share CFOP 5102 at rate 0. The third has the same CFOP at 18 and the fourth has rate 0
// under CFOP 1102, so a filter that looked at one of the two alone would let a wrong item in.
std::vector<TypedItem> note() {
    TypedItem first = item("1001", "5102", 0, 10, 6);
    first.totalipi = 3;
    first.baseicms = 60;
    first.odesconto = "1.5"_d;
    TypedItem second = item("2002", "5102", 0, "2.5"_d, "4.123457"_d);
    second.baseicms = "10.31"_d;
    second.totalbsub1 = "12.34"_d;
    second.totalvsub1 = "2.22"_d;
    TypedItem taxed = item("3003", "5102", 18, 1, "123456.5"_d);
    taxed.baseicms = 100;
    taxed.vlicms = 18;
    return {first, second, taxed, item("4004", "1102", 0, 7, 1)};
}

// The last line gets its line end too, as in the listing.
std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const std::string& line : each) text += line + "\r\n";
    return text;
}

TEST(CfopSums, ListTheLinesOfOneCfopAndRateWithTheirTotals) {
    struct Case {
        std::string cfop;
        Decimal rate;
        std::string expected;
    };
    // In the first case item 2002 has a subtotal of 2.5 x 4.123457 = 10.3086425, printed as
    // 10,308643, and BASEICMS adds 60 and 10.31 to 70,31. In the second, 123456,500000 takes 13
    // characters in a column of 12. CFOP 5405 matches no item, and the blank CFOP gives no text.
    const Case cases[]{
        {"5102", 0,
         lines({heading,
                "1001                 10,0000    60,000000         3,00        60,00         0,00         1,50"
                "         0,00         0,00",
                "2002                  2,5000    10,308643         0,00        10,31         0,00         0,00"
                "        12,34         2,22",
                rule, "QUANTIDADADE: 12,5000", "TOTAL.......: 70,308643", "TOTALIPI....: 3,00", "BASEICMS....: 70,31",
                "VLICMS......: 0,00", "DESCONTO....: 1,50", "TOTALBSUB...: 12,34", "TOTALVSUB...: 2,22"})},
        // A line total too wide for its column is printed whole.
        {"5102", 18,
         lines({heading,
                "3003                  1,0000 123456,500000         0,00       100,00        18,00         0,00"
                "         0,00         0,00",
                rule, "QUANTIDADADE: 1,0000", "TOTAL.......: 123456,500000", "TOTALIPI....: 0,00",
                "BASEICMS....: 100,00", "VLICMS......: 18,00", "DESCONTO....: 0,00", "TOTALBSUB...: 0,00",
                "TOTALVSUB...: 0,00"})},
        {"5405", 0,
         lines({heading, rule, "QUANTIDADADE: 0,0000", "TOTAL.......: 0,000000", "TOTALIPI....: 0,00",
                "BASEICMS....: 0,00", "VLICMS......: 0,00", "DESCONTO....: 0,00", "TOTALBSUB...: 0,00",
                "TOTALVSUB...: 0,00"})},
        {"    ", 0, ""},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(cfopSums(note(), each.cfop, each.rate), each.expected) << each.cfop << " at " << each.rate;
    }
}

}  // namespace
}  // namespace orvak::stock
