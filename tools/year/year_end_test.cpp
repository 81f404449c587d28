/*
 * Checks the counting and the judging of a purge separately, without running one. The counting
 * reads small tables filled by the fixture, while the judging gets hand-made readings and must
 * answer with the exact fault texts.
 */
#include "year/year_end.h"

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "support/shop/shop.h"

namespace orvak::year {
namespace {

const Date limit{2026, 12, 31};

/// Two products in stock, an entry and a sale of the year, an opening line that a purge left, and an entry and a sale
/// of the next year, with a sale line that carries no date.
class YearEnd : public support::ShopTest {
protected:
    YearEnd() {
        shop.empty(data::estoque::table);
        shop.add(data::estoque::table, "codigo|quant\n1001|5\n1002|0");
        shop.empty(data::entra::table);
        shop.add(data::entra::table, "codigo|dataen\n1001|20261215\n1001|20270105");
        shop.empty(data::saida::table);
        shop.add(data::saida::table,
                 "nota|codigo|datal\n0100001|1001|20261220\nENCE|1001|20261231\n0100002|1001|20270102\n000009|1002|");
    }
};

// Two lines count: the entry of 15 December and sale 0100001. ENCE falls out by its number
// although it is dated on the limit, the two January lines by their date, and 000009 by having
// none. Product 1002 keeps its place in the balances with zero stock.
TEST_F(YearEnd, TheLinesUpToTheLimitAreCountedWithoutTheOpeningLines) {
    const Movement movement = movementOf(shop.root.folder(), limit);
    EXPECT_EQ(movement.upToLimit, 2);
    EXPECT_EQ(movement.archived, 0);
    EXPECT_EQ(movement.balances, (std::map<std::string, Decimal>{{"1001", Decimal{5}}, {"1002", Decimal{}}}));
}

TEST_F(YearEnd, APurgeThatLeftALineLostOneOrMovedABalanceIsAFault) {
    // The archive starts at 3, not zero, so a check that took its total for its growth would miss
    // the lost line below.
    const Movement before{.balances = {{"1001", Decimal{5}}, {"1002", Decimal{}}}, .upToLimit = 2, .archived = 3};
    const Movement sound{.balances = before.balances, .upToLimit = 0, .archived = 5};
    EXPECT_EQ(purgeFaults(before, sound, limit), std::vector<std::string>{});

    // Each case departs from the sound reading in one field, so that one fault is expected and no
    // other.
    const struct {
        Movement after;
        const char* fault;
    } cases[] = {
        {{.balances = before.balances, .upToLimit = 1, .archived = 5}, "1 line(s) up to 31/12/2026 stayed behind"},
        {{.balances = before.balances, .upToLimit = 0, .archived = 4},
         "2 line(s) up to 31/12/2026 were purged, but only 1 reached the archive"},
        {{.balances = {{"1001", Decimal{4}}, {"1002", Decimal{}}}, .upToLimit = 0, .archived = 5},
         "the purge changed the balance of 1001 from 5"},
        {{.balances = {{"1001", Decimal{5}}}, .upToLimit = 0, .archived = 5},
         "the purge changed the balance of 1002 from 0"},
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.fault);
        // The whole list is compared, so an extra fault fails the case as surely as a missing one.
        EXPECT_EQ(purgeFaults(before, planted.after, limit), std::vector<std::string>{planted.fault});
    }
}

}  // namespace
}  // namespace orvak::year
