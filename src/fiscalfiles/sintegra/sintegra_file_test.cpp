/*
 * Builds a small shop month in the database, generates the fiscal file from it and compares the
 * lines, check reports, copies and refusals with amounts worked out by hand. One fixture loads the
 * shared March 2026 rows; each test adds or alters rows before it generates, because the generator
 * reads the tables anew on each call. Single registers are checked by slicing the 126-character
 * lines at fixed zero-based columns, and whole files go through the layout checker. Runs that stop
 * to tell the user something are driven through the cashier, which has to meet each message before
 * the outcome can be read.
 */
#include "fiscalfiles/sintegra/sintegra_file.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "data/tables/cab60m.h"
#include "data/tables/cfopsai.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::fiscalfiles {
namespace {

using namespace data;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/// What the authority's layout checker finds wrong with the file; empty when it passes.
std::string sintegraFaults(const os::FileSystem& files, const os::Path& file) {
    return support::fileFaults("check-sintegra", files.nativePath(file));
}

/// March 2026: two suppliers' purchases under one number, one with freight; a sale of exempt and taxed goods with
/// a withheld tax; a cancelled sale.
class SintegraMonth : public support::ShopTest {
protected:
    // The base rows are a set whose sums agree with each other; a changed amount here moves
    // expectations in many tests below. Number 957 is used by both suppliers and by a sale on
    // purpose, so a test that looks for 000957 must also compare the CNPJ, the CFOP or the issuer.
    SintegraMonth() {
        shop.empty(entra::table);
        // The first total is the two item lines plus the freight: 10 x 20,00 + 5 x 20,00 + 10,50 =
        // 310,50. One supplier's number is stored as 000957 and the other's as 957, so both become
        // 000957 once padded to the six digits of the file.
        shop.add(nfiscal::table, "emp|codigo|cod_fornec|dtent|cd_fiscal|vl_nf|valorfrete|al|modelo|serie\n" +
                                     station.emp() + "|000957|01001|20260305|1102|310.50|10.50|17|55|1\n" +
                                     station.emp() + "|957|01002|20260306|1102|50|0|0|55|1\n" + station.emp() +
                                     "|001200|01002|20260307|1303|80|0|0|55|1\n" + station.emp() +
                                     "|000777|09999|20260308|1353|25|0|0|57|1");
        // The two lines of 01001 carry different rates, 200,00 at 17 % = 34,00 and 100,00 at 12 %
        // = 12,00, which makes one note yield two register 50 lines. The last row is dated in
        // April and lies outside the month.
        shop.add(entra::table,
                 "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st|baseicms|vlicms|aliqicmsp\n" +
                     station.emp() + "|000957|01001|1001|10|20|20260305|1102|000|200|34|17\n" + station.emp() +
                     "|000957|01001|1002|5|20|20260305|1102|000|100|12|12\n" + station.emp() +
                     "|957|01002|1003|2|25|20260306|1102|040|0|0|0\n" + station.emp() +
                     "|958|01002|1003|2|25|20260406|1102|040|0|0|0");
        // The totals equal the items below: 5 x 10,00 + 10 x 10,00 = 150,00 for the first sale, 4
        // x 10,00 = 40,00 for the second, and 10,00 for the cancelled one. The withheld 3,40
        // stands in the header alone, as the sale lines give no such value.
        shop.add(notasaid::table,
                 "nota|nf_fiscal|tipo|esp|data|datal|cliente|cd_fiscal|modelo|serie|icm|total|icmsubst|cancelada\n"
                 "0100001|0000957|C|NF|20260310|20260310|0100003|5102|55|1|17|150|0|\n"
                 "0100002|0000958|C|NF|20260311|20260311|0100003|5405|55|1|0|40|3.40|\n"
                 "0100003|0000959|C|NF|20260312|20260312|0100003|5102|55|1|17|10|0|CAN");
        shop.add(saida::table,
                 "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|bicms|vlicms|imposto|tipo_c_d\n"
                 "0100001|0100003|1001|5|10|20260310|5102|000|50|8.50|17|C\n"
                 "0100001|0100003|1004|10|10|20260310|5102|040|0|0|0|C\n"
                 "0100002|0100003|1005|4|10|20260311|5405|060|0|0|0|C\n"
                 "0100003|0100003|1001|1|10|20260312|5102|000|10|1.70|17|C");
    }

    /// A fiscal printer's day, another printer's on the same day, two days of model 2 notes and an NFC-e whose
    /// number is also a model 2 note's.
    void addCouponDays() {
        shop.config(config::cnsfe, "YVNZGVXS876");  // BEMATECH123, scrambled as the settings keep it
        shop.config(config::cnose, "001");
        // The settings above name the first printer, so the second row, of the same day, must stay
        // out of the file. The day's 500,00 less 20,00 cancelled leaves the 480,00 that the tests
        // expect at 17 %.
        shop.add(cab60m::table,
                 "dataemi|nsfe|mdf|ncodia|ncofdia|ncr|cro|vvb|vtge|cancela\n"
                 "20260310|BEMATECH123|2D|000100|000150|000010|001|500|10500|20\n"
                 "20260310|OUTRA|2D|000001|000009|000003|001|90|900|0");
        // Notes 101 and 102 share day and rate and so form one run; 103 falls on the next day and
        // starts another. The NFC-e keeps its number in `nnfce` instead of `nf_fiscal`, and its
        // 101 must not be joined to the model 2 note 101.
        shop.add(notasaid::table,
                 "nota|nf_fiscal|nnfce|modelo|data|notatn|total|basecal|icm\n"
                 "0200001|0000101||02|20260310|M2|10|10|17\n"
                 "0200002|0000102||02|20260310|M2|20|20|17\n"
                 "0200003|0000103||02|20260311|M2|5|0|0\n"
                 "0300001||000000101|65|20260310||15|15|17");
    }

