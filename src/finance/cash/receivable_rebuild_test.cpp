/*
 * Exercises the rebuilding of receivables, the check over all notes and the copying back of
 * payment dates against the tables of a test shop. The fixture lays down one note with a stale
 * title and an unrelated cash row; each test changes what it needs, runs one operation and reads
 * the table again. Title numbers are mostly compared in table order, where rows that survive come
 * before those appended.
 */
#include "finance/cash/receivable_rebuild.h"

#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using testing::ElementsAre;
namespace nt = data::notasaid;
namespace receber = data::receber;

/// A note of customer 0100001 counted as thirteen instalments, of which slots 1 to 3 and 13 hold a value.
class ReceivableRebuild : public support::ShopTest {
protected:
    // The four values add up to the total of 100, and each slot has a type of its own. The stale
    // title of 99 has to be replaced, while the "CAIXA" row belongs to no note and has to survive
    // every rebuild.
    ReceivableRebuild() {
        shop.add(nt::table,
                 "emp|nota|nf_fiscal|tipo|cliente|vendedor|data|total|n_vezes|nome|fone_cli|"
                 "valor1|tipo1|venc1|valor2|tipo2|venc2|valor3|tipo3|venc3|valor13|tipo13|venc13\n"
                 "00|0100007|0000321|C|0100001|001|20260310|100|13|Ana|2733|"
                 "40|D|20260310|30|C|20260410|20|U|20260510|10|A|20260610");
        shop.add(receber::table,
                 "emp|pedido|numero|codigo|valor\n00|0100007|0000321/1|0100001|99\n"
                 "00|CAIXA|000000001|CAIXA|5");
    }

    tables::Row note() { return shop.header("0100007"); }
    std::vector<std::string> numbers() { return shop.column(receber::table, receber::numero); }
    // A new book for each call, so that its index matches the table as the test left it. The empty
    // company makes the rows take the station's branch, and the prefix "X" would show up in a
    // number only if the note had no fiscal number.
    Result<void> rebuild(std::string_view type, const CashOptions& options = {}) {
        ReceivableBook book{station, options};
        return book.rebuild(note(), type,
                            {.issued = station.day(), .entered = station.day(), .company = "", .prefix = "X"});
    }
};

TEST_F(ReceivableRebuild, WritesOneTitlePerInstalmentOfAllTwentySlots) {
    ASSERT_TRUE(rebuild("C"));
    EXPECT_THAT(numbers(), ElementsAre("000000001", "0000321/1", "0000321/2", "0000321/3", "0000321/13"));
    // Row 0 is the cash row, so rows 1 to 4 are slots 1, 2, 3 and 13. Slot 13 lies past the limits
    // for history and entry date, which is why both are empty there.
    const std::vector<tables::Row> rows = shop.rows(receber::table);
    EXPECT_EQ(rows[1][receber::dt_pag], station.day());  // money is settled at its due date
    EXPECT_EQ(rows[1][receber::historico], "Ana 2733");
    EXPECT_EQ(rows[3][receber::pg], "*");
    EXPECT_EQ(rows[4][receber::historico], "");
    EXPECT_EQ(rows[4][receber::dtentr], Date{});
    EXPECT_EQ(rows[2][receber::nm_cli],
              shop.row(data::cliente::table, data::cliente::byCodigo, {"0100001"})[data::cliente::nm_cli]);
}

/// A down payment that its title's paid column cannot keep is rebuilt open rather than paid in part, and every other
/// instalment is rebuilt after it.
TEST_F(ReceivableRebuild, ADownPaymentThatThePaidColumnCannotKeepIsRebuiltOpenAndTheRestFollow) {
    shop.set(nt::table, nt::byNota, {"0100007"}, nt::tipo1, "E");
    shop.set(nt::table, nt::byNota, {"0100007"}, nt::valor1, "12345678.91"_d);
    ASSERT_TRUE(rebuild("C"));
    EXPECT_THAT(numbers(), ElementsAre("000000001", "0000321/1", "0000321/2", "0000321/3", "0000321/13"));
    const tables::Row down = shop.rows(receber::table)[1];
    // The value stays whole while nothing is entered as paid; the payment date is empty because
    // the note's own slot has none.
    EXPECT_EQ(std::tuple(down[receber::valor], down[receber::pago], down[receber::dt_pag]),
              std::tuple("12345678.91"_d, Decimal{}, Date{}));
}

TEST_F(ReceivableRebuild, ASlotPastTheTwelfthAndTheCountIsAnEarlierPaymentsAndRaisesNoTitle) {
    // Paid anew in three, the counter cleared slots 4 to 12 only: slot 13 still holds the old payment.
    shop.set(nt::table, nt::byNota, {"0100007"}, nt::n_vezes, 3);
    // Slot 13 is past 12 and past the count of 3, and it takes both to leave it out.
    ASSERT_TRUE(rebuild("C"));
    EXPECT_THAT(numbers(), ElementsAre("000000001", "0000321/1", "0000321/2", "0000321/3"));
}

