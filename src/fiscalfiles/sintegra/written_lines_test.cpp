/*
 * Runs the whole Sintegra generation over a small shop and reads the settled values back from
 * fixed columns of the written lines. The fixture replaces the purchases and exits with notes
 * whose numbers tie each one to a correction, and the helpers pick a note's lines and cut out
 * their amounts. The tests then compare the full corrections with the shorter forms, which leave
 * some of the values as they were summed. The last test hands the file of each form to the layout
 * checker.
 */
#include "fiscalfiles/sintegra/written_lines.h"

#include "data/tables/entra.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "fiscalfiles/sintegra/sintegra_file.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/shop/shop.h"

namespace orvak::fiscalfiles {
namespace {

using namespace data;

/// March 2026's purchases from one supplier, each note showing one correction made as the lines are written.
class WrittenLines : public support::ShopTest {
protected:
    // Empties the tables before filling them, so that every line found for a note comes from the
    // rows below. The headers carry the supplier's own CNPJ, because typed values are matched by
    // number and CNPJ together.
    WrittenLines() {
        shop.empty(entra::table);
        shop.empty(nfiscal::table);
        const std::string cnpj =
            padLeft(digitsOnly(shop.row(forneced::table, forneced::byCodigo, "01001")[forneced::cgc]), 14, '0');
        const std::string emp = station.emp();
        // Notes 000200, 000300 and 000210 have typed values; 000210 types no total, only other
        // values of 6. Note 000100 leaves the series blank, 000400 is of model 01, and 000600
        // brings a freight of 15 and other expenses of 4. Notes 000500, 000700 and 000800 have no
        // header at all.
        shop.add(nfiscal::table,
                 "emp|codigo|cod_fornec|dtent|cd_fiscal|vl_nf|valorfrete|outras|al|modelo|serie|numero50|cgc50|"
                 "cfop50|valor50|base50|valori50|isenta50|outras50\n" +
                     emp + "|000100|01001|20260302|1102|100|0|0|17|55|||||||||\n" + emp +
                     "|000200|01001|20260302|1102|120|0|0|17|55|1|000200|" + cnpj + "|1102|120|100|17|0|5\n" + emp +
                     "|000300|01001|20260302|1102|150|0|0|17|55|1|000300|" + cnpj + "|1102|120|100|17|0|5\n" + emp +
                     "|000210|01001|20260302|1102|60|0|0|0|55|1|000210|" + cnpj + "|1102|0|0|0|0|6\n" + emp +
                     "|000400|01001|20260302|1102|50|0|0|17|01|1||||||||\n" + emp +
                     "|000600|01001|20260302|1403|150|15|4|12|55|1||||||||\n");
        // Notes 000300 and 000600 have items of two CFOPs. The rest have one item each, so their
        // totals can be worked out from a single row: 000700 is 100 plus an IPI of 10 and a
        // withheld tax of 5, that is 115.
        shop.add(entra::table,
                 "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st|baseicms|vlicms|aliqicmsp|desconto|"
                 "totalipi|outrasdesp|totalbsub|totalvsub\n" +
                     emp + "|000100|01001|1001|1|110|20260302|1102|000|100|17|17|10|0|0|0|0\n" + emp +
                     "|000200|01001|1001|1|100|20260302|1102|000|100|17|17|0|0|0|0|0\n" + emp +
                     "|000300|01001|1001|1|100|20260302|1102|000|100|17|17|0|0|0|0|0\n" + emp +
                     "|000210|01001|1003|1|60|20260302|1102|040|0|0|0|0|0|0|0|0\n" + emp +
                     "|000300|01001|1002|1|50|20260302|2102|000|50|6|12|0|0|0|0|0\n" + emp +
                     "|000400|01001|1002|1|50|20260302|1102|000|50|8.50|17|0|0|0|0|0\n" + emp +
                     "|000500|01001|1001|1|100|20260302|1102|000|100|17|17|0|0|0.07|0|0\n" + emp +
                     "|000600|01001|1001|1|100|20260302|1102|000|100|17|17|0|0|0|0|0\n" + emp +
                     "|000600|01001|1002|1|30|20260302|1403|000|30|3.60|12|0|0|0|0|0\n" + emp +
                     "|000700|01001|1001|1|100|20260302|1102|010|100|17|17|0|10|0|120|5\n" + emp +
                     "|000800|01001|1001|1|100|20260302|1102|000|80|13.60|17|0|10|0|0|0\n");
        shop.empty(notasaid::table);
        shop.empty(saida::table);
        shop.add(notasaid::table,
                 "nota|nf_fiscal|tipo|esp|data|datal|cliente|cd_fiscal|modelo|serie|icm|total\n"
                 "0100001|0000900|C|NF|20260310|20260310|0100003|1949|55|1|0|90");
        // Two at 50 with a discount of 10: the exit is worth 90 net and 100 before the discount.
        shop.add(saida::table,
                 "nota|cliente|codigo|quantidade|unitario|desconto|datal|codfisc|st|bicms|vlicms|imposto|tipo_c_d\n"
                 "0100001|0100003|1001|2|50|10|20260310|1949|041|0|0|0|C");
    }