    SintegraRequest march() const {
        // Fields not named here keep the defaults of the request: no inventory, current check
        // reports, live coupon stage and copies made. Tests change just what they are about.
        return {.period = {.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")}};
    }

    /// March with its inventory, which names product 1006, bought in February and left without a unit.
    SintegraRequest inventoryOfAProductWithoutUnit() {
        // This changes the shop, not merely the request: a file generated with inventory after the
        // call meets the blank unit. A test that needs a successful file first has to write it
        // before calling this.
        shop.set(estoque::table, estoque::byCodigo, {"1006"}, estoque::emb, "");
        shop.add(entra::table, "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st\n" + station.emp() +
                                   "|000990|01001|1006|3|2|20260215|1102|000");
        SintegraRequest request = march();
        request.inventory = true;
        request.inventoryDate = Date::fromYmd("20260331");
        return request;
    }

    // Generates the whole month again on each call, so rows added to the shop beforehand are seen.
    // It uses the plain March request; a test that needs other rules or the inventory has to call
    // `sintegraLines` itself.
    std::vector<std::string> linesOf(const std::string& type) {
        std::vector<std::string> found;
        for (const std::string& line : sintegraLines(station, march()).value()) {
            if (line.starts_with(type)) found.push_back(line);
        }
        return found;
    }

    /// Each register 50 of the note of that printed number: its CFOP, its total and its other values.
    std::vector<std::string> cfopTotalAndOthersOf(const std::string& number) {
        // Each entry is 4 + 13 + 13 = 30 characters. Column 55, the issuer, is skipped between
        // CFOP and total, and the other values start at 108, after total, base, ICMS and exempt of
        // 13 digits each (56 + 4 x 13). CFOP 5102 with 105,00 and 5,00 gives
        // 510200000000105000000000000500.
        std::vector<std::string> found;
        for (const std::string& line : linesOf("50")) {
            if (mid(line, 45, 6) == number) found.push_back(mid(line, 51, 4) + mid(line, 56, 13) + mid(line, 108, 13));
        }
        return found;
    }
};

TEST_F(SintegraMonth, WritesAFileThatTheLayoutCheckerPasses) {
    SintegraRequest request = march();
    request.inventory = true;
    request.inventoryDate = Date::fromYmd("20260331");
    const SintegraOutcome outcome = writeSintegraFile(station, request).value();
    EXPECT_EQ(outcome.file.name(), "SINT0326.TXT");
    EXPECT_EQ(sintegraFaults(shop.files(), outcome.file), "");
    for (const os::Path& copy : outcome.copies) EXPECT_EQ(shop.files().read(copy), shop.files().read(outcome.file));
    // The line end before 74 ties the match to the start of a line, so the digits 74 inside an
    // amount or a code can't satisfy it.
    EXPECT_THAT(shop.files().read(outcome.file), HasSubstr("\r\n74"));
}

TEST_F(SintegraMonth, KeepsTwoSuppliersNotesOfOneNumberApart) {
    const auto notes = linesOf("50");
    // The number alone is shared by three notes of the month, so the CNPJ in columns 2 to 15
    // decides whose line is counted.
    const auto withNumber = [&](std::string_view cnpj) {
        return std::ranges::count_if(
            notes, [&](const std::string& line) { return mid(line, 45, 6) == "000957" && mid(line, 2, 14) == cnpj; });
    };
    // The supplier's CNPJ may be stored with punctuation, while the file's field is 14 plain
    // digits; both sides must have the same form before they are compared.
    const std::string first =
        padLeft(digitsOnly(shop.row(forneced::table, forneced::byCodigo, "01001")[forneced::cgc]), 14, '0');
    const std::string second =
        padLeft(digitsOnly(shop.row(forneced::table, forneced::byCodigo, "01002")[forneced::cgc]), 14, '0');
    EXPECT_EQ(withNumber(first), 2);  // one line per rate: 12 % and 17 %
    // The second supplier's sole item is exempt and has one rate, 0 %, hence one line. A third
    // line under the first CNPJ, or none under this one, would mean that the two notes were merged
    // by number.
    EXPECT_EQ(withNumber(second), 1);
}

TEST_F(SintegraMonth, GivesASaleOneTotalForEachRate) {
    std::vector<std::string> sale;
    for (const std::string& line : linesOf("50")) {
        // The 'P' at column 55 marks a note of the shop's own issue and keeps the suppliers' notes
        // of the same number out. What is kept runs from the total to the end of the line: five
        // amounts of 13 digits, the rate and the situation.
        if (mid(line, 45, 6) == "000957" && line[55] == 'P' && mid(line, 51, 4) == "5102")
            sale.push_back(mid(line, 56, 70));
    }
    // total, base, ICMS, exempt, other and rate, from the items: 5 x 10,00 at 17 % and 10 x 10,00 exempt
    EXPECT_THAT(sale, Contains("0000000010000"
                               "0000000000000"
                               "0000000000000"
                               "0000000000000"
                               "0000000000000"
                               "0000N"));
    // The 17 % line holds just its own item, 5 x 10,00 = 50,00 with 8,50 of ICMS, not the 150,00
    // of the header. The two lines together add up to the header's total.
    EXPECT_THAT(sale, Contains("0000000005000"
                               "0000000005000"
                               "0000000000850"
                               "0000000000000"
                               "0000000000000"
                               "1700N"));
}

TEST_F(SintegraMonth, DeclaresTheWithheldTaxAndTheCancelledSale) {
    const auto substitution = linesOf("53");
    ASSERT_EQ(substitution.size(), 1U);
    // Columns 56 to 81 of register 53 are the substitution base and the withheld tax. The sale's
    // header states 3,40 of tax and no base, hence 13 zeros and then 340 cents.
    EXPECT_EQ(mid(substitution[0], 56, 26),
              "0000000000000"
              "0000000000340");
    const auto notes = linesOf("50");
    // The last character of register 50 is the situation: S for a cancelled note, N for a normal
    // one. A cancelled sale is still declared, it is not dropped from the file.
    EXPECT_TRUE(std::ranges::any_of(
        notes, [](const std::string& line) { return mid(line, 45, 6) == "000959" && line.back() == 'S'; }));
}

TEST_F(SintegraMonth, DeclaresAFreightOfAnUnknownCarrierWithoutAnotherOnesCnpj) {
    const auto freight = linesOf("70");
    ASSERT_EQ(freight.size(), 1U);
    // Supplier 09999 is the carrier that can't be found, so the CNPJ is 14 zeros, the state
    // registration ISENTO and the state two blanks; data left over from the supplier read before
    // would show here. In register 70 the total has 13 digits and the four amounts after it 14, so
    // the same 25,00 appears in two widths.
    EXPECT_EQ(freight[0],
              "70"
              "00000000000000"
              "ISENTO        "
              "20260308"
              "  "
              "57"
              "1"
              "  "
              "000777"
              "1353"
              "0000000002500"
              "00000000000000"
              "00000000000000"
              "00000000002500"
              "00000000002500"
              "2"
              "N");
}

TEST_F(SintegraMonth, DeclaresThePrintersDaysAndTheConsumerNotesByRuns) {
    addCouponDays();
    // Registers 60M and 60A end before column 126 (89 and 47 characters here), and the rest of the
    // line must be blanks. The register 61 texts already fill the line, so padding leaves them as
    // they are.
    const auto line = [](std::string_view text) { return padRight(text, 126); };
    const std::string printer =
        "20260310"
        "BEMATECH123         ";
    // Comparing the whole vector checks the order too: the day's master line first, then its
    // amount by rate, then the cancellations. It also shows that the other printer's 90,00 is
    // absent.
    EXPECT_EQ(linesOf("60"), (std::vector<std::string>{line("60M" + printer +
                                                            "001"
                                                            "2D"
                                                            "000100"
                                                            "000150"
                                                            "000010"
                                                            "001"
                                                            "0000000000050000"
                                                            "0000000001050000"),
                                                       line("60A" + printer +
                                                            "1700"
                                                            "000000048000"),
                                                       line("60A" + printer +
                                                            "CANC"
                                                            "000000002000")}));
    const std::string blanks(28, ' ');
    // The run 101 to 102 adds 10,00 + 20,00 = 30,00, with 5,10 of ICMS at 17 %. The NFC-e comes
    // after both model 2 days although its date is the earlier, because the notes are grouped by
    // model before day; its ICMS is 15,00 x 17 % = 2,55.
    EXPECT_EQ(linesOf("61"), (std::vector<std::string>{line("61" + blanks +
                                                            "20260310"
                                                            "02"
                                                            "D  "
                                                            "  "
                                                            "000101"
                                                            "000102"
                                                            "0000000003000"
                                                            "0000000003000"
                                                            "000000000510"
                                                            "0000000000000"
                                                            "0000000000000"
                                                            "1700 "),
                                                       line("61" + blanks +
                                                            "20260311"
                                                            "02"
                                                            "D  "
                                                            "  "
                                                            "000103"
                                                            "000103"
                                                            "0000000000500"
                                                            "0000000000000"
                                                            "000000000000"
                                                            "0000000000000"
                                                            "0000000000000"
                                                            "0000 "),
                                                       line("61" + blanks +
                                                            "20260310"
                                                            "65"
                                                            "   "
                                                            "  "
                                                            "000101"
                                                            "000101"
                                                            "0000000001500"
                                                            "0000000001500"
                                                            "000000000255"
                                                            "0000000000000"
                                                            "0000000000000"
                                                            "1700 ")}));
    SintegraRequest request = march();
    EXPECT_EQ(sintegraFaults(shop.files(), writeSintegraFile(station, request).value().file), "");
}

TEST_F(SintegraMonth, ListsThePurchaseWhoseTotalLeavesItsFreightOutAndOpensTheList) {
    const SintegraOutcome outcome = writeSintegraFile(station, march()).value();
    EXPECT_EQ(outcome.differences, 1);
    const std::string report = shop.files().read(station.folders().company / "ERROSINT.TXT");
    EXPECT_THAT(report, HasSubstr("Nota de Entrada ->000957Valor Total ->      310,50 Valor do Registro 50      300,00"
                                  "    DIFERENCA      10,50\n"));
    EXPECT_THAT(report, Not(HasSubstr("Nota de SAIDA")));
    // The list is opened through a command line, unlike the PDF of the other report, which is
    // looked for among the opened documents.
    EXPECT_THAT(shop.shell.commandLines(), Contains(HasSubstr("ERROSINT.TXT")));
}

TEST_F(SintegraMonth, ListsEveryNoteWithItsTotalsInTheCheckReport) {
    addCouponDays();
    writeSintegraFile(station, march()).value();
    const std::string report = shop.files().read(station.folders().company / "ENTSAI.TXT");
    // The purchase of 01001 at 17 %: 10 x 20,00, base 200,00, ICMS 34,00.
    EXPECT_THAT(report, HasSubstr("\n000957 1102        200,00        200,00         34,00 0000000000000 "
                                  "0000000000000 1700      0,00\n"));
    // The cancelled sale keeps its 10,00 and 1,70 in the report, and the word CANCELADO takes the
    // place of the amount in the last column.
    EXPECT_THAT(report, HasSubstr("000959 5102         10,00         10,00          1,70 0000000000000 "
                                  "0000000000000 1700  CANCELADO\n"));
    // The coupon part shows the same figures as register 60, 500,00 - 20,00 = 480,00 at 17 % and
    // the 20,00 cancelled, and the line below it the same run as register 61.
    EXPECT_THAT(report, HasSubstr("\n10/03/2026 1700      480,00\n10/03/2026 CANC       20,00\n"));
    EXPECT_THAT(report, HasSubstr("\n000101          000102        30,00          30,00         1700\n"));
    EXPECT_TRUE(shop.files().exists(station.folders().company / "ENTSAI.PDF"));
    EXPECT_THAT(shop.shell.documents, Contains(station.folders().company / "ENTSAI.PDF"));
}

TEST_F(SintegraMonth, WarnsOfAPurchaseWhoseLinesCarryAnotherCfopAsItIsMetEvenBeforeAStop) {
    // The header has CFOP 1403 and no item line is added for it, which is what the warning tells.
    // It is a warning and not a refusal: the file is still written once the user has answered.
    shop.add(nfiscal::table,
             "emp|codigo|cod_fornec|dtent|cd_fiscal|vl_nf\n" + station.emp() + "|000961|01001|20260309|1403|10");
    const std::string warning = "NOTA de entrada ->000961    Com CFOP->1403 SEM ITEM";
    // Filled by the started call, which can't finish until its messages have been answered; until
    // `expectFinished` returns, it must not be read as the result.
    std::optional<Result<SintegraOutcome>> outcome;
    cashier.start([&] { outcome = writeSintegraFile(station, march()); }).expectMessage(warning).expectFinished();
    ASSERT_TRUE(outcome && *outcome);
    EXPECT_TRUE(shop.files().exists(station.folders().company / "SINT0326.TXT"));

    // An inventoried product without unit stops the file after the warning was told.
    const SintegraRequest request = inventoryOfAProductWithoutUnit();
    // The warning has to come first, then the refusal: it is told when the purchase is met, not
    // gathered for the end, so a later stop can't swallow it.
    cashier.start([&] { outcome = writeSintegraFile(station, request); }).expectMessage(warning);
    cashier.expectMessage("Produto [1006          ]sem unidade de medida  validação cancelada").expectFinished();
    // The first run left a successful outcome here, so finding a failure proves that the second
    // run replaced it.
    ASSERT_TRUE(outcome && !*outcome);
}

TEST_F(SintegraMonth, ServesTwoStationsAtOnceAndLeavesTheStockAsItWas) {
    // Taken before both generations and compared afterwards: the inventory is worked out from the
    // movements, and the quantities kept with the products must not be touched by that sum.
    const auto stock = shop.column(estoque::table, estoque::quant);
    const std::unique_ptr<common::Station> terminal = shop.terminal();
    SintegraRequest request = march();
    request.inventory = true;
    // A date inside the month, with sales after it, makes the inventory differ from the stock of
    // the month's end, so the movements have to be weighed by date.
    request.inventoryDate = Date::fromYmd("20260305");
    const SintegraOutcome here = writeSintegraFile(station, request).value();
    const SintegraOutcome there = writeSintegraFile(*terminal, request).value();
    // Each station writes to a path of its own. The contents must still be equal, since both read
    // the same tables for the same request.
    EXPECT_NE(here.file, there.file);
    EXPECT_EQ(shop.files().read(here.file), shop.files().read(there.file));
    EXPECT_EQ(shop.column(estoque::table, estoque::quant), stock);
}

TEST_F(SintegraMonth, DeclaresTheInventoryOfEachCouponStagesProducts) {
    shop.set(estoque::table, estoque::byCodigo, {"1002"}, estoque::tipo, "I");
    // Clearing the product's cost is not enough on its own, as a purchase may give one too; the
    // entry added below is therefore priced at 0 as well. Product 1005 then has no cost from
    // either place.
    shop.set(estoque::table, estoque::byCodigo, {"1005"}, estoque::compra, 0);
    shop.add(entra::table, "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st\n" + station.emp() +
                               "|000990|01001|1005|3|0|20260302|1102|000");
    const auto inventory = [&](CouponStage coupons) {
        SintegraRequest request = march();
        request.inventory = true;
        request.inventoryDate = Date::fromYmd("20260331");
        request.coupons = coupons;
        std::set<std::string> codes;
        for (const std::string& line : sintegraLines(station, request).value()) {
            // Columns 10 to 23 of register 74 are the product code, after the type and the eight
            // digits of the date. The code is padded with blanks and has to be trimmed to match
            // the plain codes below.
            if (line.starts_with("74")) codes.insert(trim(mid(line, 10, 14)));
        }
        return codes;
    };
    const std::set<std::string> live = inventory(CouponStage::live);
    EXPECT_TRUE(live.contains("1001"));
    EXPECT_FALSE(live.contains("1002")) << "of type I";
    EXPECT_FALSE(live.contains("1005")) << "without cost";
    const std::set<std::string> couponSales = inventory(CouponStage::couponSales);
    EXPECT_TRUE(couponSales.contains("1002") && couponSales.contains("1005"));
    const std::set<std::string> secondForm = inventory(CouponStage::secondForm);
    EXPECT_TRUE(secondForm.contains("1002"));
    EXPECT_FALSE(secondForm.contains("1005"));
}

TEST_F(SintegraMonth, DeclaresTheIpiOfASaleOfTwoCfopsOnce) {
    shop.empty(cfopsai::table);  // no flag of the CFOPs may move the other values
    // The header's 128,00 is 100,00 + 20,00 of goods and 8,00 of IPI, and the items below split
    // that IPI into 5,00 and 3,00. The lines expected are thus 105,00 for 5102 and 23,00 for 5405,
    // again 128,00 together; putting the note's whole IPI on both lines would count it twice.
    shop.add(notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|datal|cliente|cd_fiscal|modelo|serie|icm|total|totalipi|cancelada\n"
             "0100004|0000960|C|NF|20260313|20260313|0100003|5102|55|1|17|128|8|");
    shop.add(saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|bicms|vlicms|imposto|totalipi|tipo_c_d\n"
             "0100004|0100003|1001|10|10|20260313|5102|000|100|17|17|5|C\n"
             "0100004|0100003|1004|2|10|20260313|5405|010|0|0|0|3|C");
    const std::vector<std::string> sale = cfopTotalAndOthersOf("000960");
    // CFOP, total with the IPI, and other values: each line the IPI of its own items, the note's 8,00 once
    EXPECT_THAT(sale,
                ::testing::UnorderedElementsAre("510200000000105000000000000500", "540500000000023000000000000300"));
    const SintegraOutcome outcome = writeSintegraFile(station, march()).value();
    EXPECT_EQ(sintegraFaults(shop.files(), outcome.file), "");
}

/// A Simples item whose CSOSN states no IPI declares none, whatever its line holds: the note neither states it nor
/// charges it.
TEST_F(SintegraMonth, DeclaresOnlyTheIpiThatTheNoteStates) {
    shop.empty(cfopsai::table);
    shop.add(notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|datal|cliente|cd_fiscal|modelo|serie|icm|total|totalipi|cancelada\n"
             "0100005|0000961|C|NF|20260314|20260314|0100003|5102|55|1|0|120|4.5|");
    // Both items hold an IPI amount, but the one with 101 must declare none: 4 x 7,50 stays 30,00
    // and its 2,40 is ignored. The one with 900 declares 90,00 + 4,50 = 94,50, with 4,50 as other
    // values.
    shop.add(saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|bicms|vlicms|imposto|ipi|totalipi|tipo_c_d\n"
             "0100005|0100003|1002|1|90|20260314|5102|900|0|0|0|5|4.5|C\n"
             "0100005|0100003|1003|4|7.5|20260314|5101|101|0|0|0|8|2.4|C");
    const std::vector<std::string> sale = cfopTotalAndOthersOf("000961");
    EXPECT_THAT(sale,
                ::testing::UnorderedElementsAre("510200000000094500000000000450", "510100000000030000000000000000"));
    const SintegraOutcome outcome = writeSintegraFile(station, march()).value();
    EXPECT_EQ(sintegraFaults(shop.files(), outcome.file), "");
}

TEST_F(SintegraMonth, RefusesAnEntryLineWithoutTaxSituation) {
    // The blank `st` of a single purchase line is enough to refuse the month, and no header is
    // added for the note. The refusal is tested at `sintegraLines`, before any file is concerned.
    shop.add(entra::table, "n_fiscal|cod_fornec|codigo|quant_e|dataen|st\n000960|01001|1001|1|20260315|");
    const auto lines = sintegraLines(station, march());
    ASSERT_FALSE(lines.ok());
    EXPECT_THAT(lines.error().message(), HasSubstr("sem classificacao fiscal favor acertar validacao cancelada"));
}

/// The register 50 line of a note and CFOP, from its total on: total, base, ICMS, exempt, other values, rate and
/// situation.
std::vector<std::string> amountsOf(const std::vector<std::string>& lines, std::string_view number,
                                   std::string_view cfop) {
    // Five amounts of 13 digits, a rate of 4 and the situation make the 70 characters kept, so the
    // other values start at 52 and the exempt amount at 39 within each entry. A note with several
    // rates gives several entries; one that isn't declared gives an empty vector.
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (mid(line, 45, 6) == number && mid(line, 51, 4) == cfop) found.push_back(mid(line, 56, 70));
    }
    return found;
}

TEST_F(SintegraMonth, RefusesAnAmountWiderThanItsFieldNamingTheNoteAndWritesNothing) {
    // 100.000 x 100.000,00 is kept by the sale line and fits register 50's 13 digits, not register 54's 12.
    shop.add(notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|datal|cliente|cd_fiscal|modelo|serie|icm\n"
             "0100010|0000961|C|NF|20260313|20260313|0100003|5102|55|1|0");
    // In cents the amount is 1000000000000, which has 13 digits. Cutting it to 12 would declare a
    // wrong value in a line that still has the right length, so the generator refuses and names
    // field, register and note.
    shop.add(saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|tipo_c_d\n"
             "0100010|0100003|1004|100000|100000|20260313|5102|040|C");
    const auto refused = writeSintegraFile(station, march());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(),
              "O valor 1000000000000 não cabe nos 12 dígitos do campo 'valorpro' do registro 54, nota 000961.");
    // The refusal comes from building the lines, before the month's file is put in place, so
    // nothing under the final name may exist.
    EXPECT_FALSE(shop.files().exists(station.folders().company / "SINT0326.TXT"));
}

TEST_F(SintegraMonth, RefusesASaleToACustomerWithoutCnpjOrCpf) {
    // Both document columns are blank on purpose, `pf_cpf` and `cpf_cli`: the customer SO CPF of
    // another test shows that a CPF alone is enough to declare a note.
    shop.add(cliente::table, "codigo|nm_cli|pf_cpf|cpf_cli\n0100099|SEM DOCUMENTO||");
    shop.add(notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|cliente|cd_fiscal|modelo|serie\n"
             "0100009|0000960|C|NF|20260313|0100099|5102|55|1");
    shop.add(saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|tipo_c_d\n"
             "0100009|0100099|1001|1|10|20260313|5102|040|C");
    const auto refused = writeSintegraFile(station, march());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), "CGC DA NOTA DE SAIDA  ->000960  Invalido \nValidacao cancelada ");
    EXPECT_FALSE(shop.files().exists(station.folders().company / "SINT0326.TXT"));
}

