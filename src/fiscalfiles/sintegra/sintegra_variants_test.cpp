/*
 * Runs each form of the generator against one small shop and checks the register lines, files,
 * reports and refusals it produces. The fixture adds the same notes before each test, and a test
 * adds rows of its own where it needs another case. `linesBy` serves the checks on lines, and the
 * writers serve those on files and messages. Expectations cut the fixed-width lines at offsets
 * counted from zero, or match a run of digits that crosses several fields. Amounts have two
 * implied decimals: 0000000005500 is 55,00.
 */
#include "fiscalfiles/sintegra/sintegra_variants.h"

#include <set>

#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/shop/shop.h"

namespace orvak::fiscalfiles {
namespace {

using namespace data;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

/// March 2026: a purchase with insurance and a line of no value, a sale of NF-e 000957 with IPI, an NFC-e of the
/// same number, and a note removed as cancelled.
class SintegraVariants : public support::ShopTest {
protected:
    SintegraVariants() {
        // Only the purchase items are emptied first, so the items of `entra` are exactly those
        // added here and by the test itself.
        shop.empty(entra::table);
        // The total of 210 is 10 x 20 of goods plus 10 of insurance, while `basecal` holds the
        // goods alone: 200. The second item line below has a price of 0 and is the line of no
        // value.
        shop.add(nfiscal::table,
                 "emp|codigo|cod_fornec|dtent|dt_emissao|cd_fiscal|vl_nf|valorsegur|basecal|al|modelo|"
                 "serie|outvs\n" +
                     station.emp() + "|000957|01001|20260305|20260304|1102|210|10|200|17|55|1|S");
        shop.add(entra::table,
                 "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st|baseicms|vlicms|aliqicmsp\n" +
                     station.emp() + "|000957|01001|1001|10|20|20260305|1102|000|200|34|17\n" + station.emp() +
                     "|000957|01001|1002|1|0|20260305|1102|040|0|0|0");
        // Both sales end up as number 000957 in the file, one from `nf_fiscal` and one from
        // `nnfce`; only the model, 55 or 65, tells them apart. The first totals 5 x 10 plus 5 of
        // IPI, the second 1 x 15.
        shop.add(notasaid::table,
                 "nota|nf_fiscal|nnfce|tipo|esp|data|cliente|cd_fiscal|modelo|serie|icm|total|cancelada\n"
                 "0100001|0000957||C|NF|20260310|0100003|5102|55|1|17|55|\n"
                 "0300001||000000957|C|NF|20260310|0100003|5102|65|1|17|15|");
        shop.add(saida::table,
                 "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|bicms|vlicms|imposto|totalipi|tipo_c_d\n"
                 "0100001|0100003|1001|5|10|20260310|5102|000|50|8.50|17|5|C\n"
                 "0300001|0100003|1004|1|15|20260310|5102|000|15|2.55|17|0|C");
        // This note has a header and no item rows, so its expected amounts can be traced to these
        // columns: a base of 10, a rate of 17 and ICMS of 1.70.
        shop.add(ntexclui::table,
                 "nota|nf_fiscal|cancelada|esp|data|modelo|serie|cd_fiscal|cliente|tipont|imposto|icm|total|basecal\n"
                 "0100010|0000970|CAN|NF|20260314|55|1|5102|0100003||1.70|17|10|10");
    }

    static common::SintegraPeriod march() {
        return {.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")};
    }

    // Goes through the same `variantRequest` as the writers, so the lines checked here follow the
    // rules that the written files follow.
    std::vector<std::string> linesBy(SintegraGenerator generator) {
        return sintegraLines(station, variantRequest(station, generator, march())).value();
    }

    /// The register 50 lines of a number, from the model on.
    static std::vector<std::string> notes(const std::vector<std::string>& lines, std::string_view number) {
        // The number is the six characters at offset 45 and the model starts at 40; 86 characters
        // from there reach the end of the 126-character line. What is cut off in front is the
        // party, the date and the state, so the expectations need not repeat them.
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.starts_with("50") && mid(line, 45, 6) == number) found.push_back(mid(line, 40, 86));
        }
        return found;
    }

    // Returns whole lines of purchases and sales alike, so offsets into them are those of register
    // 54 itself.
    static std::vector<std::string> items(const std::vector<std::string>& lines) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.starts_with("54")) found.push_back(line);
        }
        return found;
    }
};