    std::vector<std::string> lines(WriteCorrections corrections = WriteCorrections::all) {
        NoteRules rules;
        rules.writeCorrections = corrections;
        return lines(rules);
    }

    std::vector<std::string> lines(const NoteRules& rules) {
        const SintegraRequest request{.period = {.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")},
                                      .rules = rules};
        return sintegraLines(station, request).value();
    }

    /// The register's lines of a note, whole.
    static std::vector<std::string> of(const std::vector<std::string>& all, std::string_view type,
                                       std::string_view number) {
        // Columns count from zero. The note's number stands at 45 in register 50 and at 21 in
        // register 54.
        const std::size_t at = type == "50" ? 45 : 21;
        std::vector<std::string> found;
        for (const std::string& line : all) {
            if (line.starts_with(type) && mid(line, at, 6) == number) found.push_back(line);
        }
        return found;
    }

    /// A register 50 line's total, base, ICMS, exempt and other values.
    static std::vector<std::string> amounts(const std::string& line) {
        // Five adjoining fields of thirteen digits with two implied decimals, so 0000000010007 is
        // 100.07.
        return {mid(line, 56, 13), mid(line, 69, 13), mid(line, 82, 13), mid(line, 95, 13), mid(line, 108, 13)};
    }
};

using Amounts = std::vector<std::string>;

TEST_F(WrittenLines, SettlesEachPurchasesOtherValuesAndIssuer) {
    const auto all = lines();
    struct Case {
        std::string_view number;
        Amounts amounts;
        std::string_view why;
    };
    // Note 000200 shows the order of the steps: the typed other values of 5 go in first and are
    // then replaced by 120 less 100, that is 20. Note 000700 starts from 115 less 100, and the 15
    // lose the withheld 5 and the IPI of 10. Note 000800 has 110 less 80, and the 30 lose an IPI
    // of 10.
    const Case cases[] = {
        {"000100",
         {"0000000010000", "0000000010000", "0000000001700", "0000000000000", "0000000000000"},
         "the items' discount comes off the total"},
        {"000200",
         {"0000000012000", "0000000010000", "0000000001700", "0000000000000", "0000000002000"},
         "the typed values, then other values from base and total"},
        {"000210",
         {"0000000006000", "0000000000000", "0000000000000", "0000000000000", "0000000000600"},
         "without a typed total, the typed other values where the line had none"},
        {"000500",
         {"0000000010007", "0000000010000", "0000000001700", "0000000000000", "0000000000000"},
         "other values under ten centavos are none"},
        {"000700",
         {"0000000011500", "0000000010000", "0000000001700", "0000000012000", "0000000000000"},
         "other values without the withheld tax and the IPI"},
        {"000800",
         {"0000000011000", "0000000008000", "0000000001360", "0000000000000", "0000000002000"},
         "other values without the IPI"},
    };
    for (const Case& expected : cases) {
        const auto written = of(all, "50", expected.number);
        // Stops the test here, since front() on an empty vector is undefined.
        ASSERT_EQ(written.size(), 1U) << expected.number;
        EXPECT_EQ(amounts(written.front()), expected.amounts) << expected.why;
        EXPECT_EQ(written.front()[55], 'T') << expected.number;
    }
    EXPECT_EQ(mid(of(all, "50", "000100").front(), 40, 5), "551  ") << "a model 55 note without series is series 1";
}

// The note's total of 100 over a base of 50 leaves 50 of other values. The full corrections clear
// them for CFOP 2949 with CST 040, because the note has a base; the shorter form stops before that
// step and keeps the 50.
TEST_F(WrittenLines, DeclareNoOtherValuesForAnEntryOutsideTheIcmsWithABase) {
    shop.add(entra::table,
             "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st|baseicms|vlicms|aliqicmsp\n" +
                 station.emp() + "|000950|01001|1001|1|100|20260302|2949|040|50|8.50|17");
    NoteRules rules{.otherValuesWithoutBase = true};
    EXPECT_EQ(mid(of(lines(rules), "50", "000950").front(), 108, 13), "0000000000000");
    rules.writeCorrections = WriteCorrections::firstThree;
    EXPECT_EQ(mid(of(lines(rules), "50", "000950").front(), 108, 13), "0000000005000");
}

// The header types a total of 150 under CFOP 1102, but the note is written as two lines. Each
// keeps its own sum, 100 and 50; taking the typed total would count the second line twice.
TEST_F(WrittenLines, TakeTheTypedValuesOnlyForANoteOfOneLine) {
    const auto written = of(lines(), "50", "000300");
    ASSERT_EQ(written.size(), 2U);
    EXPECT_EQ(mid(written[0], 56, 13), "0000000010000");
    EXPECT_EQ(mid(written[1], 56, 13), "0000000005000");
}

// Model and series are read together as five characters, so a blank series shows as three spaces
// after 01. Both registers must agree on it.
TEST_F(WrittenLines, WriteAnotherModelsFirstSeriesBlank) {
    const auto all = lines();
    EXPECT_EQ(mid(of(all, "50", "000400").front(), 40, 5), "01   ");
    EXPECT_EQ(mid(of(all, "54", "000400").front(), 16, 5), "01   ");
}

// The header's CFOP is 1403, at 12 percent, yet the expenses take 17 percent from the item of
// 1102, whose register 50 line is written first.
TEST_F(WrittenLines, DeclareTheFreightAsADiscountAndTheOtherExpensesOnceAtTheFirstLinesRate) {
    const auto items = of(lines(), "54", "000600");
    ASSERT_EQ(items.size(), 4U);
    // The note's two items first, then its freight and its other expenses.
    const std::string& freight = items[2];
    const std::string& other = items[3];
    // Three blanks for the cleared CST, then the item number of the freight line.
    EXPECT_EQ(mid(freight, 31, 6), "   991");
    // Eleven digits of quantity, twelve of value and twelve of discount: only the discount is
    // filled, with 15.00.
    EXPECT_EQ(mid(freight, 51, 35), "00000000000000000000000000000001500");
    EXPECT_EQ(mid(other, 31, 6), "   999");
    // Value and discount side by side, both 4.00: unlike the freight, this line keeps its value.
    EXPECT_EQ(mid(other, 62, 24), "000000000400000000000400");
    EXPECT_EQ(mid(other, 122, 4), "1700") << "the rate of the note's first line of the first CFOP written";
}

// The summed 90 gets its discount of 10 back, so the line reads 100.00 with a discount of 10.00.
TEST_F(WrittenLines, DeclareAnExitOf1949ByItsValueBeforeTheDiscount) {
    const auto items = of(lines(), "54", "000900");
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(mid(items.front(), 62, 24), "000000010000000000001000");
}

TEST_F(WrittenLines, TheEarlierFormsLeaveTheLinesAsTheyWereSummed) {
    const auto firstThree = lines(WriteCorrections::firstThree);
    // Other values from base and total, but the withheld tax and the IPI stay in them.
    EXPECT_EQ(mid(of(firstThree, "50", "000700").front(), 108, 13), "0000000001500");
    EXPECT_EQ(mid(of(firstThree, "50", "000400").front(), 40, 5), "011  ");
    const auto freight = of(firstThree, "54", "000600")[2];
    EXPECT_EQ(mid(freight, 31, 6), "   991");
    // The same 35 columns as in the full form, but here the quantity and the value of 15.00 are
    // still in place and the discount is zero.
    EXPECT_EQ(mid(freight, 51, 35), "00000000001000000001500000000000000");
    const auto typedOnly = lines(WriteCorrections::typedOnly);
    // Only the typed values are applied here, and this note has none, so its base of 80 is not set
    // against the total of 110.
    EXPECT_EQ(mid(of(typedOnly, "50", "000800").front(), 108, 13), "0000000001000") << "the IPI as summed";
    // The NFC-e form takes the typed values only with their total.
    NoteRules nfceForm{.writeCorrections = WriteCorrections::firstThree, .typedOtherValuesFill = false};
    // With the fill switched off, the typed 6 of a note without a typed total are left out. The
    // form also ends before the step that would declare the whole total of 60.
    EXPECT_EQ(mid(of(lines(nfceForm), "50", "000210").front(), 108, 13), "0000000000000");
}

// An empty string from the checker means that it found no faults. The form's number is printed on
// failure, to tell which of the three runs it was.
TEST_F(WrittenLines, EveryFormWritesAFileThatTheLayoutCheckerPasses) {
    for (const WriteCorrections corrections :
         {WriteCorrections::all, WriteCorrections::firstThree, WriteCorrections::typedOnly}) {
        SintegraRequest request{.period = {.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")},
                                .copies = false};
        request.rules.writeCorrections = corrections;
        const SintegraOutcome outcome = writeSintegraFile(station, request).value();
        EXPECT_EQ(support::fileFaults("check-sintegra", shop.files().nativePath(outcome.file)), "")
            << static_cast<int>(corrections);
    }
}

}  // namespace
}  // namespace orvak::fiscalfiles
