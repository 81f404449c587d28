/*
 * Exercises the discount corrections and the order number stamping against a test shop's tables.
 * The fixture replaces the coupon notes and their items with five small notes, each standing for
 * one rule, and single tests add or remove rows before calling the function. Results are read back
 * from the tables, because the functions store their corrections there and return at most the
 * error texts.
 */
#include "fiscalfiles/sintegra/coupon_discounts.h"

#include "data/tables/cab60m.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "support/shop/shop.h"

namespace orvak::fiscalfiles {
namespace {

using namespace data;
using ::testing::ElementsAre;

/// Coupon notes of March 2026: the first dated the 1st, one with a discount over three items, one without discount
/// whose items carry some, one without gross amount, and one past the period.
class CouponDiscounts : public support::ShopTest {
protected:
    // Both tables are emptied first, so the rows below are the only ones the functions meet. Note
    // 0500001 is there to be dated on the first day: without it the spreading would not start.
    CouponDiscounts() {
        shop.empty(notasaid::table);
        shop.empty(saida::table);
        shop.add(notasaid::table,
                 "nota|data|cupomf|total|desconto|tot_dolar\n"
                 "0500001|20260301|000010|5|0|5\n"
                 "0500002|20260302|000011|20|10|30\n"
                 "0500003|20260302|000012|10|0|10\n"
                 "0500004|20260303|000013|10|2|0\n"
                 "0500005|20260401|000014|10|2|12");
        shop.add(saida::table,
                 "nota|codigo|total1|desconto\n"
                 "0500001|1001|5|0\n"
                 "0500002|1001|10|0\n0500002|1002|10|0\n0500002|1003|10|0\n"
                 "0500003|1001|10|1.50\n"
                 "0500004|1001|10|0.50\n"
                 "0500005|1001|12|0");
    }

    // Reads the lines through the same index that the corrections use, so first and last item mean
    // the same here as there.
    std::vector<Decimal> discountsOf(const std::string& note) {
        std::vector<Decimal> discounts;
        for (const tables::Row& line : station.open(saida::table).matching(saida::byNota, {note})) {
            discounts.push_back(line[saida::desconto]);
        }
        return discounts;
    }