TEST_F(SintegraVariants, EveryGeneratorWritesAFileThatTheLayoutCheckerPasses) {
    for (const SintegraGenerator generator : {SintegraGenerator::current, SintegraGenerator::withoutWriteCorrections,
                                              SintegraGenerator::earlier, SintegraGenerator::withNfce}) {
        // A failure names the form by its place in the enum: 1 is `withoutWriteCorrections`, 3 is
        // `withNfce`.
        SCOPED_TRACE(static_cast<int>(generator));
        // The inventory date is given so that the layout check covers the inventory as well as the
        // notes.
        const std::string said = writeVariantFile(station, generator, march(), Date::fromYmd("20260331")).value();
        EXPECT_THAT(said, HasSubstr("SINT0326.TXT gravado com"));
        const os::Path file = station.folders().company / "SINT0326.TXT";
        // The expected empty text means that the checker reported no fault.
        EXPECT_EQ(support::fileFaults("check-sintegra", shop.files().nativePath(file)), "");
    }
}

TEST_F(SintegraVariants, TheEarlierFormsNumberTheInsuranceAndLeaveTheEmptyLineOut) {
    const auto current = items(linesBy(SintegraGenerator::current));
    const auto earlier = items(linesBy(SintegraGenerator::withoutWriteCorrections));
    // The text is the CFOP 1102, three blanks where the CST would stand, and the item number 992.
    EXPECT_THAT(current, Contains(HasSubstr("1102   992")));
    EXPECT_THAT(earlier, Contains(HasSubstr("1102   998")));
    // The difference of one is the line of no value. The insurance line is present in both forms
    // and only its number changes, so it does not alter the count.
    EXPECT_EQ(earlier.size() + 1, current.size());
    // The NFC-e form leaves the line of no value out too.
    EXPECT_THAT(items(linesBy(SintegraGenerator::withNfce)), Not(Contains(HasSubstr("1102040002"))));
    // Read as CFOP 1102, CST 040 and item 002: the purchase line with a price of 0, which the
    // current form keeps.
    EXPECT_THAT(current, Contains(HasSubstr("1102040002")));
    // Register 75 opens with the first day of the period, hence 75 followed by 20260301.
    EXPECT_THAT(linesBy(SintegraGenerator::withoutWriteCorrections), Contains(testing::StartsWith("7520260301")));
}

TEST_F(SintegraVariants, TheEarlierFormsLeaveTheSalesIpiOutOfItsTotal) {
    // 5 x 10,00 and 5,00 of IPI.
    EXPECT_THAT(notes(linesBy(SintegraGenerator::current), "000957"), Contains(HasSubstr("5102P0000000005500")));
    // The thirteen digits after "P" are the total: 55,00 in the current form, and 50,00 here once
    // the 5,00 of IPI stays out.
    EXPECT_THAT(notes(linesBy(SintegraGenerator::earlier), "000957"), Contains(HasSubstr("5102P0000000005000")));
}

TEST_F(SintegraVariants, DeclareTheRemovedCancelledNoteEachInItsForm) {
    // One run of thirteen zeros is one empty amount of register 50. The amounts follow each other
    // as total, base, ICMS, exempt and other values, and then come the rate, 1700 for 17 %, and
    // the situation letter.
    const std::string zeros(13, '0');
    // The current form: situation "S", its ICMS and rate.
    EXPECT_THAT(notes(linesBy(SintegraGenerator::current), "000970"),
                testing::ElementsAre(HasSubstr(zeros + zeros + "0000000000170" + zeros + zeros + "1700S")));
    // Without the write-time corrections, and in the NFC-e form: no ICMS, every value zero. The note was stored
    // without a situation, which the register does not allow: it is declared cancelled.
    for (const SintegraGenerator generator :
         {SintegraGenerator::withoutWriteCorrections, SintegraGenerator::withNfce}) {
        // `ElementsAre` with a single matcher also requires that the removed note is declared
        // exactly once.
        EXPECT_THAT(notes(linesBy(generator), "000970"),
                    testing::ElementsAre(HasSubstr(zeros + zeros + zeros + zeros + zeros + "1700S")));
    }
    // The earlier generator: its base and ICMS, and no total for a cancelled note.
    EXPECT_THAT(notes(linesBy(SintegraGenerator::earlier), "000970"),
                testing::ElementsAre(HasSubstr(zeros + "0000000001000" + "0000000000170" + zeros + zeros + "1700S")));
}