TEST_F(SintegraMonth, DeclaresAConsignmentReturnWithoutTotalOrItems) {
    // The header gives no total although the item is worth 10,00. The amounts in register 50 must
    // therefore come out as zeros for CFOP 5929, and not be filled in from the sale line.
    shop.add(notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|cliente|cd_fiscal|modelo|serie\n"
             "0100009|0000960|C|NF|20260313|0100003|5929|55|1");
    shop.add(saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|tipo_c_d\n"
             "0100009|0100003|1001|1|10|20260313|5929|040|C");
    EXPECT_THAT(amountsOf(linesOf("50"), "000960", "5929"), testing::ElementsAre(std::string(13 * 5, '0') + "0000N"));
    EXPECT_THAT(amountsOf(linesOf("54"), "000960", "5929"), IsEmpty());
}

TEST_F(SintegraMonth, LeavesTheWithheldTaxOutWhenTheSettingsSaySo) {
    SintegraRequest request = march();
    // The base month does hold a withheld tax, the 3,40 that gives one register 53 under the
    // default rules, so the absence seen here is the work of this setting.
    request.rules.substitutionRegisters = false;
    for (const std::string& line : sintegraLines(station, request).value()) EXPECT_FALSE(line.starts_with("53"));
}

TEST_F(SintegraMonth, DeclaresTheRemovedCancelledNotesWithTheirIcmsAlone) {
    shop.add(cliente::table, "codigo|nm_cli|pf_cpf|cpf_cli|pf_ci|uf_cli\n0100098|SO CPF||12345678909|ISENTO|ES");
    // Of the three removed notes just the first is declared: the second is of model 02 and the
    // third is dated in April. In this table `imposto` is the ICMS amount, 1,70, and `icm` the
    // rate, while in the sale lines above `imposto` is the rate.
    shop.add(ntexclui::table,
             "nota|nf_fiscal|cancelada|esp|data|modelo|serie|cd_fiscal|cliente|tipont|imposto|icm\n"
             "0100010|0000970|CAN|NF|20260314|55| 1|5102|0100098||1.70|17\n"
             "0100011|0000971|CAN|NF|20260314|02|D|5102|0100098||1.70|17\n"
             "0100012|0000972|CAN|NF|20260414|55|1|5102|0100098|4|1.70|17");
    const auto notes = linesOf("50");
    const auto cancelled =
        std::ranges::find_if(notes, [](const std::string& line) { return mid(line, 45, 6) == "000970"; });
    // Stops the test here if the note is missing, as the lines below read through the iterator.
    ASSERT_NE(cancelled, notes.end());
    // The 11 digits of the CPF are padded with zeros to the 14 of the CNPJ field. The series,
    // stored as blank and 1, comes out at the left of its three columns.
    EXPECT_EQ(mid(*cancelled, 2, 43), "00012345678909ISENTO        20260314ES551  ");
    // The 26 zeros before are total and base, the 26 after are exempt and other values; between
    // them stand the 170 cents of ICMS. The line ends with 17 % and S for cancelled.
    EXPECT_EQ(mid(*cancelled, 56, 70), std::string(26, '0') + "0000000000170" + std::string(26, '0') + "1700S");
    EXPECT_THAT(amountsOf(notes, "000971", "5102"), IsEmpty());
    EXPECT_THAT(amountsOf(notes, "000972", "5102"), IsEmpty());
}

