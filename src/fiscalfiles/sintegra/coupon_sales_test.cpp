/*
 * Checks the coupon stage against a small shop whose figures can be added up by hand. The fixture
 * fills the tables, a test adds or replaces rows, and the lines that come back are compared whole
 * or by column. Tests of the stage alone call couponSaleLines, mostly through march(); those about
 * the finished file or report run the file writers and read the result from the company's folder.
 * Messages to the user are awaited through `cashier`. The expected lines repeat the fixture's
 * figures, so a changed row there has to be followed through the tests that use it.
 */
#include "fiscalfiles/sintegra/coupon_sales.h"

#include "data/tables/cab60m.h"
#include "data/tables/cfiscal.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/saida.h"
#include "fiscalfiles/sintegra/sintegra_variants.h"
#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/shop/shop.h"

namespace orvak::fiscalfiles {
namespace {

using namespace data;
using ::testing::ElementsAre;

/// March 2026: a coupon sale of a taxed and an untaxed product on the 10th, with a discount, a day with
/// cancellations; a day of the printer without coupons; two model 2 notes of one product and an NFC-e. The lines
/// below are worked out from the layout: the coupon's parts by rate code (F before T1), each with its items' total
/// less their discount, then the day's discounts and cancellations.
class CouponSales : public support::ShopTest {
protected:
    CouponSales() {
        shop.config(config::cnsfe, "YVNZGVXS876");  // BEMATECH123, scrambled as the settings keep it
        // The 10th has coupons, 100,00 of gross sales and 5,00 of cancellations. The 11th has no
        // coupon, so its lines can come only from the configured printer's own days.
        shop.add(cab60m::table,
                 "dataemi|nsfe|nose|mdf|ncodia|ncofdia|ncr|cro|vvb|vtge|cancela\n"
                 "20260310|BEMATECH123|001|2D|000100|000150|000010|001|100|10500|5\n"
                 "20260311|BEMATECH123|001|2D|000151|000160|000011|001|0|10500|0");
        // One code of each kind: T1 has a rate and is written "1700", FF has none and is written
        // as its first letter.
        shop.add(cfiscal::table, "cf|al\nT1|17\nFF|0");
        // The coupon's items below carry no rate code, so these product codes are what puts them
        // under T1 or FF.
        shop.set(estoque::table, estoque::byCodigo, {"1001"}, estoque::cf, "T1");
        shop.set(estoque::table, estoque::byCodigo, {"1004"}, estoque::cf, "FF");
        shop.set(estoque::table, estoque::byCodigo, {"1005"}, estoque::cf, "T1");
        // The tests compare complete lists of lines, so no other sale may be left in the tables.
        shop.empty(notasaid::table);
        shop.empty(saida::table);
        // The coupon's 28, 2 and 30 agree with its items, which sum to 30,00 with 1,50 and 0,50 of
        // discount. The other three notes have no coupon number and so never become coupon
        // headers.
        shop.add(notasaid::table,
                 "nota|data|cupomf|nose|total|desconto|tot_dolar|nf_fiscal|notatn|basecal|icm|nnfce|modelo\n"
                 "0600001|20260310|000123|001|28|2|30||||||\n"
                 "0200001|20260310||||||0000101|M2|10|17||02\n"
                 "0200002|20260310||||||0000102|M2|0|17||02\n"
                 "0300001|20260310||||||||||000000101|65");
        // The rate code is blank on the coupon's two items and given on the rest. The coupon
        // number matters to the second form, which reads no item without one.
        shop.add(saida::table,
                 "nota|codigo|quantidade|unitario|total1|desconto|datal|tb|cupomf\n"
                 "0600001|1001|2|10|20|1.50|20260310||000123\n0600001|1004|1|10|10|0.50|20260310||000123\n"
                 "0200001|1005|1|10|10|0|20260310|T1|\n0200002|1005|2|2.50|5|0|20260310|T1|\n"
                 "0300001|1004|1|10|10|0|20260310|FF|");
        // The two model 2 notes were added without a total; these 10 and 5 are the 15,00 that
        // register 61 is expected to show.
        shop.set(notasaid::table, notasaid::byNota, {"0200001"}, notasaid::total, 10);
        shop.set(notasaid::table, notasaid::byNota, {"0200002"}, notasaid::total, 5);
    }