// The expected digits are the total 21000, the base 21000 and the start of the ICMS 3570: 210,00 x
// 17 % is 35,70.
TEST_F(SintegraVariants, TheEarlierGeneratorTakesThePurchasesIcmsFromItsBaseAndLeavesNoReport) {
    // The insured 10,00 is part of the base under `outvs` "S": 210,00 at 17 %.
    EXPECT_THAT(notes(linesBy(SintegraGenerator::earlier), "000957"),
                Contains(HasSubstr("1102T00000000210000000000021000000000000357")));
    const os::Path report = station.folders().company / "ERROSINT.TXT";
    // An old report is planted first, so its absence afterwards shows that this form removes a
    // stale one, not merely that it writes none.
    shop.files().replace(report, "old");
    writeVariantFile(station, SintegraGenerator::earlier, march(), {}).value();
    EXPECT_FALSE(shop.files().exists(report));
    EXPECT_FALSE(shop.files().exists(station.folders().company / "ENTSAI.TXT"));
}

TEST_F(SintegraVariants, TheEarlierGeneratorDeclaresThePurchasesOtherExpensesOutsideTheBaseAsOtherValues) {
    // The earlier form still honours this setting; under `withoutWriteCorrections` or `withNfce`
    // it would change nothing.
    shop.config(config::icmsout, "S");
    // Three purchases with expenses marked `outd` "N". Their totals are 100 + 6 = 106, 50 + 4 =
    // 54, and 100 - 10 + 3 = 93.
    shop.add(nfiscal::table, "emp|codigo|cod_fornec|dtent|cd_fiscal|vl_nf|outras|outd|basecal|al|modelo|serie\n" +
                                 station.emp() + "|000958|01001|20260305|1102|106|6|N|100|17|55|1\n" + station.emp() +
                                 "|000959|01001|20260305|1102|54|4|N|0|0|55|1\n" + station.emp() +
                                 "|000960|01001|20260305|1102|93|3|N|90|17|55|1");
    // The items give the goods without the expenses: 5 x 20, 1 x 50, and 5 x 20 with a discount of
    // 10. For the last note the other values come to 6,00: the total 93 less the base 90 leaves 3,
    // and the expenses add 3.
    shop.add(entra::table,
             "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|desconto|dataen|cfop|st|baseicms|vlicms|aliqicmsp\n" +
                 station.emp() + "|000958|01001|1001|5|20|0|20260305|1102|000|100|17|17\n" + station.emp() +
                 "|000959|01001|1003|1|50|0|20260305|1102|040|0|0|0\n" + station.emp() +
                 "|000960|01001|1001|5|20|10|20260305|1102|000|90|15.30|17");
    const auto lines = linesBy(SintegraGenerator::earlier);
    // With a base: the expenses come back as an item line inside it, and the total takes them.
    EXPECT_THAT(notes(lines, "000958"), testing::ElementsAre(HasSubstr("1102T"
                                                                       "0000000010600"
                                                                       "0000000010000"
                                                                       "0000000001700"
                                                                       "0000000000000"
                                                                       "0000000000600")));
    std::vector<std::string> expenses;
    for (const std::string& line : lines) {
        // In register 54 the note number stands at offset 21, the item number at 34 and the
        // amounts from 62 on. Item 999 is the line that carries the expenses.
        if (line.starts_with("54") && mid(line, 21, 6) == "000958" && mid(line, 34, 3) == "999")
            expenses.push_back(mid(line, 62, 36));
    }
    // Three amounts of twelve digits: a value of 6,00, no discount and a base of 6,00, so the
    // expenses line takes part in the base.
    EXPECT_THAT(expenses, testing::ElementsAre("000000000600000000000000000000000600"));
    // A discount on the lines leaves the other values at the total less the base, with the expenses.
    EXPECT_THAT(notes(lines, "000960"), testing::ElementsAre(HasSubstr("1102T"
                                                                       "0000000009300"
                                                                       "0000000009000"
                                                                       "0000000001530"
                                                                       "0000000000000"
                                                                       "0000000000600")));
    // Without one: they are other values, and the total takes them once.
    EXPECT_THAT(notes(lines, "000959"), testing::ElementsAre(HasSubstr("1102T"
                                                                       "0000000005400"
                                                                       "0000000000000"
                                                                       "0000000000000"
                                                                       "0000000000000"
                                                                       "0000000005400")));
}