// "D", "O" and the switched-off option leave the stale title, "E" only removes it, and the doubled
// rows repeat each number but stop before slot 13.
TEST_F(ReceivableRebuild, EachTypeAndOptionHasItsOwnRows) {
    const std::vector<std::tuple<std::string, CashOptions, std::vector<std::string>>> cases{
        {"D", {}, {"0000321/1", "000000001"}},
        {"O", {}, {"0000321/1", "000000001"}},
        {"E", {}, {"000000001"}},
        {"S", {}, {"000000001", "0000321/1", "0000321/2", "0000321/3", "0000321/13"}},
        {"C", {.rebuildReceivables = false}, {"0000321/1", "000000001"}},
        {"C",
         {.doubledRows = true},
         {"000000001", "0000321/1", "0000321/2", "0000321/3", "0000321/1", "0000321/2", "0000321/3"}},
    };
    for (const auto& [type, options, expected] : cases) {
        // Each case starts from the same two rows, since the one before has changed the table. The
        // doubled case has to stay last, because the final check reads the row that it leaves at
        // the end.
        shop.empty(receber::table);
        shop.add(receber::table,
                 "emp|pedido|numero|codigo|valor\n00|0100007|0000321/1|0100001|99\n"
                 "00|CAIXA|000000001|CAIXA|5");
        ASSERT_TRUE(rebuild(type, options));
        std::vector<std::string> found = numbers();
        std::vector<std::string> sorted = expected;
        // Both sides are sorted, so the cases compare which numbers exist and how often, not their
        // order.
        std::ranges::sort(found);
        std::ranges::sort(sorted);
        EXPECT_EQ(found, sorted) << type;
    }
    // The second of the doubled rows holds the price multiplier's share: nothing at 1.
    EXPECT_EQ(shop.column(receber::table, receber::valor).back(), 0);
}

TEST_F(ReceivableRebuild, ATitleHeldElsewhereLeavesThemAll) {
    // Has to live until the end of the test, as the lock goes with it. The rebuild then fails
    // before removing or writing anything.
    const auto held = shop.hold(receber::table, receber::byNumero, {"0000321/1"});
    EXPECT_FALSE(rebuild("C"));
    EXPECT_THAT(numbers(), ElementsAre("0000321/1", "000000001"));
}

TEST_F(ReceivableRebuild, TheCheckRebuildsTheNotesWhoseCountIsWrong) {
    // Note 0100008 has one title for a count of 1 and keeps it. Note 0100007 has one title for a
    // count of 13 and is rebuilt with four, ahead of 0100009 because the check goes in note order.
    shop.add(nt::table,
             "emp|nota|tipo|cliente|vendedor|data|total|n_vezes|valor1|tipo1|venc1\n"
             "00|0100008|C|0100002|001|20260310|15|1|15|D|20260310\n"
             "00|0100009|C|0100002|001|20260310|12|0|12|D|20260310");
    shop.add(receber::table, "emp|pedido|numero|codigo|valor\n00|0100008|0100008/1|0100002|15");
    checkReceivables(station, {});
    // The note that counts no instalment and has no title gets one for its slot.
    EXPECT_THAT(numbers(), ElementsAre("000000001", "0100008/1", "0000321/1", "0000321/2", "0000321/3", "0000321/13",
                                       "0100009/1"));
}

TEST_F(ReceivableRebuild, PaymentDatesGoBackToTheirSlotsTheTenthToo) {
    // The first two rows are valid for slots 2 and 10. The third names a customer other than the
    // note's, and the fourth was issued on 27 February, a day before the window opens, so slots 3
    // and 1 stay empty.
    shop.add(receber::table,
             "emp|pedido|numero|codigo|valor|dt_emissao|dt_pag\n"
             "00|0100007|0000321/2|0100001|30|20260305|20260309\n"
             "00|0100007|0000321/10|0100001|30|20260305|20260308\n"
             "00|0100007|0000321/3|0100009|20|20260305|20260307\n"
             "00|0100007|0000321/1|0100001|40|20260227|20260301");
    copyPaymentDates(station);
    EXPECT_EQ(note()[nt::dtpg2], Date(2026, 3, 9));
    EXPECT_EQ(note()[nt::dtpg10], Date(2026, 3, 8));
    EXPECT_EQ(note()[nt::dtpg1], Date{});
    EXPECT_EQ(note()[nt::dtpg3], Date{});
}

TEST(TitleNumbers, TakeTheFiscalNumberOrTheOrderAndTheSeparatorOfTheType) {
    tables::Row note{nt::table};
    note.set(nt::nota, "0100001").set(nt::tipo, "C");
    EXPECT_EQ(titleNumber(note, "0100001", 3), "0100001/3");
    // The same prefix is passed again below, but the fiscal number now takes its place.
    note.set(nt::nf_fiscal, "0000042").set(nt::tipo, "S");
    EXPECT_EQ(titleNumber(note, "0100001", 12), "0000042\\12");
}

}  // namespace
}  // namespace orvak::finance
