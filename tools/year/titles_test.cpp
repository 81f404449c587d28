/*
 * Checks receivableFaults against a small shop whose notes and titles agree, then plants one
 * discrepancy at a time. The constructor lays out the agreeing tables, and each test starts from
 * them. A fault is expected word for word, with the total owed and the sum of the titles found.
 */
#include "year/titles.h"

#include "data/tables/notasaid.h"
#include "data/tables/ntenvio.h"
#include "data/tables/receber.h"
#include "support/shop/shop.h"

namespace orvak::year {
namespace {

/// A note on terms in two instalments, a pre-sale order in one, a cancelled note, a customer's return and a
/// production order's sale, which owe nothing in titles, and the drawer's own title, which belongs to no note.
class Receivables : public support::ShopTest {
protected:
    // The titles 10 and 20 make up the 30 of note 0100001, and a single one of 8 covers 0100002.
    // The notes 0100003 and 0100004 have totals but no titles, which is right because one is
    // cancelled and the other is a return.
    Receivables() {
        shop.empty(data::notasaid::table);
        shop.add(data::notasaid::table,
                 "emp|nota|total|cancelada|tiponota\n00|0100001|30||\n00|0100002|8||\n00|0100003|15|CAN|\n"
                 "00|0100004|12||DEV\n00|000123|50||");
        shop.empty(data::ntenvio::table);
        // This ties 000123 to a production order. Without it the note would be reported, as its 50
        // has no titles.
        shop.add(data::ntenvio::table, "lote|ordem\n000123|OP1");
        shop.empty(data::receber::table);
        shop.add(data::receber::table,
                 "emp|numero|codigo|tipo|valor\n00|0100001/1|0000001|D|10\n00|0100001/2|0000001|CH|20\n"
                 "00|0100002\\1|0000001|D|8\n00|0100009/1|CAIXA|D|5");
    }

    std::vector<std::string> faults() {
        // The count by type is needed for the call only and is dropped.
        std::map<std::string, long long> byType;
        return receivableFaults(station, byType);
    }
};

TEST_F(Receivables, EachNoteInForceOwesItsTotalAndTheTitlesAreCountedByType) {
    std::map<std::string, long long> byType;
    EXPECT_EQ(receivableFaults(station, byType), std::vector<std::string>{});
    // The two of type D are 0100001/1 and 0100002\1. The CAIXA title is of type D as well, but it
    // is skipped before the count.
    EXPECT_EQ(byType, (std::map<std::string, long long>{{"CH", 1}, {"D", 2}}));
}

TEST_F(Receivables, ATitleTooFewOrTooManyIsAFault) {
    const struct {
        const char* title;
        const char* fault;
    } cases[] = {
        {"00|0100001/3|0000001|D|0.01", "the note 0100001 owes 30.00 in titles, but 30.01"},
        {"00|0100002\\2|0000001|D|8", "the note 0100002 owes 8.00 in titles, but 16.00"},
        {"00|0100003/1|0000001|D|15", "the note 0100003 owes 0.00 in titles, but 15.00"},
        {"00|0100004/1|0000001|D|12", "the note 0100004 owes 0.00 in titles, but 12.00"},
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.title);
        // The cases share one shop, so the titles are written afresh each time; otherwise those of
        // earlier cases would add up.
        shop.empty(data::receber::table);
        shop.add(data::receber::table,
                 std::string{"emp|numero|codigo|tipo|valor\n00|0100001/1|0000001|D|10\n00|0100001/2|0000001|CH|20\n"
                             "00|0100002\\1|0000001|D|8\n"} +
                     planted.title);
        // Comparing the whole list also shows that the other notes still balance. In the first
        // case 10, 20 and 0.01 make 30.01 against 30.00.
        EXPECT_EQ(faults(), std::vector<std::string>{planted.fault});
    }
}

TEST_F(Receivables, ANoteInForceWithoutTitlesIsAFault) {
    // With cancelada and tiponota left out, the note is in force and owes its 7.50. No title bears
    // its number, so the sum found is zero.
    shop.add(data::notasaid::table, "emp|nota|total\n00|0100005|7.50");
    EXPECT_EQ(faults(), std::vector<std::string>{"the note 0100005 owes 7.50 in titles, but 0.00"});
}

}  // namespace
}  // namespace orvak::year