TEST_F(SintegraVariants, OneFormChecksThePurchasesBasesInItsReport) {
    writeVariantFile(station, SintegraGenerator::withoutWriteCorrections, march(), {}).value();
    EXPECT_THAT(shop.files().read(station.folders().company / "ERROSINT.TXT"),
                HasSubstr("PARA O BASE DE CALCULO DA NOTA DE ENTRADA"));
    // This form prints two blanks before REGISTRO and the NFC-e form prints one, so the match also
    // tells which of them wrote the report.
    EXPECT_THAT(shop.files().read(station.folders().company / "ENTSAI.TXT"),
                HasSubstr("NOTA FISCAL MODELO 2  REGISTRO TIPO 61"));
    // The second run writes to the same folder, so the first form's reports must be read before it
    // starts.
    writeVariantFile(station, SintegraGenerator::withNfce, march(), {}).value();
    EXPECT_THAT(shop.files().read(station.folders().company / "ENTSAI.TXT"),
                HasSubstr("NOTA FISCAL MODELO 2 REGISTRO TIPO 61"));
    EXPECT_THAT(shop.files().read(station.folders().company / "ERROSINT.TXT"),
                HasSubstr("PARA O BASE DE CALCULO DA NOTA DE ENTRADA"));
}

TEST_F(SintegraVariants, TheNfceFormDeclaresAnNfceToAConsumerWithoutCpf) {
    // A sale of 10,00 to client 9999999, the consumer without CPF, with a number that no other
    // note of the fixture uses.
    shop.add(notasaid::table,
             "nota|nnfce|tipo|esp|data|cliente|cd_fiscal|modelo|icm|total\n"
             "0300002|000000958|C|NF|20260311|9999999|5102|65|17|10");
    shop.add(saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|bicms|vlicms|imposto|tipo_c_d\n"
             "0300002|9999999|1004|1|10|20260311|5102|000|10|1.70|17|C");
    // Model 65, three blanks for the series that the header lacks, number 000958, CFOP 5102 and a
    // total of 10,00.
    EXPECT_THAT(notes(linesBy(SintegraGenerator::withNfce), "000958"),
                testing::ElementsAre(testing::StartsWith("65   0009585102P0000000001000")));
    const auto lines = linesBy(SintegraGenerator::withNfce);
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        // Fourteen zeros fill the CNPJ field, and ISENTO is padded to the fourteen characters of
        // the state registration after it.
        return line.starts_with("50" + std::string(14, '0') + "ISENTO        ");
    }));
    // The item's ICMS base is its base, not its ICMS.
    const std::vector<std::string> declared = items(lines);
    const auto item =
        std::ranges::find_if(declared, [](const std::string& line) { return mid(line, 21, 6) == "000958"; });
    // Must stop the test when no item was found, because the next line dereferences the iterator.
    ASSERT_NE(item, declared.end());
    // The base stands at offset 86: 10,00 gives 000000001000, whereas the ICMS of 1,70 would give
    // 000000000170.
    EXPECT_EQ(mid(*item, 86, 12), "000000001000");
}

TEST_F(SintegraVariants, TheNfceFormNamesARefusedProductAsItsFieldHoldsIt) {
    // An empty `emb` is what makes the product count as having no unit. The message shows the code
    // padded with blanks to fourteen characters.
    shop.set(estoque::table, estoque::byCodigo, {"1004"}, estoque::emb, "");
    const auto withoutUnit = writeNfceFormFile(station, march(), {}, "T", "");
    ASSERT_FALSE(withoutUnit);
    EXPECT_EQ(withoutUnit.error().message(), "Produto [1004          ]sem unidade de medida  validação cancelada");
    // The unit is put back so that the second refusal can only come from the unknown product.
    shop.set(estoque::table, estoque::byCodigo, {"1004"}, estoque::emb, "UN");
    // Adds an item with product 1000 to the existing NF-e, so the note itself is valid and only
    // its product is refused.
    shop.add(saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|tipo_c_d\n"
             "0100001|0100003|1000|1|10|20260310|5102|040|C");
    const auto unknown = writeNfceFormFile(station, march(), {}, "T", "");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().message(), "Produto [1000          ] Não cadastrado no estoque validação cancelada");
    // Checked after both refusals: neither of them may leave a file behind.
    EXPECT_FALSE(shop.files().exists(station.folders().company / "SINT0326.TXT"));
}

