/*
 * Tests the monthly file from seeded shop tables to finished text. The fixture SpedMonth fills
 * March 2026 with a small set of notes. Its tests add their own rows, read single registers
 * through linesOf or the whole text through spedText, and many then write the file and run the
 * layout checker on it. Expected amounts are worked out from the seeded rows, so changing a
 * fixture row moves totals in several tests, above all the debits in E110. SpedEmptyMonth compares
 * a whole file without movement, and the last two tests drive SpedWriter and AnalyticTotals
 * without a shop.
 */
#include "fiscalfiles/sped/sped_file.h"

#include "data/tables/bl0100.h"
#include "data/tables/cab60m.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/r03.h"
#include "data/tables/r04.h"
#include "data/tables/r05.h"
#include "data/tables/r07.h"
#include "data/tables/saida.h"
#include "data/tables/tabuni.h"
#include "data/tables/totalr03.h"
#include "fiscalfiles/sped/analytic_totals.h"
#include "fiscalfiles/sped/register_writer.h"
#include "fiscalfiles/sped/sped_test_shop.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/shop/shop.h"

namespace orvak::fiscalfiles {
namespace {

using namespace data;
using ::testing::HasSubstr;
using ::testing::Not;

/// What the authority's layout checker finds wrong with the file; empty when it passes.
std::string spedFaults(const os::FileSystem& files, const os::Path& file) {
    // The checker is handed a native path, so the file must already have been written with
    // writeSpedFile; text from spedText alone cannot be checked this way.
    return support::fileFaults("check-sped", files.nativePath(file));
}

/// An access key whose last digit checks: modulus 11 over the first 43.
std::string accessKey(std::string_view first43) {
    // Weights run from the rightmost digit leftwards, 2 to 9 and then again from 2.
    constexpr int weights[] = {2, 3, 4, 5, 6, 7, 8, 9};
    int total = 0;
    for (std::size_t place = 0; place < first43.size(); ++place) {
        // Subtracting '0' turns a character into its value, so the argument must hold digits only.
        // The purchase key of the fixture sums to 619 here.
        total += (first43[first43.size() - 1 - place] - '0') * weights[place % 8];
    }
    // 619 leaves 3 over 11, so that key ends in 8. Remainders 0 and 1 would give 11 and 10, which
    // are not single digits and become 0.
    const int check = 11 - total % 11;
    return std::string(first43) + std::to_string(check >= 10 ? 0 : check);
}

/// March 2026: a purchase NF-e with freight, an own NF-e sale at two rates, a sale of model 01 and a cancelled sale.
class SpedMonth : public support::ShopTest {
protected:
    // Seeds the rows that the tests below count on. The text given to shop.add names the columns
    // in its first line and holds one row in each later line.
    SpedMonth() {
        prepareForSped(shop);
        // The note's 310.50 is its two lines, 10 x 20 and 5 x 20, plus 10.50 of freight.
        shop.add(nfiscal::table, "emp|codigo|cod_fornec|dtent|cd_fiscal|vl_nf|valorfrete|modelo|chavenota\n" +
                                     station.emp() + "|000957|01001|20260305|1102|310.50|10.50|55|" +
                                     accessKey("3226031234567800019955001000000957100000095") + "\n");
        // Lines belong to the purchase through supplier and note number together. Their ICMS, 34
        // and 12, makes the 46,00 of credits in E110.
        shop.add(entra::table,
                 "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st|baseicms|vlicms|aliqicmsp|frete\n" +
                     station.emp() + "|000957|01001|1001|10|20|20260305|1102|000|200|34|17|10.50\n" + station.emp() +
                     "|000957|01001|1002|5|20|20260305|1102|000|100|12|12|0\n");
        // The column nota ties a header to its sale lines, while nf_fiscal is the number that the
        // file prints. The third note is cancelled and has no access key.
        shop.add(notasaid::table,
                 "nota|nf_fiscal|tipo|esp|data|cliente|cd_fiscal|modelo|serie|cancelada|chavenf\n"
                 "0100001|0000957|C|NF|20260310|0100003|5102|55|1||" +
                     accessKey("3226031122233300018155001000000957100000095") +
                     "\n"
                     "0100002|0000958|C|NF|20260311|0100003|5102|01|1||\n"
                     "0100003|0000959|C|NF|20260312|0100003|5102|55|1|CAN|\n");
        // Product 7777 is sold here although the stock table does not hold it. The cancelled note
        // keeps a line with 1.70 of ICMS, which must not reach the debits: 8.50 and 5.10 make
        // 13.60, not 15.30.
        shop.add(saida::table,
                 "nota|cliente|codigo|desc|quantidade|unitario|datal|codfisc|st|bicms|vlicms|imposto|tipo_c_d\n"
                 "0100001|0100003|1001|CAMISA|5|10|20260310|5102|000|50|8.50|17|C\n"
                 "0100001|0100003|1004|CAFE|10|10|20260310|5102|040|0|0|0|C\n"
                 "0100002|0100003|7777|SEM ESTOQUE|1|30|20260311|5102|000|30|5.10|17|C\n"
                 "0100003|0100003|1001|CAMISA|1|10|20260312|5102|000|10|1.70|17|C\n");
    }

