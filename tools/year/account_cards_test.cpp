/*
 * Checks cardFaults with cards made by hand and a few stored titles, without driving a screen. The
 * fixture empties both title tables and fills them with known rows; the tests then change a card
 * or add a title. They compare the whole list of faults, so an unexpected extra line fails too.
 */
#include "year/account_cards.h"

#include "data/tables/apagar.h"
#include "data/tables/receber.h"
#include "support/shop/shop.h"

namespace orvak::year {
namespace {

/// The customer who buys on terms owes one title of 10,00 and has paid one of 20,00; another customer owes 5,00;
/// the supplier of the typed notes is owed nothing yet.
class AccountCards : public support::ShopTest {
protected:
    // The rows are chosen so that a wrong filter shows. Adding the paid title would make 30 open
    // instead of 10, and letting in the other customer would make 15 open and three rows. The
    // payable of 180 belongs to another supplier, so 01001 has no title at all.
    AccountCards() {
        shop.empty(data::receber::table);
        shop.add(data::receber::table,
                 "codigo|numero|valor|dt_pag\n0100001|0100001/1|10|\n0100001|0100001/2|20|20260310\n"
                 "0200002|0100002/1|5|");
        shop.empty(data::apagar::table);
        shop.add(data::apagar::table, "codigo|numero|valor\n00002|000001/1|180");
    }

    std::vector<std::string> faults(const Card& receivables, const Card& payables) {
        return cardFaults(station, receivables, payables);
    }

    static inline const Card customerCard{.openTotal = Decimal{10}, .titles = 2};
    /// A party without titles is shown a blank line to type the first into.
    static inline const Card supplierCard{.openTotal = Decimal{}, .titles = 1};
};

TEST_F(AccountCards, EachCardShowsItsPartysUnpaidTitlesAndListsThemAll) {
    EXPECT_EQ(faults(customerCard, supplierCard), std::vector<std::string>{});
}

// Every case spoils a single figure, so exactly one line is expected. The last one is a fault
// although nothing is stored, since an empty card should still list its blank row.
TEST_F(AccountCards, ACardThatDiffersFromTheTitlesIsAFault) {
    const struct {
        Card receivables;
        Card payables;
        const char* fault;
    } cases[] = {
        {{.openTotal = Decimal{30}, .titles = 2},
         supplierCard,
         "the account card of the customer 0100001 shows 30.00 open, but its titles make 10.00"},
        {{.openTotal = std::nullopt, .titles = 2},
         supplierCard,
         "the account card of the customer 0100001 shows no open total"},
        {{.openTotal = Decimal{10}, .titles = 3},
         supplierCard,
         "the account card of the customer 0100001 lists 3 title(s), but 2 are stored"},
        {customerCard,
         {.openTotal = Decimal{180}, .titles = 1},
         "the account card of the supplier 01001 shows 180.00 open, but its titles make 0.00"},
        {customerCard,
         {.openTotal = Decimal{}, .titles = 0},
         "the account card of the supplier 01001 lists 0 title(s), but 0 are stored"},
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.fault);
        EXPECT_EQ(faults(planted.receivables, planted.payables), std::vector<std::string>{planted.fault});
    }
}

TEST_F(AccountCards, ATitleTheCardMissedIsAFault) {
    // The supplier goes from no title to one, and a card lists one row in either case. The row
    // count therefore still agrees, and the total is the one fault.
    shop.add(data::apagar::table, "codigo|numero|valor\n01001|700001/1|30");
    EXPECT_EQ(faults(customerCard, supplierCard),
              (std::vector<std::string>{
                  "the account card of the supplier 01001 shows 0.00 open, but its titles make 30.00"}));
}

}  // namespace
}  // namespace orvak::year