TEST_F(SintegraMonth, RefusesAProductThatIsNotInStock) {
    // The line joins sale 0100001, which is valid without it, so the unknown product is the one
    // reason for the refusal. The message shows the code padded to 14 characters, the width of the
    // file's product field.
    shop.add(saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|tipo_c_d\n"
             "0100001|0100003|NAOEXISTE|1|10|20260310|5102|040|C");
    const auto refused = sintegraLines(station, march());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), "Produto [NAOEXISTE     ] Não cadastrado no estoque validação cancelada");
}

TEST_F(SintegraMonth, AnInventoriedProductWithoutUnitStopsTheFileButNotItsCheckReports) {
    // Bought before the period: only the inventory names it.
    const SintegraRequest request = inventoryOfAProductWithoutUnit();
    const os::Path company = station.folders().company;
    std::optional<Result<SintegraOutcome>> stopped;
    // The call waits at its message box, so what is checked between here and `expectMessage` is
    // the state while the user hasn't answered yet.
    cashier.start([&] { stopped = writeSintegraFile(station, request); });
    // The user meets the stop before the reports' viewers open over it.
    EXPECT_THAT(shop.shell.documents, Not(Contains(company / "ENTSAI.PDF")));
    cashier.expectMessage("Produto [1006          ]sem unidade de medida  validação cancelada").expectFinished();
    ASSERT_TRUE(stopped && !*stopped);
    // The number `cancelled` tells the caller that the user has already seen the message; showing
    // the error again would tell it twice.
    EXPECT_EQ(stopped->error().number(), ErrorNumber::cancelled) << "told already";
    EXPECT_FALSE(shop.files().exists(company / "SINT0326.TXT")) << "an unfinished file is not left for the state";
    for (const char* report : {"ENTSAI.TXT", "entsaie.txt", "ENTSAI.PDF", "ERROSINT.TXT"}) {
        EXPECT_TRUE(shop.files().exists(company / report)) << report;
    }
    // The reports hold what was gathered before the stop: the notes' registers were complete when
    // the inventory failed, so the purchase appears with its 200,00.
    EXPECT_THAT(shop.files().read(company / "ENTSAI.TXT"), HasSubstr("\n000957 1102        200,00"));
    EXPECT_THAT(shop.shell.documents, Contains(company / "ENTSAI.PDF"));
}