TEST_F(SintegraVariants, EveryFormNamesAProductWithoutUnitAsItsFieldHoldsItInTheNotesAndTheInventory) {
    using Form = std::function<Result<std::string>(Date)>;
    // The inner lambdas capture by value because they are called long after the parameters `form`,
    // `correction` and `stage` are gone.
    const auto generator = [&](SintegraGenerator form, FlagCorrection correction = FlagCorrection::current) {
        return [=, this](Date inventory) { return writeVariantFile(station, form, march(), inventory, correction); };
    };
    const auto couponStage = [&](CouponStage stage) {
        return [=, this](Date inventory) { return writeCouponStageFile(station, stage, march(), inventory); };
    };
    // The names only label a failure; the functions beside them decide which form runs.
    const std::pair<std::string, Form> forms[] = {
        {"SINTEGRA", generator(SintegraGenerator::current)},
        {"SINT2ORVAK", generator(SintegraGenerator::withoutWriteCorrections)},
        {"SINT2ANTERIOR", generator(SintegraGenerator::earlier)},
        {"ACERTA5054", generator(SintegraGenerator::current, FlagCorrection::first)},
        {"ACERTA5054SANT", generator(SintegraGenerator::current, FlagCorrection::earlier)},
        {"SINT60ORVAK", couponStage(CouponStage::couponSales)},
        {"SINT601", couponStage(CouponStage::withDeletedCoupons)},
        {"SINT60ORVAK2", couponStage(CouponStage::secondForm)},
        {"RELNFEORVAK", [&](Date inventory) { return writeNfceFormFile(station, march(), inventory, "T", ""); }},
    };
    const auto stop = [](const std::string& code) {
        return "Produto [" + code + "]sem unidade de medida  validação cancelada";
    };
    // Sold in the period: the notes' products stop the file.
    shop.set(estoque::table, estoque::byCodigo, {"1001"}, estoque::emb, "");
    for (const auto& [name, form] : forms) {
        // An empty date leaves the inventory out, so this refusal comes from the notes alone.
        const auto written = form({});
        ASSERT_FALSE(written) << name;
        EXPECT_EQ(written.error().message(), stop("1001          ")) << name;
    }
    // Bought before the period: only the inventory names it, and the stop is told before the check reports.
    shop.set(estoque::table, estoque::byCodigo, {"1001"}, estoque::emb, "UN");
    // The product has no unit, and its only purchase is dated 15/02/2026, before the March period,
    // so no note of the file names it.
    shop.add(estoque::table, "emp|codigo|desc|emb|compra\n" + station.emp() + "|2002|CANETA AZUL||2");
    shop.add(entra::table, "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st\n" + station.emp() +
                               "|000990|01001|2002|3|2|20260215|1102|000");
    for (const auto& [name, form] : forms) {
        // Stays empty until the form has returned, which lets the last check tell a refusal from a
        // run that never finished.
        std::optional<Result<std::string>> written;
        // Here the refusal is expected both as a message on the screen and as the returned error,
        // so the form runs under `cashier`, and `expectFinished` comes before `written` is read.
        cashier.start([&] { written = form(Date::fromYmd("20260331")); }).expectMessage(stop("2002          "));
        cashier.expectFinished();
        ASSERT_TRUE(written && !*written) << name;
    }
}

TEST_F(SintegraVariants, TheNfceFormChecksEachNfceAgainstItsOwnTotal) {
    // The NF-e 957 and the NFC-e 957 are two notes; the NFC-e 958 declares 12,00 for 10,00 of items.
    shop.add(notasaid::table,
             "nota|nnfce|tipo|esp|data|cliente|cd_fiscal|modelo|icm|total\n"
             "0300002|000000958|C|NF|20260311|0100003|5102|65|17|12");
    shop.add(saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|bicms|vlicms|imposto|tipo_c_d\n"
             "0300002|0100003|1004|1|10|20260311|5102|000|10|1.70|17|C");
    writeVariantFile(station, SintegraGenerator::withNfce, march(), {}).value();
    const std::string report = shop.files().read(station.folders().company / "ERROSINT.TXT");
    // 65,00 would be the 50,00 of the NF-e and the 15,00 of the NFC-e added together, the sign
    // that two notes of one number had been merged.
    EXPECT_THAT(report, Not(HasSubstr("Valor do Registro 50       65,00")));
    // The NFC-e 000957 has a total of 15 and items of 15, so it must not appear among the
    // differences.
    EXPECT_THAT(report, Not(HasSubstr("Nota de SAIDA ->000957Valor Total ->       15,00")));
    // The header says 12,00 and the item is 1 x 10, so the reported difference is 2,00.
    EXPECT_THAT(report, HasSubstr("Nota de SAIDA ->000958Valor Total ->       12,00 Valor do Registro 50       10,00"
                                  "    DIFERENCA       2,00\n"));
}