    // Both ends of the period are included, so notes dated on the 1st or the 31st would count.
    SpedRequest march() const { return {.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")}; }

    /// A supplier's NF-e without freight, entered on that day, with an access key of its number.
    void addPurchaseNote(const std::string& number, const std::string& day, const std::string& cfop,
                         const std::string& total) {
        // The number must have six digits: 28 fixed digits, the number, three more and the number
        // again make the 43 that accessKey expects. The header alone is added, so a test that
        // needs lines adds them to the entra table with the same supplier and number.
        shop.add(nfiscal::table, "emp|codigo|cod_fornec|dtent|cd_fiscal|vl_nf|modelo|chavenota\n" +
                                     format("{}|{}|01001|{}|{}|{}|55|", station.emp(), number, day, cfop, total) +
                                     accessKey("3226031234567800019955001000" + number + "100" + number));
    }

    // Builds the whole file anew on each call from the tables as they then stand, so rows must be
    // added before calling it.
    std::vector<std::string> linesOf(std::string_view reg) {
        std::vector<std::string> found;
        for (const std::string& line : splitLines(spedText(station, march()).value())) {
            // The bar on both sides ties the match to the first field. A counting line such as
            // |9900|C100| is therefore not taken for a C100.
            if (line.starts_with("|" + std::string(reg) + "|")) found.push_back(line);
        }
        return found;
    }
};

// Lines end in a bare line feed, and the count in 9999 includes the 9999 line itself, which is why
// it must equal the outcome's lines.
TEST_F(SpedMonth, WritesAFileThatTheLayoutCheckerPasses) {
    const SpedOutcome outcome = writeSpedFile(station, march()).value();
    const std::string text = shop.files().read(outcome.file);
    EXPECT_EQ(spedFaults(shop.files(), outcome.file), "");
    EXPECT_THAT(text, Not(HasSubstr("\r")));
    EXPECT_TRUE(text.ends_with("|9999|" + std::to_string(outcome.lines) + "|\n"));
}

// 13,60 of debits less 46,00 of credits leaves nothing to pay, so E116 states 0,00 and the
// remaining 32,40 stands in E110 as credit to carry forward.
TEST_F(SpedMonth, NetsTheDebitsAgainstTheCredits) {
    // Debits: 8,50 of the NF-e and 5,10 of the model 01 note; credits: 34,00 and 12,00 of the purchase.
    EXPECT_EQ(linesOf("E110"), std::vector<std::string>{"|E110|13,60|0,00|0,00|0,00|46,00|0,00|0,00|0,00|0,00|0,00|"
                                                        "0,00|0,00|32,40|0,00|"});
    EXPECT_EQ(linesOf("E116"), std::vector<std::string>{"|E116|000|0,00|31032026|121-0|||||032026|"});
}

// A cancelled note keeps its model, status 02, series and number, and leaves the participant, key,
// dates and amounts blank. An item named in C170 needs its 0200 even when no stock row describes
// it, so 7777 must appear in both, with the description taken from the sale line.
TEST_F(SpedMonth, DeclaresTheCancelledNoteWithoutAmountsAndTheItemsWithoutStock) {
    EXPECT_THAT(linesOf("C100"), testing::Contains("|C100|1|0||55|02|1|0000959||||||||||||||||||||||"));
    EXPECT_THAT(linesOf("0200"), testing::Contains(HasSubstr("|0200|7777|")));
    EXPECT_THAT(linesOf("C170"), testing::Contains(HasSubstr("|C170|1|7777|SEM ESTOQUE|1,000|")));
}

// Note 0000957 has one taxed and one exempt item, which fall into separate groups: 5 x 10 with
// 8,50 of ICMS, and 10 x 10 with operations but no base. The other notes write C190 lines too,
// hence the superset.
TEST_F(SpedMonth, GroupsTheAnalyticLinesByCstCfopAndRate) {
    EXPECT_THAT(linesOf("C190"), testing::IsSupersetOf({"|C190|000|5102|17,00|50,00|50,00|8,50|0,00|0,00|0,00|0,00||",
                                                        "|C190|040|5102|0,00|100,00|0,00|0,00|0,00|0,00|0,00|0,00||"}));
}

// Numbers appear as the tables hold them: seven characters for the sales, six for the purchase,
// with no padding to a common width.
TEST_F(SpedMonth, DeclaresEachNoteByItsStoredNumberAndEachItemByItsRate) {
    shop.add(notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|cliente|cd_fiscal|modelo|serie\n"
             "0100005|0000961|C|NF|20260314|0100003|5102|01|1");
    shop.add(saida::table,
             "nota|cliente|codigo|desc|quantidade|unitario|datal|codfisc|st|bicms|vlicms|imposto\n"
             "0100005|0100003|1001|CAMISA|1|10|20260314|5102|000|0|0|17\n");
    const std::vector<std::string> notes = linesOf("C100");
    EXPECT_THAT(notes, testing::Contains(HasSubstr("|01|00|1|0000958||11032026|")));
    EXPECT_THAT(notes, testing::Contains(HasSubstr("|01|00|1|0000961||14032026|")));
    EXPECT_THAT(notes, testing::Contains(HasSubstr("|55|00|1|000957|")));
    // A taxed item keeps its rate when the sale stored no base for it.
    EXPECT_THAT(linesOf("C190"), testing::Contains("|C190|000|5102|17,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00||"));
    const SpedOutcome outcome = writeSpedFile(station, march()).value();
    EXPECT_EQ(spedFaults(shop.files(), outcome.file), "");
}

// UN has two rows in the units table and is listed once, as the first eleven characters of UNIDADE
// COMERCIAL. CX has a description but is not used by any row, so it is not listed. FD reaches the
// file only through the coupon's sale row.
TEST_F(SpedMonth, ListsEachUnitOnceWithTheDescriptionOfTheUnitsTable) {
    shop.empty(tabuni::table);
    shop.add(tabuni::table, "unimed|descricao\nUN|UNIDADE COMERCIAL\nUN|OUTRA\nCX|CAIXA");
    shop.add(saida::table, "nota|codigo|quantidade|total1|datal|cupomf|unisai\n0300001|1001|1|10|20260316|000100|FD");
    // The sales' units first, then the purchase's, the stock's and the coupon's; the first description is taken,
    // in the width the file keeps, and a unit that the table does not describe has none but on a coupon.
    EXPECT_THAT(linesOf("0190"), testing::ElementsAre("|0190|UN|UNIDADE COM|", "|0190|PCT||", "|0190|PAR||",
                                                      "|0190|KG||", "|0190|FD|FD|"));
    const SpedOutcome outcome = writeSpedFile(station, march()).value();
    EXPECT_EQ(spedFaults(shop.files(), outcome.file), "");
}

// The stored number 0000101 is printed as 101. No ICMS is stored on these sale lines, so the 1,70
// comes from 10,00 at 17 %, and the exempt item leaves base and tax blank.
TEST_F(SpedMonth, DeclaresAConsumerNoteWithItsItemsAndItsIcmsAsADebit) {
    shop.add(notasaid::table,
             "nota|nf_fiscal|data|modelo|serie|tot_dolar|cd_fiscal\n0200001|0000101|20260315|02|D|30|5102");
    shop.add(saida::table,
             "nota|codigo|quantidade|total1|datal|st|imposto\n"
             "0200001|1001|1|10|20260315|000|17\n0200001|1004|2|20|20260315|040|0");
    const std::string text = spedText(station, march()).value();
    EXPECT_THAT(text, HasSubstr("|C350|D||101|15032026||30,00|30,00|||||\n"
                                "|C370|1|1001|1,000|UN|10,00||\n|C370|2|1004|2,000|PCT|20,00||\n"
                                "|C390|000|5102|17,00|10,00|10,00|1,70|||\n|C390|040|5102|0,00|20,00|||||\n"));
    // 8,50 and 5,10 of the notes and 1,70 of the consumer note, against 46,00 of the purchase.
    EXPECT_THAT(linesOf("E110"), testing::ElementsAre(HasSubstr("|E110|15,30|")));
    const SpedOutcome outcome = writeSpedFile(station, march()).value();
    EXPECT_EQ(spedFaults(shop.files(), outcome.file), "");
}

/// A reduction day of the configured printer: totalisers at places 1 to 4, the third without value; a coupon that
/// sells a product twice and a cancelled item, a cancelled coupon, and a coupon that no sale item names.
void addPrinterDay(support::Shop& shop) {
    // Both the model and the serial number are configured here; the serial number must name the
    // same printer as nsfe and nnfecf in the rows below.
    shop.config(config::modeloecf, "MP-2100 TH FI");
    shop.config(config::cnsfe, "YVNZGVXS876");  // BEMATECH123, scrambled as the settings keep it
    // The first day's vvb of 35 is the sum of its totalisers: 29,00, 5,00, nothing and 1,00. The
    // second day has an empty ncr and no totalisers or coupons, and the file is expected to leave
    // it out.
    shop.add(cab60m::table,
             "dataemi|nsfe|ncodia|ncofdia|ncr|cro|vvb|vtge\n"
             "20260316|BEMATECH123|000100|000150|000010|001|35|10500\n"
             "20260317|BEMATECH123|000151|000160||001|20|10520");
    // Amounts in the printer's records are digits with two implied decimals: 0000000002900 is
    // 29,00. In these rows 02S0500 is the fourth totaliser, and C420 must still call it 4 although
    // I1, without value, is not written.
    shop.add(r03::table,
             "datacupom|nnfecf|totalparc|valoracum\n"
             "20260316|BEMATECH123|01T1800|0000000002900\n20260316|BEMATECH123|F1|0000000000500\n"
             "20260316|BEMATECH123|I1|0000000000000\n20260316|BEMATECH123|02S0500|0000000000100");
    // CST, CFOP and rate of a totaliser come from this table. 02S0500 is left out on purpose, so
    // its C470 and C490 lines have a blank CST and CFOP and a rate of 0,00.
    shop.add(totalr03::table, "totalparc|cst|cfop|imposto\n01T1800|000|5102|18\nF1|060|5405|0");
    // The first coupon's 34,00 is 9,00 after the discount, plus 20,00 and 5,00. The second is
    // cancelled, and the third has no row in the sales below.
    shop.add(r04::table,
             "datacupom|nnfecf|coo|ic|vtliquid|cnpj2|nan\n"
             "20260316|BEMATECH123|000100|N|00000000003400|11222333000181|CLIENTE CUPOM\n"
             "20260316|BEMATECH123|000101|S|00000000000100||\n"
             "20260316|BEMATECH123|000102|N|00000000000700||");
    // Quantities have two implied decimals as well, so 0000050 is half a unit. The fourth item is
    // the cancelled one and must not appear among the C470 lines.
    shop.add(r05::table,
             "datacupom|nnfecf|coo|nitem|cps|quantida|unidade|vtliquid|dsitem|tparcial|ic\n"
             "20260316|BEMATECH123|000100|001|1001|0000100|UN|00000000001000|00000100|01T1800|N\n"
             "20260316|BEMATECH123|000100|002|1001|0000200|UN|00000000002000|00000000|01T1800|N\n"
             "20260316|BEMATECH123|000100|003|1004|0000050|KG|00000000000500|00000000|F1|N\n"
             "20260316|BEMATECH123|000100|004|1004|0000050|KG|00000000000500|00000000|F1|S\n"
             "20260316|BEMATECH123|000101|001|1005|0000100|KG|00000000000100|00000000|02S0500|N");
    // These rows name coupons 000100 and 000101 through cupomf but not 000102, which therefore
    // gets no C460. Product 1001 is sold twice on one coupon with different quantities and
    // discounts, so the two lines must not be merged or swapped.
    shop.add(saida::table,
             "nota|codigo|quantidade|total1|desconto|datal|cupomf\n"
             "0300001|1001|1|10|1|20260316|000100\n0300001|1001|2|20|0|20260316|000100\n"
             "0300001|1004|0.5|5|0|20260316|000100\n0300002|1005|1|1|0|20260316|000101");
}

// The cancelled coupon keeps only its number and status 02 in C460, yet its item is still listed.
// The 5,22 is 29,00 at 18 %. Ending the expected text with the start of C990 proves that nothing
// follows the first day's groups, neither another day nor another coupon.
TEST_F(SpedMonth, DeclaresThePrintersReductionDaysAndTheirIcmsAsADebit) {
    addPrinterDay(shop);
    const std::string text = spedText(station, march()).value();
    // Worked out from the printer's records: the first coupon's first item is its sale item's 10,00 less 1,00; the
    // taxed group takes its totaliser's 29,00 at 18 %; the last group has no totaliser tax.
    EXPECT_THAT(text, HasSubstr("|C400|2D|MP-2100 TH FI|BEMATECH123|001|\n"
                                "|C405|16032026|001|000010|000150|10500,00|35,00|\n"
                                "|C420|01T1800|29,00|1||\n|C420|F1|5,00|||\n|C420|02S0500|1,00|4||\n"
                                "|C460|2D|00|000100|16032026|34,00|||11222333000181|CLIENTE CUPOM|\n"
                                "|C470|1001|1,000||UN|9,00|000|5102|18,00|||\n"
                                "|C470|1001|2,000||UN|20,00|000|5102|18,00|||\n"
                                "|C470|1004|0,500||KG|5,00|060|5405|0,00|||\n"
                                "|C460|2D|02|000101|||||||\n"
                                "|C470|1005|1,000||KG|1,00|||0,00|||\n"
                                "|C490|000|5102|18,00|29,00|29,00|5,22||\n"
                                "|C490|060|5405|0,00|5,00|0,00|0,00||\n"
                                "|C490|||0,00|1,00|0,00|0,00||\n"
                                "|C990|"));
    EXPECT_THAT(text, Not(HasSubstr("17032026")));
    // 13,60 of the notes and 5,22 of the coupons.
    EXPECT_THAT(linesOf("E110"), testing::ElementsAre(HasSubstr("|E110|18,82|")));
    const SpedOutcome outcome = writeSpedFile(station, march()).value();
    EXPECT_EQ(spedFaults(shop.files(), outcome.file), "");
}

// The printer's records are all present, so only the blank model can keep the C4 registers out.
TEST_F(SpedMonth, DeclaresNoPrinterDayWithoutAConfiguredModel) {
    addPrinterDay(shop);
    shop.config(config::modeloecf, "");
    EXPECT_THAT(spedText(station, march()).value(), Not(HasSubstr("|C4")));
}

// The note's 105,00 is 100,00 of goods and 5,00 of IPI; the goods field must stay at 100,00.
TEST_F(SpedMonth, DeclaresAPurchasesIpiInItsTotal) {
    addPurchaseNote("000960", "20260306", "1102", "105");
    shop.add(entra::table,
             "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st|baseicms|vlicms|aliqicmsp|totalipi\n" +
                 station.emp() + "|000960|01001|1003|10|10|20260306|1102|000|100|17|17|5\n");
    EXPECT_THAT(linesOf("C100"),
                testing::Contains(
                    testing::AllOf(HasSubstr("|000960|"), HasSubstr("|105,00|0|0,00||100,00|"), HasSubstr("|5,00|"))));
    const SpedOutcome outcome = writeSpedFile(station, march()).value();
    EXPECT_EQ(spedFaults(shop.files(), outcome.file), "");
}

// The header says 1202 while its second line says 2949, so the natures must be collected from the
// lines. 2949 has no row and is described by its own code, because a declared C170 names it and
// needs a 0400 to refer to.
TEST_F(SpedMonth, DescribesEveryPurchaseLinesCfopByItsOwnRowOrElseByTheRowWhoseEntryCodeItIs) {
    addPurchaseNote("000962", "20260307", "1202", "30");
    shop.add(entra::table,
             "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st|baseicms|vlicms|aliqicmsp\n" +
                 station.emp() + "|000962|01001|1001|1|10|20260307|1202|000|10|1.70|17\n" + station.emp() +
                 "|000962|01001|1002|1|20|20260307|2949|000|0|0|0\n");
    // A purchase that the file does not declare (it has no access key) names its nature all the same, but not one
    // that no row describes, since no C170 names it.
    shop.add(nfiscal::table, "emp|codigo|cod_fornec|dtent|cd_fiscal|vl_nf|modelo\n" + station.emp() +
                                 "|000963|01001|20260308|5202|10|55");
    shop.add(entra::table, "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st\n" + station.emp() +
                               "|000963|01001|1001|1|10|20260308|5202|000\n" + station.emp() +
                               "|000963|01001|1001|1|10|20260308|1949|000");
    // 1102 is the entry code of 5102; 1202 has a row of its own besides being the entry code of 5202.
    EXPECT_THAT(
        linesOf("0400"),
        testing::ElementsAre("|0400|1102|VENDA DE MERCADORIA|", "|0400|1202|DEVOLUCAO DE VENDA|", "|0400|2949|2949|",
                             "|0400|5102|VENDA DE MERCADORIA|", "|0400|5202|DEVOLUCAO DE COMPRA|"));
    const SpedOutcome outcome = writeSpedFile(station, march()).value();
    EXPECT_EQ(spedFaults(shop.files(), outcome.file), "");
}

// The freight is stored twice, as 10 in the header and as 4 and 6 on the lines. Adding both would
// make the note 70,00 instead of 60,00. The stored bases already contain the share, 20 + 4 and 30
// + 6, and 17 % of their 60,00 is the 10,20.
TEST_F(SpedMonth, DeclaresTheFreightThatTheCounterSpreadsOverTheItemsOnce) {
    shop.add(notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|cliente|cd_fiscal|modelo|serie|frete|fret_p|chavenf\n"
             "0100004|0000960|C|NF|20260313|0100003|5102|55|1|10|0|" +
                 accessKey("3226031122233300018155001000000960100000096"));
    shop.add(saida::table,
             "nota|cliente|codigo|desc|quantidade|unitario|datal|codfisc|st|bicms|vlicms|imposto|frete\n"
             "0100004|0100003|1001|CAMISA|2|10|20260313|5102|000|24|4.08|17|4\n"
             "0100004|0100003|1002|CALCA|3|10|20260313|5102|000|36|6.12|17|6\n");
    // 50,00 of goods and 10,00 of freight; the purchase's 10,50 of freight is its freight too.
    EXPECT_THAT(linesOf("C100"), testing::Contains(HasSubstr("|13032026|13032026|60,00|0|0,00||50,00|0|10,00|0,00|0,00|"
                                                             "60,00|10,20|")));
    EXPECT_THAT(linesOf("C190"), testing::Contains("|C190|000|5102|17,00|60,00|60,00|10,20|0,00|0,00|0,00|0,00||"));
    EXPECT_THAT(linesOf("C100"), testing::Contains(HasSubstr("|000957|")));
    EXPECT_THAT(linesOf("C100"), testing::Contains(HasSubstr("|310,50|0|0,00||300,00|9|10,50|0,00|0,00|")));
    const SpedOutcome outcome = writeSpedFile(station, march()).value();
    EXPECT_EQ(spedFaults(shop.files(), outcome.file), "");
}

/// A Simples item whose CSOSN states no IPI declares none, whatever its line holds: the note neither states it nor
/// charges it.
TEST_F(SpedMonth, DeclaresOnlyTheIpiThatTheNoteStates) {
    // The goods are 1 x 90 and 4 x 7.5. The header's 4.5 is the IPI of the first line alone, 5 %
    // of 90, although the second line stores 2.4 of its own.
    shop.add(notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|cliente|cd_fiscal|modelo|serie|totalipi|chavenf\n"
             "0100005|0000961|C|NF|20260314|0100003|5102|55|1|4.5|" +
                 accessKey("3226031122233300018155001000000961100000096"));
    shop.add(saida::table,
             "nota|cliente|codigo|desc|quantidade|unitario|datal|codfisc|st|ipi|totalipi\n"
             "0100005|0100003|1002|CALCA|1|90|20260314|5102|900|5|4.5\n"
             "0100005|0100003|1003|MEIA|4|7.5|20260314|5101|101|8|2.4\n");
    // The goods' 120,00 and the 900 item's 4,50; the 101 item's operations without its 2,40.
    EXPECT_THAT(linesOf("C100"), testing::Contains(HasSubstr("|0000961|")));
    EXPECT_THAT(linesOf("C100"),
                testing::Contains(HasSubstr("|124,50|0|0,00||120,00||0,00|0,00|0,00|0,00|0,00|||4,50|")));
    EXPECT_THAT(linesOf("C190"), testing::Contains("|C190|900|5102|0,00|94,50|0,00|0,00|0,00|0,00|0,00|0,00||"));
    EXPECT_THAT(linesOf("C190"), testing::Contains("|C190|101|5102|0,00|30,00|0,00|0,00|0,00|0,00|0,00|0,00||"));
    const SpedOutcome outcome = writeSpedFile(station, march()).value();
    EXPECT_EQ(spedFaults(shop.files(), outcome.file), "");
}

// Removing the accountant is the only change to a month that otherwise succeeds, so the error can
// have no other cause.
TEST_F(SpedMonth, RefusesAFirmWithoutAccountant) {
    shop.empty(bl0100::table);
    const auto text = spedText(station, march());
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().message(), "Faltou Informar dados do Contabilista");
}

/// A month without notes, coupons, card payments or stock, worked out from the layout: 53 lines.
constexpr std::string_view emptyMonth =
    R"(|0000|009|1|01032026|31032026|LOJA TESTE LTDA|11222333000181||ES|082345678|3205309|||A|1|
|0001|0|
|0005|LOJA TESTE LTDA|29010000|AVENIDA CENTRAL|||CENTRO||||
|0100|JOAO CONTADOR|12345678909|ES012345|||||||||||
|0990|5|
|C001|1|
|C990|2|
|D001|1|
|D990|2|
|E001|0|
|E100|01032026|31032026|
|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|
|E116|000|0,00|31032026|121-0|||||032026|
|E990|5|
|G001|1|
|G990|2|
|H001|0|
|H005|31032026|0,00|01|
|H990|3|
|1001|0|
|1010|N|N|N|N|N|N|N|N|N|
|1990|3|
|9001|0|
|9900|0000|1|
|9900|0001|1|
|9900|0005|1|
|9900|0100|1|
|9900|0200|0|
|9900|0400|0|
|9900|0990|1|
|9900|C001|1|
|9900|C990|1|
|9900|D001|1|
|9900|D990|1|
|9900|G001|1|
|9900|G990|1|
|9900|E001|1|
|9900|E100|1|
|9900|E110|1|
|9900|E116|1|
|9900|E990|1|
|9900|H001|1|
|9900|H005|1|
|9900|H990|1|
|9900|1001|1|
|9900|1010|1|
|9900|1990|1|
|9900|9001|1|
|9900|9900|28|
|9900|9990|1|
|9900|9999|1|
|9990|31|
|9999|53|
)";

// Starts from the plain shop, without the notes or the preparation that SpedMonth adds.
class SpedEmptyMonth : public support::ShopTest {};

// The counts can be checked by hand: blocks 0, C, D, E, G, H and 1 have 5, 2, 2, 5, 2, 3 and 3
// lines, and block 9 has 31, which makes 53. The 9900 lines number 28, including the one that
// counts them. 0200 and 0400 are counted as 0 although the file has no such line.
TEST_F(SpedEmptyMonth, IsTheFileWorkedOutByHand) {
    shop.empty(bl0100::table);
    shop.add(bl0100::table, "campo2|campo3|campo4\nJOAO CONTADOR|12345678909|ES012345");
    shop.set(filial::table, filial::nome, "LOJA TESTE LTDA");
    // Stored with punctuation, but expected in register 0000 as its fourteen digits.
    shop.set(filial::table, filial::cgc, "11.222.333/0001-81");
    shop.set(filial::table, filial::uf, "ES");
    shop.set(filial::table, filial::inscricao, "082345678");
    shop.set(filial::table, filial::cod_mun, "3205309");
    shop.set(filial::table, filial::cep, "29010000");
    shop.set(filial::table, filial::endereco, "AVENIDA CENTRAL");
    shop.set(filial::table, filial::bairro, "CENTRO");
    // Products, notes and card payments add registers of their own, so these tables must be empty
    // for the text to match exactly.
    shop.empty(estoque::table);
    shop.empty(notasaid::table);
    shop.empty(nfiscal::table);
    shop.empty(r07::table);
    const SpedRequest march{.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")};
    EXPECT_EQ(spedText(station, march).value(), emptyMonth);
    const SpedOutcome outcome = writeSpedFile(station, march).value();
    EXPECT_EQ(spedFaults(shop.files(), outcome.file), "");
}

// The sale lines stay in their table, but without headers no note is gathered from them. The card
// payment, 12345 with two implied decimals, is then the only thing that names participant 101010,
// and its 1600 needs the matching 0150.
TEST_F(SpedMonth, ListsTheFirmAsParticipantOfItsCardSalesWithoutOwnNotes) {
    shop.empty(notasaid::table);
    shop.empty(nfiscal::table);
    shop.empty(r07::table);
    shop.add(r07::table, "datacupom|vpago\n20260315|000000012345");
    const std::string text = spedText(station, march()).value();
    EXPECT_THAT(text, HasSubstr("|1600|101010|123,45|0,00|\n"));
    EXPECT_THAT(text, HasSubstr("|0150|101010|"));
    EXPECT_THAT(text, HasSubstr("|9900|0150|1|\n"));
    const SpedOutcome outcome = writeSpedFile(station, march()).value();
    EXPECT_EQ(spedFaults(shop.files(), outcome.file), "");
}

// A bar or line break inside a value would split the record, so each becomes a space, and outer
// blanks are dropped. Block 0 counts 3: the 0000 added before the block was opened, its opening
// line and the closing line itself. A register passed to finish is counted as 0 when it has no
// lines.
TEST(SpedWriter, StripsBarsAndLineBreaksAndCountsEachBlock) {
    SpedWriter writer;
    writer.add({"0000", " A|B ", "x\ny"});
    writer.open('0', true);
    writer.close('0');
    writer.finish({"0200"});
    const std::vector<std::string> lines = splitLines(writer.text());
    EXPECT_EQ(lines.front(), "|0000|A B|x y|");
    EXPECT_THAT(lines, testing::Contains("|0990|3|"));
    EXPECT_THAT(lines, testing::Contains("|9900|0200|0|"));
    EXPECT_EQ(lines.back(), "|9999|" + std::to_string(lines.size()) + "|");
}

// The first two entries share CST, CFOP and rate and form one group with 150 of operations. The
// reduced part is 100 - 80 = 20; the second entry has no base and adds nothing, where a plain
// subtraction would make it 70.
TEST(AnalyticTotals, AddsAReducedBaseOnlyWhereTheCstReducesIt) {
    AnalyticTotals totals;
    totals.add(
        {.cst = "020", .cfop = "5102", .rate = 17, .operations = 100, .base = 80, .icms = "13.6"_d, .value = 100});
    totals.add({.cst = "020", .cfop = "5102", .rate = 17, .operations = 50, .base = 0, .icms = 0, .value = 50});
    totals.add({.cst = "000", .cfop = "5102", .rate = 17, .operations = 10, .base = 10, .icms = "1.7"_d, .value = 10});
    ASSERT_EQ(totals.groups().size(), 2U);
    EXPECT_EQ(totals.groups()[0].reducedBase, 20);
    EXPECT_EQ(totals.groups()[0].operations, 150);
    EXPECT_EQ(totals.groups()[1].reducedBase, 0);
}

}  // namespace
}  // namespace orvak::fiscalfiles