TEST_F(SintegraMonth, NamesEachProductOnceWithTheRateOfItsFirstNote) {
    SintegraRequest request = march();
    request.inventory = true;
    request.inventoryDate = Date::fromYmd("20260331");
    std::map<std::string, std::string> rates;
    for (const std::string& line : sintegraLines(station, request).value()) {
        if (line.starts_with("75")) {
            // `emplace` answers false for a code that is already there, so a product named by two
            // register 75 lines fails at once. The code starts at column 18, after the type and
            // the two dates, and the ICMS rate at 104.
            EXPECT_TRUE(rates.emplace(trim(mid(line, 18, 14)), mid(line, 104, 4)).second);
        }
    }
    // 1001 came first in a purchase whose first line is at 12 %; 1004 in a sale whose first line is exempt; a
    // product only in stock has no rate.
    EXPECT_EQ(rates.at("1001"), "1200");
    EXPECT_EQ(rates.at("1004"), "0000");
    for (const auto& [code, rate] : rates) {
        // The five codes left out here occur in the month's notes and may have a rate; the others
        // get into register 75 through the inventory alone.
        if (!isOneOf(code, {"1001", "1002", "1003", "1004", "1005"})) {
            EXPECT_EQ(rate, "0000") << code;
        }
    }
}

TEST_F(SintegraMonth, DeclaresThePurchasesOtherExpensesKeptOutOfTheBase) {
    // Replaces the purchase headers of the base month but keeps its item lines, so the 17 % and 12
    // % items of 000957 still give two register 50 lines. The 7,50 of `outras` is not part of the
    // 300,00 total.
    shop.empty(nfiscal::table);
    shop.add(nfiscal::table, "emp|codigo|cod_fornec|dtent|cd_fiscal|vl_nf|al|modelo|serie|outras|outd\n" +
                                 station.emp() + "|000957|01001|20260305|1102|300|17|55|1|7.50|N\n" + station.emp() +
                                 "|957|01002|20260306|1403|50|0|55|1|0|");
    shop.add(entra::table, "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st|totalbsub|totalvsub\n" +
                               station.emp() + "|957|01002|1005|1|10|20260306|1403|060|12|1.20");
    // The earlier generator writes the lines as they are summed: both rates of the first supplier's note take its
    // other expenses. The substitution base is no exempt amount.
    SintegraRequest earlier = march();
    // Under the default corrections the lines may be altered as they are written; this setting
    // lets the test see the amounts as they were summed.
    earlier.rules.writeCorrections = WriteCorrections::typedOnly;
    std::vector<std::string> notes;
    std::ranges::copy_if(sintegraLines(station, earlier).value(), std::back_inserter(notes),
                         [](const std::string& line) { return line.starts_with("50"); });
    const std::string first =
        padLeft(digitsOnly(shop.row(forneced::table, forneced::byCodigo, "01001")[forneced::cgc]), 14, '0');
    // The other supplier's purchase has the same printed number, so the lines are first narrowed
    // by CNPJ and then by number and CFOP.
    std::vector<std::string> firstSuppliers;
    std::ranges::copy_if(notes, std::back_inserter(firstSuppliers),
                         [&](const std::string& line) { return mid(line, 2, 14) == first; });
    const auto taxed = amountsOf(firstSuppliers, "000957", "1102");
    ASSERT_EQ(taxed.size(), 2U);
    // Both rates carry the full 7,50: the other expenses are repeated on each line of the note,
    // not shared out between them.
    for (const std::string& amounts : taxed) EXPECT_EQ(mid(amounts, 52, 13), "0000000000750");
    for (const std::string& amounts : amountsOf(notes, "000957", "1403"))
        EXPECT_EQ(mid(amounts, 39, 13), std::string(13, '0'));
    // The loop above would pass without a single line to look at; the count makes sure that the
    // CFOP 1403 purchase was declared, and once.
    EXPECT_EQ(amountsOf(notes, "000957", "1403").size(), 1U);
}

