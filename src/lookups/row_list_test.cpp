#include "lookups/engine/row_list.h"

#include <gmock/gmock.h>

#include "data/tables/forneced.h"
#include "data/tables/lote.h"
#include "lookups/list_fixture.h"
#include "lookups/parties.h"
#include "lookups/products.h"
#include "support/screens/elsewhere.h"

namespace orvak::lookups {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;
using RowLists = ListTest;

/// The lists over rows that a caller gathered from a table, a product's batches and the suppliers of a note: standing
/// on the second, another station deletes or changes it, and the next key, Enter, a move or a digit typed over a
/// batch, goes nowhere but tells it, as does what is typed on after the notice; aimed again, the list chooses.
TEST_F(RowLists, AKeyOnARowChangedElsewhereSinceItWasGatheredIsToldAndChoosesNothing) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    struct Gathered {
        const tables::TableDef& table;
        std::string rows;
        tables::TextField key;  ///< what tells the rows apart: "A", "B" and "C"
        tables::TextField changed;
        std::function<Choice(common::Station&)> list;
        std::string confirmation;  ///< asked of the chosen row; empty for none
    };
    const Gathered batches{
        lote::table, "codigo|lote|desc|quantidade\n10|A|X|5\n10|B|Y|5\n10|C|Z|5\n", lote::lote,
        lote::desc,  [](common::Station& at) { return pickBatch(at, "10"); },       "Confirma Lote A"};
    const Gathered suppliers{
        forneced::table,
        "codigo|nm_for\nA|ALFA\nB|BETA\nC|GAMA\n",
        forneced::codigo,
        forneced::nm_for,
        [](common::Station& at) { return pickNoteSupplier(at, at.open(forneced::table).rows().toVector()); },
        ""};
    struct Case {
        const Gathered& gathered;
        Key key;
        bool removed;
    };
    const Case cases[] = {{batches, Key::enter, true},         {batches, Key::down, false},
                          {batches, forms::keyOf(U'7'), true}, {suppliers, Key::enter, false},
                          {suppliers, Key::up, true},          {suppliers, Key::down, false}};
    for (const auto& [gathered, key, removed] : cases) {
        SCOPED_TRACE(std::string{gathered.table.name} + " " + forms::nameOf(key) + (removed ? " removed" : " changed"));
        replace(gathered.table, gathered.rows);
        const std::size_t keyColumn = gathered.key.id == lote::lote.id ? 1 : 0;
        open(gathered.list).press(Key::down);
        ASSERT_EQ(highlighted(keyColumn), "B");
        const std::string notice =
            support::changeElsewhere(other->open(gathered.table), shop.rows(gathered.table).at(1), removed,
                                     [&](tables::Row& row) { row.set(gathered.changed, "NOVO"); });
        cashier.press(key).expectMessage(notice).press(Key::enter);
        // Typed on after the notice: nothing is asked, nothing chosen.
        cashier.press(Key::enter).expectScreen(gathered.key.id == lote::lote.id ? "tablote" : "buscfor");
        EXPECT_EQ(highlighted(keyColumn), removed ? "C" : "B");
        if (!removed) {
            EXPECT_THAT(cashier.currentRow(), testing::Contains("NOVO"));
        }
        cashier.press(Key::up).press(Key::up).enter();
        if (!gathered.confirmation.empty()) cashier.expectMessage(gathered.confirmation).answer(Answer::yes);
        EXPECT_EQ(chosen(gathered.key), "A");
    }
}

}  // namespace
}  // namespace orvak::lookups
