/*
 * Runs the totals over a small set of receivables, first through the function and then through the
 * screen with its PDF copy.
 */
#include "reports/receipts_by_type.h"

#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using ReceiptsReport = support::ShopTest;

// Note 1 is listed twice but counted once, note 3 is refused by its first row, note 4 is not
// listed, and the 99 of note 2 falls a day after the period. Type X has no description on file.
TEST_F(ReceiptsReport, TotalsEachAuthorisedNoteOfThePeriodOnce) {
    shop.empty(data::tbpag::table);
    shop.add(data::tbpag::table, "codigo|desc\nD|Dinheiro");
    shop.add(data::receber::table,
             "pedido|tipo|dt_emissao|valor\n1|D|20260305|1000\n1|X|20260301|7\n2|D|20260305|200.5\n2|D|20260301|1\n"
             "2|D|20260306|99\n3|D|20260301|99\n4|D|20260301|99");
    const std::vector<ListedNote> notes{{"1", "SIM"}, {"1", "SIM"}, {"2", "M02"}, {"3", "NAO"}, {"3", "SIM"}};
    const Date first{2026, 3, 1};
    const Date last{2026, 3, 5};

    const ReceiptsByType receipts = receiptsByType(station, notes, first, last);
    const std::vector<TypeTotal> days{
        {first, "D", "Dinheiro", 1}, {first, "X", "", 7}, {last, "D", "Dinheiro", "1200.5"_d}};
    EXPECT_EQ(receipts.days, days);
    EXPECT_EQ(receipts.types, (std::vector<TypeTotal>{{first, "D", "Dinheiro", "1201.5"_d}, {first, "X", "", 7}}));

    // The previewed total is 1 + 7 + 1200.5 = 1208.5.
    cashier.start([&] { showReceiptsByType(station, notes, first, last); }).expectText("1.208,50");
    cashier.press(forms::Key::escape).expectFinished();
    EXPECT_TRUE(shop.files().read("C:\\ORVAK-E\\backup\\RELCAI.PDF").starts_with("%PDF"));
}

}  // namespace
}  // namespace orvak::reports
