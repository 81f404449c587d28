#include "data/shared_lists.h"

#include <gmock/gmock.h>

#include "data/tables/grupo.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"
#include "support/basics/temporary_root.h"

namespace orvak::data {
namespace {

/// The list read A, B and C; meanwhile another terminal does `theirs` to one of them and adds D. The list then
/// keeps, changes or drops each as `ours`, and adds E.
TEST(SharedLists, WritesOnlyWhatTheListChangedAndKeepsWhatOthersDid) {
    enum class Act { keep, change, drop };
    struct Case {
        Act theirs;
        Act ours;
        std::vector<std::string> left;  ///< Each row as code and description, in stored order.
        std::string refusal;
    };
    const std::string changed = "Registro alterado em outro terminal. Não foi possível fazer alteração.";
    const std::string removed = "Registro excluido em outro terminal. Não foi possível fazer alteração.";
    const Case cases[] = {
        {Act::keep, Act::keep, {"A", "B", "C", "D", "E"}, ""},
        {Act::keep, Act::change, {"A", "B ours", "C", "D", "E"}, ""},
        {Act::keep, Act::drop, {"A", "C", "D", "E"}, ""},
        {Act::change, Act::keep, {"A", "B theirs", "C", "D", "E"}, ""},
        {Act::change, Act::change, {"A", "B theirs", "C", "D", "E"}, changed},
        {Act::change, Act::drop, {"A", "B theirs", "C", "D", "E"}, changed},
        {Act::drop, Act::keep, {"A", "C", "D", "E"}, ""},
        {Act::drop, Act::change, {"A", "C", "D", "E"}, removed},
        {Act::drop, Act::drop, {"A", "C", "D", "E"}, ""},
    };
    const support::TemporaryRoot root;
    const tables::TableFile file{root.files(), root.files().home(), grupo::table};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "theirs " << int(test.theirs) << ", ours " << int(test.ours));
        {
            tables::Table made = file.create();
            for (const char* code : {"A", "B", "C"}) made.append(made.blank().set(grupo::numero, code));
        }
        tables::Table mine = file.open();
        const std::vector<tables::Row> read = mine.rows().toVector();

        tables::Table other = file.open();
        const tables::Row b = read[1];
        if (test.theirs == Act::change)
            other.update(b, [](tables::Row& row) { row.set(grupo::desc, "theirs"); }).orThrow();
        if (test.theirs == Act::drop) other.remove(b).orThrow();
        other.append(other.blank().set(grupo::numero, "D"));

        std::vector<ListedRow> list;
        for (const tables::Row& row : read) {
            if (row.number() == b.number() && test.ours == Act::drop) continue;
            tables::Row wanted = row;
            if (row.number() == b.number() && test.ours == Act::change) wanted.set(grupo::desc, "ours");
            list.push_back({row, wanted});
        }
        list.push_back({std::nullopt, mine.blank().set(grupo::numero, "E")});

        const std::vector<Error> refusals = writeBackList(mine, read, list);
        std::vector<std::string> left;
        for (const tables::Row& row : mine.rows()) left.push_back(trim(row[grupo::numero] + " " + row[grupo::desc]));
        EXPECT_EQ(left, test.left);
        ASSERT_EQ(refusals.size(), test.refusal.empty() ? 0U : 1U);
        if (!test.refusal.empty()) {
            EXPECT_EQ(refusals[0].message(), test.refusal);
        }
    }
}

}  // namespace
}  // namespace orvak::data
