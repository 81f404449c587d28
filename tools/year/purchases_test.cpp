/*
 * Plants the rows of two sound notes straight into the header, line and payable tables, then
 * spoils one table at a time, or asks for a note that is not there, and expects the exact fault
 * lines. No screen is driven; the checks that read the tables are what is tested. The cases in a
 * loop restore or rewrite all three tables first, so that none sees what the one before it left.
 */
#include "year/purchases.h"

#include "data/tables/apagar.h"
#include "data/tables/entra.h"
#include "data/tables/nfiscal.h"
#include "support/shop/shop.h"
#include "year/typed_purchases.h"

namespace orvak::year {
namespace {

/// The first supplier's note imported from its XML, four lines and two duplicates of 180,00, and the first typed
/// note, one line of twenty pieces and two instalments of 30,00.
class Purchases : public support::ShopTest {
protected:
    // The base class is built by then, so its shop can already take the rows.
    Purchases() { storeSoundNotes(); }

    // Each table is emptied before it is filled, so that a repeated call restores the sound state
    // instead of doubling it. The imported note's figures follow the constants of importPurchase:
    // 4 lines of 30 pieces at 3 make 360, owed as two payables of 180. They have to change
    // together.
    void storeSoundNotes() {
        shop.empty(data::nfiscal::table);
        shop.add(data::nfiscal::table, "codigo|cod_fornec|vl_nf\n000001|00002|360\n700001|01001|60");
        shop.empty(data::entra::table);
        shop.add(data::entra::table,
                 "n_fiscal|codigo|quant_e\n000001|1001|30\n000001|1002|30\n000001|1003|30\n000001|1004|30\n"
                 "700001|1003|20");
        shop.empty(data::apagar::table);
        shop.add(data::apagar::table, "numero|valor\n000001/1|180\n000001/2|180\n700001/1|30\n700001/2|30");
    }

    // Number 1 is 000001 for an imported note and 700001 for a typed one, so the same range
    // reaches different rows in the two checks.
    std::vector<std::string> imported() { return payableFaults(shop.root.folder(), 1, 1); }
    std::vector<std::string> typed() { return typedPurchaseFaults(shop.root.folder(), 1, 1); }
};

// Both notes lie in the same tables, so this also shows that neither check takes the other's rows
// for its own.
TEST_F(Purchases, EachNoteHasItsLinesAndOwesItsTotal) {
    EXPECT_EQ(imported(), std::vector<std::string>{});
    EXPECT_EQ(typed(), std::vector<std::string>{});
}

// The faults are compared as a whole list, in the order in which payableFaults checks: header,
// lines, sum owed, count of payables. A missing duplicate breaks both the sum and the count, while
// one payable of 360 keeps the sum and breaks the count alone.
TEST_F(Purchases, AnImportedNoteWithoutItsHeaderALineOrADuplicateIsAFault) {
    const struct {
        const char* emptied;
        const tables::TableDef* table;
        const char* rows;
        std::vector<std::string> faults;
    } cases[] = {
        {"the header",
         &data::nfiscal::table,
         "codigo|cod_fornec|vl_nf\n700001|01001|60",
         {"the purchase 000001 is stored at 0.00, not 360.00"}},
        {"a line",
         &data::entra::table,
         "n_fiscal|codigo|quant_e\n000001|1001|30\n000001|1002|30\n000001|1003|30",
         {"the purchase 000001 has 3 line(s)"}},
        {"a duplicate",
         &data::apagar::table,
         "numero|valor\n000001/1|180",
         {"the purchase 000001 owes 180.00 in payables, not 360.00", "the purchase 000001 has 1 payable(s), not 2"}},
        {"the duplicates, paid as one",
         &data::apagar::table,
         "numero|valor\n000001/1|360",
         {"the purchase 000001 has 1 payable(s), not 2"}},
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.emptied);
        // The case before left one table spoilt that this one may not touch, so all three are
        // restored first.
        storeSoundNotes();
        shop.empty(*planted.table);
        shop.add(*planted.table, planted.rows);
        EXPECT_EQ(imported(), planted.faults);
    }
}

// The range takes in the sound note 000001, which adds no line, and 000002, which has no rows and
// fails each of the four checks at zero.
TEST_F(Purchases, ANoteThatWasNeverImportedIsAFault) {
    EXPECT_EQ(
        payableFaults(shop.root.folder(), 1, 2),
        (std::vector<std::string>{
            "the purchase 000002 is stored at 0.00, not 360.00", "the purchase 000002 has 0 line(s)",
            "the purchase 000002 owes 0.00 in payables, not 360.00", "the purchase 000002 has 0 payable(s), not 2"}));
}

// One value is spoilt in each case and one fault is expected. A header of supplier 01002 leaves
// the note at 0.00, and a line of product 1004 leaves it at 0 pieces, so both must match besides
// the number. A missing payable shows here in the sum owed alone.
TEST_F(Purchases, ATypedNoteThatDoesNotAddUpIsAFault) {
    const struct {
        const char* header;
        const char* line;
        const char* payables;
        const char* fault;
    } cases[] = {
        {"700001|01001|61", "700001|1003|20", "700001/1|30\n700001/2|30",
         "the typed note 700001 is stored at 61.00, not 60.00"},
        {"700001|01002|60", "700001|1003|20", "700001/1|30\n700001/2|30",
         "the typed note 700001 is stored at 0.00, not 60.00"},
        {"700001|01001|60", "700001|1003|19", "700001/1|30\n700001/2|30",
         "the typed note 700001 entered 19 pieces, not 20"},
        {"700001|01001|60", "700001|1004|20", "700001/1|30\n700001/2|30",
         "the typed note 700001 entered 0 pieces, not 20"},
        {"700001|01001|60", "700001|1003|20", "700001/1|30", "the typed note 700001 owes 30.00 in payables, not 60.00"},
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.fault);
        // All three tables are written anew with the typed note only; the imported one is gone,
        // which does not matter as typed() does not ask for it.
        shop.empty(data::nfiscal::table);
        shop.add(data::nfiscal::table, std::string{"codigo|cod_fornec|vl_nf\n"} + planted.header);
        shop.empty(data::entra::table);
        shop.add(data::entra::table, std::string{"n_fiscal|codigo|quant_e\n"} + planted.line);
        shop.empty(data::apagar::table);
        shop.add(data::apagar::table, std::string{"numero|valor\n"} + planted.payables);
        EXPECT_EQ(typed(), std::vector<std::string>{planted.fault});
    }
}

}  // namespace
}  // namespace orvak::year