    // For periods that are expected to succeed. Tests of a refusal call couponSaleLines themselves
    // and keep the result.
    CouponSaleLines march(const CouponSaleRules& rules = {}) {
        return couponSaleLines(station, Date::fromYmd("20260301"), Date::fromYmd("20260331"), rules).value();
    }
};

// Padded with blanks to the twenty characters of the serial's column, so that it can be set
// straight into an expected line.
constexpr std::string_view serial = "BEMATECH123         ";

TEST_F(CouponSales, DeclareTheCouponSalesByRateProductAndItem) {
    const std::string s(serial);
    // The whole list in order. FF sorts before T1, hence F with 10,00 less 0,50 before 1700 with
    // 20,00 less 1,50. DESC is 1,50 and 0,50 together, CANC the day's 5,00. Quantities have three
    // implied decimals, so 2 is written 2000. The 60D lines carry 20,00 and 10,00 without the
    // discount, and 17 per cent of 20,00 is 3,40. The 11th brings a 60M and an empty 1700, and the
    // 60R lines close the list.
    EXPECT_THAT(march().printerLines,
                ElementsAre("60M20260310" + s + "0012D000100000150000010001" + "0000000000010000" + "0000000001050000",
                            "60A20260310" + s + "F   000000000950", "60A20260310" + s + "1700000000001850",
                            "60A20260310" + s + "DESC000000000200", "60A20260310" + s + "CANC000000000500",
                            "60D20260310" + s + "1001          0000000002000" + "0000000000002000" +
                                "0000000000002000" + "1700" + "0000000000340",
                            "60D20260310" + s + "1004          0000000001000" + "0000000000001000" +
                                "0000000000001000" + "F   " + "0000000000000",
                            "60I20260310" + s + "2C000123001" + "1001          0000000002000" + "0000000000850" +
                                "000000002000" + "1700" + "000000000340",
                            "60I20260310" + s + "2C000123002" + "1004          0000000001000" + "0000000000950" +
                                "000000001000" + "F   " + "000000000000",
                            "60M20260311" + s + "0012D000151000160000011001" + "0000000000000000" + "0000000001050000",
                            "60A20260311" + s + "1700000000000000",
                            "60R032026" + std::string("1001          ") + "0000000002000" + "0000000000002000" +
                                "0000000000002000" + "1700",
                            "60R032026" + std::string("1004          ") + "0000000001000" + "0000000000001000" +
                                "0000000000001000" + "F   "));
}

TEST_F(CouponSales, DeclareTheModel2NotesByDayWithoutRateAndTheirProductsByMonth) {
    const CouponSaleLines lines = march();
    // One 61 and one 61R: both model 2 notes share a line, and the NFC-e of the same day adds
    // neither a run nor a product.
    ASSERT_EQ(lines.consumerLines.size(), 2U);
    EXPECT_EQ(mid(lines.consumerLines[0], 0, 2), "61");
    EXPECT_EQ(mid(lines.consumerLines[0], 30, 8), "20260310");
    // The first and the last number of the run, six digits each.
    EXPECT_EQ(mid(lines.consumerLines[0], 45, 12), "000101000102");
    EXPECT_EQ(mid(lines.consumerLines[0], 57, 13), "0000000001500");
    // The ICMS stays at zero although the first note has a base of 10 and a rate of 17.
    EXPECT_EQ(mid(lines.consumerLines[0], 83, 12), std::string(12, '0'));
    EXPECT_EQ(right(lines.consumerLines[0], 5), "0000 ");
    // Both notes sell product 1005: quantities 1 and 2 make 3,000, and 10,00 and 5,00 make 15,00.
    // Unlike the 61 line, this one carries the rate of the items' code.
    EXPECT_EQ(lines.consumerLines[1], "61R032026" + std::string("1005          ") + "0000000003000" +
                                          "0000000000001500" + "0000000000001500" + "1700");
}

TEST_F(CouponSales, RefuseACouponOfADayThePrinterDidNotClose) {
    // The printer has daily totals for the 10th and the 11th but none for the 12th, so the lookup
    // for this coupon finds nothing and the run is refused.
    shop.add(notasaid::table, "nota|data|cupomf|nose|total|tot_dolar\n0600002|20260312|000124|001|5|5");
    shop.add(saida::table, "nota|codigo|quantidade|unitario|total1|datal\n0600002|1001|1|5|5|20260312");
    const auto refused = couponSaleLines(station, Date::fromYmd("20260301"), Date::fromYmd("20260331"));
    ASSERT_FALSE(refused);
    // The coupon with the blanks of its field.
    EXPECT_EQ(refused.error().message(),
              "Data do cupom  não existe no arquivo 60M, PEDIDO->0600002 CUPOM FISCAL->000124   "
              "data do cupom12/03/2026validação cancelada favor verificar");
}

TEST_F(CouponSales, WithTheRemovedCouponsRateTheirCancellationsByTheirCode) {
    // CANC has no rate and begins with C, so it is written as the whole code and not as one
    // letter.
    shop.add(cfiscal::table, "cf|al\nCANC|0");
    // The removed sale has no items here, so it is not split and enters the sums with its own
    // total of 7 and its own rate code.
    shop.add(ntexclui::table, "nota|data|cupomf|nose|total|cf\n0600009|20260310|000122|001|7|CANC");
    const auto lines = march({.deletedCouponSales = true}).printerLines;
    const std::string s(serial);
    EXPECT_THAT(lines, testing::Contains("60A20260310" + s + "CANC000000000700"));
    // The 5,00 is the cancellation figure of the day's totals, which this form leaves out.
    EXPECT_THAT(lines, testing::Not(testing::Contains("60A20260310" + s + "CANC000000000500")));
}

TEST_F(CouponSales, WithTheRemovedCouponsSumAProductByThirteenCharactersAndSeekTheDaysByTheStoredSerial) {
    const std::string longCode = "12345678901234";
    shop.add(estoque::table, "codigo|desc|emb|cf\n" + longCode + "|CANETA AZUL|UN|T1");
    // Two equal sales of the long code within the same coupon: a form that sums by the whole code
    // makes one line of them.
    shop.add(saida::table,
             "nota|codigo|quantidade|unitario|total1|desconto|datal|tb|cupomf\n"
             "0600001|" +
                 longCode + "|1|2|2|0|20260310||000123\n0600001|" + longCode + "|1|2|2|0|20260310||000123");
    // Counts lines of one register that hold all fourteen characters, so a line with the code cut
    // short would not be counted.
    const auto count = [&](const std::vector<std::string>& lines, std::string_view type) {
        return std::ranges::count_if(
            lines, [&](const std::string& line) { return line.starts_with(type) && contains(line, longCode); });
    };
    const CouponSaleLines removed = march({.deletedCouponSales = true});
    // A code of fourteen never matches its first thirteen: each sale is a line of its own.
    EXPECT_EQ(count(removed.printerLines, "60D"), 2);
    // The months follow the same rule as the days: the two sales stay apart there as well.
    EXPECT_EQ(count(removed.printerLines, "60R"), 2);
    // The lines keep the whole code, while the product list names it by thirteen characters.
    EXPECT_THAT(removed.products, testing::Contains(testing::Key(longCode.substr(0, 13))));
    EXPECT_EQ(count(march().printerLines, "60D"), 1) << "the other form sums the code whole";
    // The printer's day without coupons is sought under the serial as stored: scrambled, it is not found.
    const auto days = [&] {
        // Looks for the 60M of the 11th, the day that no coupon brings in.
        return std::ranges::count_if(march({.deletedCouponSales = true}).printerLines,
                                     [](const std::string& line) { return line.starts_with("60M20260311"); });
    };
    EXPECT_EQ(days(), 0);
    // Now the setting holds the serial just as the daily totals do, so the same search finds the
    // day.
    shop.config(config::cnsfe, "BEMATECH123");
    EXPECT_EQ(days(), 1);
}

TEST_F(CouponSales, WithTheRemovedCouponsMakeTheCouponsFileAloneWithItsShortTotals) {
    // Model 2 notes, a stocked product and an inventory asked for: the coupons' file alone holds none of them.
    const common::SintegraPeriod period{.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")};
    // Together with the purchase below, this gives the shop something an inventory could list; the
    // file must still leave it out.
    shop.set(estoque::table, estoque::byCodigo, {"1001"}, estoque::compra, 4);
    shop.add(entra::table, "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st\n" + station.emp() +
                               "|000990|01001|1001|3|4|20260215|1102|000");
    writeCouponStageFile(station, CouponStage::withDeletedCoupons, period, Date::fromYmd("20260331"), "S").value();
    const os::Path file = station.folders().company / "SINT0326.TXT";
    std::string faults;
    // All faults are gathered into one text, so that a failure shows the full list and not just
    // the first.
    for (const std::string& fault : splitLines(support::fileFaults("check-sintegra", shop.files().nativePath(file)))) {
        faults += fault + "\n";
    }
    EXPECT_EQ(faults, "");
    std::map<std::string, int> kinds;
    const std::vector<std::string> lines = splitLines(shop.files().read(file));
    for (const std::string& line : lines) ++kinds[line.substr(0, 2)];
    // The ten lines of type 60 are one 60M, three 60A (F, 1700 and DESC), two 60D, two 60I and two
    // 60R. The printer's day without coupons is absent because the serial is sought as stored, and
    // there is no CANC line in this form.
    EXPECT_THAT(kinds, ElementsAre(testing::Pair("10", 1), testing::Pair("11", 1), testing::Pair("60", 10),
                                   testing::Pair("75", 2), testing::Pair("90", 1)));
    // The short form: the 60 and 75 lines, and all of them with the 10, 11 and 90 lines.
    EXPECT_EQ(mid(lines.back(), 30, 96), "600000001075000000029900000015" + std::string(65, ' ') + "1");
}

TEST_F(CouponSales, WithTheRemovedCouponsNameAnInventoriedProductByThirteenCharacters) {
    const std::string longCode = "12345678901234";
    // Without a unit: a code longer than thirteen characters is not asked for one. Bought before the period, only
    // the inventory of the whole file names it.
    shop.add(estoque::table, "emp|codigo|desc|emb|compra\n" + station.emp() + "|" + longCode + "|CANETA AZUL||2");
    shop.add(entra::table, "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st\n" + station.emp() +
                               "|000990|01001|" + longCode + "|3|2|20260215|1102|000");
    const common::SintegraPeriod period{.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")};
    writeCouponStageFile(station, CouponStage::withDeletedCoupons, period, Date::fromYmd("20260331"), "T").value();
    std::vector<std::string> inventory;
    std::vector<std::string> named;
    for (const std::string& line : splitLines(shop.files().read(station.folders().company / "SINT0326.TXT"))) {
        // The code stands at a different column in each type: from 10 in the 74 line and from 18
        // in the 75 line, counted from zero.
        if (line.starts_with("74")) inventory.push_back(trim(mid(line, 10, 14)));
        if (line.starts_with("75")) named.push_back(mid(line, 18, 14));
    }
    // The inventory line keeps all fourteen characters. The product line has thirteen and a blank
    // that fills the field, which is why its code is compared untrimmed.
    EXPECT_THAT(inventory, testing::Contains(longCode));
    EXPECT_THAT(named, testing::Contains(longCode.substr(0, 13) + " "));
    EXPECT_THAT(named, testing::Not(testing::Contains(longCode)));
}

TEST_F(CouponSales, BothFormsNameAnInventoriedProductWithoutUnitAsItsFieldHoldsIt) {
    // Bought before the period: only the inventory names it.
    shop.add(estoque::table, "emp|codigo|desc|emb|compra\n" + station.emp() + "|2002|CANETA AZUL||2");
    // A purchase in February, ahead of the March period, so no sale or purchase line of the file
    // brings the product in.
    shop.add(entra::table, "emp|n_fiscal|cod_fornec|codigo|quant_e|unitario|dataen|cfop|st\n" + station.emp() +
                               "|000990|01001|2002|3|2|20260215|1102|000");
    const common::SintegraPeriod period{.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")};
    const std::pair<CouponStage, std::string> forms[] = {
        {CouponStage::couponSales, "Produto [2002          ]sem unidade de medida  validação cancelada"},
        {CouponStage::secondForm, "Produto [2002          ]sem unidade de medida  validação cancelada"}};
    // Both forms must stop with the same words, the code filled with blanks to fourteen characters
    // between the brackets.
    for (const auto& [stage, refusal] : forms) {
        std::optional<Result<std::string>> written;
        cashier.start([&] { written = writeCouponStageFile(station, stage, period, Date::fromYmd("20260331")); });
        cashier.expectMessage(refusal).expectFinished();
        ASSERT_TRUE(written && !*written) << static_cast<int>(stage);
        // The error says that the run was cancelled and does not carry the message again, since
        // the user has already seen it.
        EXPECT_EQ(written->error().number(), ErrorNumber::cancelled) << "told already";
    }
}

TEST_F(CouponSales, SettleANegativePartOnItselfTooAndSumTheUntaxedCodesOfOneLetterInOneRow) {
    // Coupon 000500's part of FF has 8,00 of discount on 5,00 of items; coupon 000501 sells under two untaxed
    // codes of "C".
    shop.add(cfiscal::table, "cf|al\nCA|0\nCB|0");
    // The fixture's own coupon is taken out, as its amounts would add to the same rows of the
    // 10th.
    shop.empty(notasaid::table);
    shop.empty(saida::table);
    shop.add(notasaid::table,
             "nota|data|cupomf|nose|total|desconto|tot_dolar\n"
             "0600010|20260310|000500|001|17|8|25\n0600011|20260310|000501|001|7|0|7");
    // The FF item gives a gross of 13,00 and a total of -3,00. Settling sets the part to 13,00,
    // then takes 8,00 from both parts of the coupon: 5,00 for F and 12,00 for 1700. Each part now
    // holds the 8,00 as its discount, so DESC comes to 16,00. In the other coupon CB finds the row
    // that CA opened, and 3,00 and 4,00 make 7,00 there.
    shop.add(saida::table,
             "nota|codigo|quantidade|unitario|total1|desconto|datal|tb|cupomf\n"
             "0600010|1001|1|20|20|0|20260310||000500\n0600010|1004|1|5|5|8|20260310|FF|000500\n"
             "0600011|1004|1|3|3|0|20260310|CA|000501\n0600011|1004|1|4|4|0|20260310|CB|000501");
    const std::string s(serial);
    std::vector<std::string> totalisers;
    for (const std::string& line : march().printerLines) {
        if (line.starts_with("60A20260310")) totalisers.push_back(line);
    }
    // Both parts of 000500 bear its 8,00: the F part keeps its 5,00, the other 20,00 less 8,00.
    EXPECT_THAT(totalisers, ElementsAre("60A20260310" + s + "F   000000000500", "60A20260310" + s + "1700000000001200",
                                        "60A20260310" + s + "CA  000000000700", "60A20260310" + s + "DESC000000001600",
                                        "60A20260310" + s + "CANC000000000500"));
}

TEST_F(CouponSales, TheSecondFormTakesTheDaysOwnDiscountAndAddsUpToItsGrossSales) {
    // The fixture leaves this column out, and it is where the second form takes the amount of its
    // DESC line from.
    shop.set(cab60m::table, cab60m::byData, {Date::fromYmd("20260310")}, cab60m::desconto, 2);
    const auto lines = march({.secondForm = true}).printerLines;
    const std::string s(serial);
    // 9,50 and 18,50 of the coupon, its day's 2,00 of discounts and 5,00 of cancellations: the first line takes
    // the rest of the 100,00 of gross sales.
    EXPECT_THAT(
        lines, testing::IsSupersetOf({"60A20260310" + s + "F   000000007450", "60A20260310" + s + "1700000000001850",
                                      "60A20260310" + s + "DESC000000000200", "60A20260310" + s + "CANC000000000500"}));
    // The items less their discounts, numbered within their coupon.
    EXPECT_THAT(lines, testing::Contains("60I20260310" + s + "2C000123001" + "1001          0000000002000" +
                                         "0000000001850" + "000000001850" + "1700" + "000000000315"));
    // Product 1001 is declared at 18,50 here, against 20,00 in the first form. Its ICMS is 17 per
    // cent of 18,50, or 3,145, rounded to 3,15.
    EXPECT_THAT(lines, testing::Contains("60D20260310" + s + "1001          0000000002000" + "0000000000001850" +
                                         "0000000000001850" + "1700" + "0000000000315"));
}

TEST_F(CouponSales, TheSecondFormListsTheConsumerNotesProductsInTheOrderOfTheNotesNumbers) {
    // Note 0000103 is stored before note 0000099; only items with a coupon number are read.
    shop.add(notasaid::table,
             "nota|data|nf_fiscal|notatn|total|basecal|icm|modelo\n"
             "0200008|20260310|0000103|M2|10|10|17|02\n0200009|20260310|0000099|M2|7|7|17|02");
    // The coupon numbers stand on the items while the notes have none, so the notes remain
    // consumer notes and yet their items are read.
    shop.add(saida::table,
             "nota|codigo|quantidade|unitario|total1|datal|tb|cupomf\n"
             "0200008|1005|1|10|10|20260310|T1|000998\n0200009|1001|1|7|7|20260310|T1|000999");
    std::vector<std::string> products;
    for (const std::string& line : march({.secondForm = true}).consumerLines) {
        if (line.starts_with("61R")) products.push_back(trim(mid(line, 9, 14)));
    }
    // Number 0000099 sells 1001 and 0000103 sells 1005, so the list follows the numbers and not
    // the order of storing. The fixture's own two notes add nothing, as their items have no coupon
    // number.
    EXPECT_THAT(products, ElementsAre("1001", "1005"));
}

TEST_F(CouponSales, TheSecondFormSettlesANegativePartWithinItsOwnPrinterAndDay) {
    // Printer 001's coupon 000500 has a part whose discount exceeds it; printer 002's coupon of the same number
    // bears nothing of that discount.
    shop.add(cab60m::table,
             "dataemi|nsfe|nose|mdf|ncodia|ncofdia|ncr|cro|vvb|vtge|cancela\n"
             "20260310|SECOND999|002|2D|000001|000002|000001|001|80|1000|0");
    shop.empty(notasaid::table);
    shop.empty(saida::table);
    shop.add(notasaid::table,
             "nota|data|cupomf|nose|total|desconto|tot_dolar\n"
             "0600010|20260310|000500|001|17|8|25\n0600011|20260310|000500|002|80|0|80");
    // In printer 001's coupon the second item is 5,00 with 8,00 of discount, which makes that part
    // negative. If coupons were matched by number alone, the 8,00 would also be taken from printer
    // 002's parts.
    shop.add(saida::table,
             "nota|codigo|quantidade|unitario|total1|desconto|datal|tb|cupomf\n"
             "0600010|1001|1|20|20|0|20260310||000500\n0600010|1004|1|5|5|8|20260310||000500\n"
             "0600011|1001|1|50|50|0|20260310||000500\n0600011|1004|1|30|30|0|20260310||000500");
    const auto lines = march({.secondForm = true}).printerLines;
    const std::string second = "SECOND999           ";
    // 30,00 and 50,00 are the items' totals untouched.
    EXPECT_THAT(lines, testing::IsSupersetOf(
                           {"60A20260310" + second + "F   000000003000", "60A20260310" + second + "1700000000005000"}));
}

TEST_F(CouponSales, WarnOfAShortCouponNumberAsItIsMetAndGoOnEvenToAStop) {
    // Two characters with a value above zero are enough for the warning; the fixture's 000123 has
    // six and is not told.
    shop.add(notasaid::table, "nota|data|cupomf|nose|total|tot_dolar\n0600003|20260310|12|001|5|5");
    const std::pair<CouponSaleRules, std::string> forms[] = {
        {{}, "Cupom Fiscal de numero-> 12 do dia 10/03/2026 do Pedido ->0600003Invalido com menos de 6 digitos"},
        // The second form names the coupon as its field holds it.
        {{.secondForm = true},
         "Cupom Fiscal de numero-> 12        do dia 10/03/2026 do Pedido ->0600003Invalido com menos de 6 digitos"}};
    // The same short coupon is told once in each form, and lines are still made.
    for (const auto& [rules, warning] : forms) {
        std::optional<CouponSaleLines> lines;
        cashier.start([&] { lines = march(rules); }).expectMessage(warning).expectFinished();
        EXPECT_TRUE(lines && !lines->printerLines.empty());
    }
    // A coupon of a day the printer did not close stops the generation after the warning.
    shop.add(notasaid::table, "nota|data|cupomf|nose|total|tot_dolar\n0600004|20260312|000124|001|5|5");
    std::optional<Result<CouponSaleLines>> stopped;
    cashier.start([&] {
        stopped = couponSaleLines(station, Date::fromYmd("20260301"), Date::fromYmd("20260331"), {.secondForm = true});
    });
    // Headers are gathered before any day is looked up, so the warning has been shown by the time
    // the run is refused.
    cashier.expectMessage(forms[1].second).expectFinished();
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(*stopped);
}

TEST_F(CouponSales, TheSecondFormStampsTheOrderNumberOnThePrintersDaysBeforeItLooksThemUp) {
    // Days whose order number is blank, of a printer other than the one configured.
    shop.config(config::cnsfe, "");
    shop.config(config::cnose, "001");
    shop.empty(cab60m::table);
    // The coupon names printer 001, and days are sought by order number and date together. With
    // the blank left in these rows the coupon of the 10th would find no day and the file would be
    // refused.
    shop.add(cab60m::table,
             "dataemi|nsfe|nose|mdf|ncodia|ncofdia|ncr|cro|vvb|vtge|cancela\n"
             "20260301|BEMATECH123||2D|000090|000099|000009|001|0|10400|0\n"
             "20260310|BEMATECH123||2D|000100|000150|000010|001|100|10500|5");
    const common::SintegraPeriod period{.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")};
    writeCouponStageFile(station, CouponStage::secondForm, period, {}).value();
    // The number is written into the table itself, on both days, though just one of them has a
    // coupon.
    EXPECT_THAT(shop.column(cab60m::table, cab60m::nose), ElementsAre("001", "001"));
    const std::string file = shop.files().read(station.folders().company / "SINT0326.TXT");
    EXPECT_THAT(file, testing::HasSubstr("60M20260310" + std::string(serial) + "0012D000100000150000010001"));
}

// Months are compared as year and month: 202512 sorts before 202603, whereas the written forms
// 122025 and 032026 would sort the other way round.
TEST_F(CouponSales, DeclareTheMonthsOfAPeriodAcrossTheYearsEndInTheirOrder) {
    shop.add(cab60m::table,
             "dataemi|nsfe|nose|mdf|ncodia|ncofdia|ncr|cro|vvb|vtge|cancela\n"
             "20251230|BEMATECH123|001|2D|000090|000091|000009|001|7|10400|0");
    shop.add(notasaid::table, "nota|data|cupomf|nose|total|tot_dolar\n0600004|20251230|000090|001|7|7");
    // The item needs its coupon number here, because the second form would not read it otherwise.
    shop.add(saida::table, "nota|codigo|quantidade|unitario|total1|datal|cupomf\n0600004|1001|1|7|7|20251230|000090");
    const auto lines =
        couponSaleLines(station, Date::fromYmd("20251201"), Date::fromYmd("20260331"), {.secondForm = true}).value();
    std::vector<std::string> months;
    for (const std::string& line : lines.printerLines) {
        if (line.starts_with("60R")) months.push_back(mid(line, 3, 6));
    }
    // March appears twice because the coupon of the 10th sells two products, and each has its own
    // 60R line.
    EXPECT_THAT(months, ElementsAre("122025", "032026", "032026"));
}

TEST_F(CouponSales, TheNfceFormsReportSumsItsOwnTotalisersAgainstThePrintersGrossSales) {
    const common::SintegraPeriod period{.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")};
    writeVariantFile(station, SintegraGenerator::withNfce, period, {}).value();
    const std::string report = shop.files().read(station.folders().company / "ENTSAI.TXT");
    // The text from this heading to the end of the report, so that lines of earlier sections
    // cannot satisfy the checks.
    const std::string section = report.substr(report.find("soma do analitico"));
    // The four rows make 35,00, which against the printer's gross sales of 100,00 leaves 65,00.
    EXPECT_THAT(section, testing::HasSubstr("10/03/2026 F           9,50\n"
                                            "10/03/2026 1700       18,50\n"
                                            "10/03/2026 DESC        2,00\n"
                                            "10/03/2026 CANC        5,00\n"
                                            "TOTAL ->              35,00        100,00      65,00\n"
                                            "Diferenca no Desconto --->      -2,00\n"));
    // The day without coupons declares nothing to sum.
    EXPECT_THAT(section, testing::HasSubstr("11/03/2026 1700        0,00\n\n"));
    // A single rule of dashes in the section, although the period has two printer days.
    EXPECT_EQ(std::ranges::count(splitLines(section), std::string(75, '-')), 1);
}

TEST_F(CouponSales, MakeAFileThatTheLayoutCheckerPasses) {
    const common::SintegraPeriod period{.first = Date::fromYmd("20260301"), .last = Date::fromYmd("20260331")};
    const os::Path file = station.folders().company / "SINT0326.TXT";
    // Both forms write the same file name, so each result is checked before the next one replaces
    // it.
    for (const CouponStage stage : {CouponStage::couponSales, CouponStage::secondForm}) {
        writeCouponStageFile(station, stage, period, {}).value();
        EXPECT_EQ(support::fileFaults("check-sintegra", shop.files().nativePath(file)), "") << static_cast<int>(stage);
    }
    // The file belongs in the company's folder, and no copy may appear in this one.
    EXPECT_FALSE(shop.files().exists("C:\\SINTEGRA\\SINT0326.TXT"));
}

}  // namespace
}  // namespace orvak::fiscalfiles