/// A month of one purchase and one sale, written out by hand from the layout in tests/expected/sintegra-month.txt:
/// each product named with the rate of its note, and register 90 counting the registers that the file holds.
class SintegraSmallMonth : public support::ShopTest {};

TEST_F(SintegraSmallMonth, IsTheFileWorkedOutByHand) {
    // The company's data goes into the opening registers of the file, so each value that shows
    // there is fixed here instead of relying on the sample shop. A change to one of them needs the
    // same change in the expected file.
    shop.set(filial::table, filial::nome, "LOJA TESTE LTDA");
    shop.set(filial::table, filial::cgc, "11.222.333/0001-81");
    shop.set(filial::table, filial::inscricao, "082345678");
    shop.set(filial::table, filial::cidade, "VITORIA");
    shop.set(filial::table, filial::estado, "ES");
    shop.set(filial::table, filial::endereco, "AVENIDA CENTRAL");
    shop.set(filial::table, filial::end_numero, 100);
    shop.set(filial::table, filial::complement, "");
    shop.set(filial::table, filial::bairro, "CENTRO");
    shop.set(filial::table, filial::cep, "29010000");
    shop.set(filial::table, filial::contato, "MARIA");
    shop.set(filial::table, filial::telefone, "(27) 3333-4444");
    // The sample shop's own movements would add notes, products and counts to the file; these
    // tables must be empty before the one purchase and the one sale go in.
    for (const tables::TableDef* table : {&entra::table, &entram::table, &nfiscal::table, &notasaid::table,
                                          &saida::table, &cab60m::table, &ntexclui::table, &cfopsai::table}) {
        shop.empty(*table);
    }
    shop.add(nfiscal::table, "emp|codigo|cod_fornec|dtent|cd_fiscal|vl_nf|al|modelo|serie\n" + station.emp() +
                                 "|000957|01001|20260305|1102|200|17|55|1");
    shop.add(entra::table,
             "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st|baseicms|vlicms|aliqicmsp\n" +
                 station.emp() + "|000957|01001|1001|10|20|20260305|1102|000|200|34|17");
    // One item of 2 x 10,00 = 20,00 at 17 % gives 3,40. Header and item agree, as do the
    // purchase's 200,00 and 34,00, so the expected lines follow straight from the rows.
    shop.add(notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|cliente|cd_fiscal|modelo|serie|icm|total\n"
             "0100001|0000958|C|NF|20260310|0100003|5102|55|1|17|20");
    shop.add(saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|bicms|vlicms|imposto|tipo_c_d\n"
             "0100001|0100003|1004|2|10|20260310|5102|000|20|3.40|17|C");
    const SintegraRequest march{.period = {.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")}};
    const SintegraOutcome outcome = writeSintegraFile(station, march).value();
    std::stringstream expected;
    // Opened in binary so that CR LF is read unchanged on each platform; the comparison covers the
    // line ends and the blank padding byte by byte.
    expected << std::ifstream{support::sourcePath("tests/expected/sintegra-month.txt"), std::ios::binary}.rdbuf();
    EXPECT_EQ(shop.files().read(outcome.file), expected.str());
    EXPECT_EQ(sintegraFaults(shop.files(), outcome.file), "");
}

TEST(SintegraFileName, IsTheMonthsOrTheLongPeriods) {
    EXPECT_EQ(sintegraFileName(Date::fromYmd("20200301"), Date::fromYmd("20200331")), "SINT0320.TXT");
    // This period has 31 days, as many as March above, but crosses into April: the name depends on
    // both dates lying in one month, not on the length.
    EXPECT_EQ(sintegraFileName(Date::fromYmd("20200315"), Date::fromYmd("20200414")), "SINTEGRA.TXT");
}

}  // namespace
}  // namespace orvak::fiscalfiles