TEST_F(SintegraVariants, TheNfceFormTakesItsScopeAndItsOneNote) {
    // Sets the two rules on the request directly, as `writeNfceFormFile` does, but returns the
    // lines instead of the text about the file.
    const auto linesOf = [&](const std::string& scope, const std::string& note) {
        SintegraRequest request = variantRequest(station, SintegraGenerator::withNfce, march());
        request.rules.scope = scope;
        request.rules.onlyNote = note;
        return sintegraLines(station, request).value();
    };
    // A set keeps the register types sorted and without repeats, so the expected list does not
    // depend on how many lines each has.
    const auto kinds = [](const std::vector<std::string>& lines) {
        std::set<std::string> found;
        for (const std::string& line : lines) found.insert(line.substr(0, 2));
        return found;
    };
    const auto entries = linesOf("E", "");
    EXPECT_THAT(notes(entries, "000957"), testing::AllOf(testing::SizeIs(2), testing::Each(HasSubstr("1102T"))));
    EXPECT_THAT(kinds(entries), ElementsAre("10", "11", "50", "54", "75", "90")) << "no coupon registers";
    // Register 90 counts this form's own registers, the freight's zero too, and no coupon or inventory register.
    EXPECT_THAT(mid(entries.back(), 30, 50),
                testing::MatchesRegex("50[0-9]{8}54[0-9]{8}700000000075[0-9]{8}99[0-9]{8}"));
    // The last 46 characters of register 90 are 45 blanks and the final "1". The 50 before them
    // are five groups of a two-digit type and an eight-digit count, for 50, 54, 70, 75 and 99.
    EXPECT_EQ(mid(entries.back(), 80, 46), std::string(45, ' ') + "1");
    // The note number filters purchases too: asking for 000958 leaves nothing of 000957.
    EXPECT_THAT(notes(linesOf("E", "000958"), "000957"), IsEmpty());
    const auto exits = linesOf("S", "");
    // `ElementsAre` fixes the order as well: the NF-e comes before the NFC-e of the same number.
    EXPECT_THAT(notes(exits, "000957"), ElementsAre(StartsWith("551  0009575102P"), StartsWith("65   0009575102P")));
    // One NF-e asked for: no NFC-e, and the purchases by the whole file's scope.
    const auto one = notes(linesOf("T", "000957"), "000957");
    EXPECT_THAT(one, Contains(HasSubstr("1102T")));
    EXPECT_THAT(one, Contains(StartsWith("551  0009575102P")));
    EXPECT_THAT(one, Not(Contains(StartsWith("65"))));
    // A file of purchases alone lacks the sales and coupon registers, so its layout is checked
    // separately from that of the full file.
    SintegraRequest request = variantRequest(station, SintegraGenerator::withNfce, march());
    request.rules.scope = "E";
    const SintegraOutcome outcome = writeSintegraFile(station, request).value();
    EXPECT_EQ(support::fileFaults("check-sintegra", shop.files().nativePath(outcome.file)), "");
}

TEST_F(SintegraVariants, TheNfceFormKeepsAnNfceApartFromTheNfeOfItsNumber) {
    const auto current = notes(linesBy(SintegraGenerator::current), "000957");
    const auto withNfce = notes(linesBy(SintegraGenerator::withNfce), "000957");
    EXPECT_THAT(withNfce, Contains(testing::StartsWith("65")));
    EXPECT_THAT(current, Not(Contains(testing::StartsWith("65"))));
    // Exactly one more line: the NFC-e is added on its own and neither replaces the NF-e nor is
    // summed into it.
    EXPECT_EQ(withNfce.size(), current.size() + 1);
}

}  // namespace
}  // namespace orvak::fiscalfiles