    std::vector<std::string> spreadMarch() {
        return spreadCouponDiscounts(station, Date::fromYmd("20260301"), Date::fromYmd("20260331"));
    }
};

TEST_F(CouponDiscounts, SpreadsEachNotesDiscountOverItsItemsWithinThePeriod) {
    EXPECT_THAT(spreadMarch(), testing::IsEmpty());
    // Each line's share is 10 * 10 / 30 = 3.33; the last one takes the 0.01 that rounding leaves.
    EXPECT_THAT(discountsOf("0500002"), ElementsAre("3.33"_d, "3.33"_d, "3.34"_d));
    // The header has no discount, so the 1.50 on the item is cleared.
    EXPECT_THAT(discountsOf("0500003"), ElementsAre(0));
    // No gross amount to share by, and a note past the period: left as they were.
    EXPECT_THAT(discountsOf("0500004"), ElementsAre("0.50"_d));
    EXPECT_THAT(discountsOf("0500005"), ElementsAre(0));
}

TEST_F(CouponDiscounts, SpreadsNothingWhenNoNoteIsDatedOnThePeriodsFirstDay) {
    shop.empty(notasaid::table);
    // Dated the 2nd while the period starts on the 1st: the note is inside the period, yet nothing
    // marks the start of the walk.
    shop.add(notasaid::table, "nota|data|cupomf|total|desconto|tot_dolar\n0500002|20260302|000011|20|10|30");
    spreadMarch();
    EXPECT_THAT(discountsOf("0500002"), ElementsAre(0, 0, 0));
}

TEST_F(CouponDiscounts, NamesTheNoteWhoseShareWouldBeNegative) {
    // The share is 2 * 10 / -10 = -2, which is refused and reported. The number sorts after the
    // April note 0500005, so this also shows that a note past the period does not end the walk.
    shop.add(notasaid::table, "nota|data|cupomf|total|desconto|tot_dolar\n0500006|20260305|000015|10|2|-10");
    shop.add(saida::table, "nota|codigo|total1|desconto\n0500006|1001|10|0");
    EXPECT_THAT(spreadMarch(), ElementsAre("Erro na nota ->0500006"));
}

TEST_F(CouponDiscounts, SettlesANotesDiscountOnItsFirstItem) {
    // The coupon number is blank: settling takes any note of the period with a discount, not only
    // coupon notes.
    shop.add(notasaid::table, "nota|data|cupomf|total|desconto|tot_dolar\n0500007|20260305||10|5|15");
    shop.add(saida::table, "nota|codigo|total1|desconto\n0500007|1001|10|1\n0500007|1002|5|1");
    settleNoteDiscounts(station, Date::fromYmd("20260301"), Date::fromYmd("20260331"));
    // The items carry 1 + 1 = 2 of the 5, so the first rises by 3 and the second stays.
    EXPECT_THAT(discountsOf("0500007"), ElementsAre(4, 1));
    // The note without gross amount, which the spreading leaves alone, is settled here: its only
    // item goes from 0.50 to 2.
    EXPECT_THAT(discountsOf("0500004"), ElementsAre(2));
    EXPECT_THAT(discountsOf("0500005"), ElementsAre(0));
}

TEST_F(CouponDiscounts, StampsTheOrderNumberFromThePeriodsFirstDayButNotOverAnotherPrintersNumber) {
    shop.config(config::cnsfe, "YVNZGVXS876");  // BEMATECH123, scrambled as the settings keep it
    shop.config(config::cnose, "007");
    shop.empty(cab60m::table);
    shop.add(cab60m::table,
             "dataemi|nsfe|nose\n20260228|BEMATECH123|001\n20260301|OUTRA|001\n20260301|BEMATECH123|001\n"
             "20260302|BEMATECH123|\n20260302|OUTRA|\n20260303|OUTRA|002");
    stampPrinterOrderNumber(station, Date::fromYmd("20260301"));
    // Row by row: the February day lies before the start; the other printer's 001 opens the range
    // but is kept; the configured printer's 001 and its blank both become 007; the other printer's
    // blank is filled; its 002 is kept.
    EXPECT_THAT(shop.column(cab60m::table, cab60m::nose), ElementsAre("001", "001", "007", "007", "007", "002"));
}

TEST_F(CouponDiscounts, StampsADarumaPrintersDaysInDateOrderWhereTheSettingsSaySo) {
    // Settings that carry the blank `checasint` of some installations.
    std::vector<tables::FieldSpec> fields(config::table.fields.begin(), config::table.fields.end());
    // The standard settings table lacks this field, so the file is removed and created again with
    // it. The row appended below never sets it, which leaves it blank as the date order requires.
    fields.push_back({"checasint", tables::FieldType::text, 1});
    const tables::TableFile settingsFile = station.file(config::table);
    settingsFile.remove().orThrow();
    settingsFile.create(fields).append(tables::Row(config::table)
                                           .set(config::cnsfe, "YVNZGVXS876")
                                           .set(config::cnose, "007")
                                           .set(config::marcaecf, "DARUMA"));
    shop.empty(cab60m::table);
    shop.add(cab60m::table, "dataemi|nsfe|nose\n20260305|BEMATECH123|001\n20260301|BEMATECH123|001");
    stampPrinterOrderNumber(station, Date::fromYmd("20260301"));
    // The row of the 5th is stored before that of the 1st, so the walk has not yet started when it
    // passes.
    EXPECT_THAT(shop.column(cab60m::table, cab60m::nose), ElementsAre("001", "007")) << "in stored order";
    // The same rows again: sorted by date, the 1st comes first and the 5th is now reached.
    stampPrinterOrderNumber(station, Date::fromYmd("20260301"), true);
    EXPECT_THAT(shop.column(cab60m::table, cab60m::nose), ElementsAre("007", "007"));
}

}  // namespace
}  // namespace orvak::fiscalfiles
