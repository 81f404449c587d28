#include <filesystem>
#include <set>

#include <gtest/gtest.h>
#include <unistd.h>

#include "demo/installation.h"
#include "platform/base/clock.h"
#include "soak/grid_station.h"

namespace orvak::soak {
namespace {

using Kind = GridColumn::Kind;

/// Every entry of the menus opened once, on the demonstration company, for all the cases.
class GridScreensFound : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::remove_all(root());
        demo::installIn(root(), {}, {}, SystemClock{}.now()).orThrow();
        found = findGridScreens(root(), gridScreensByHand());
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root()); }
    /// One of this process's own: ctest runs each case in a process of its own, side by side.
    static std::string root() { return testing::TempDir() + "grid-screens-found-" + std::to_string(::getpid()); }

    static const GridScreen* screen(std::string_view id) {
        const auto place = std::ranges::find(found.screens, id, &GridScreen::id);
        return place == found.screens.end() ? nullptr : &*place;
    }
    static const GridColumn* column(const GridScreen& screen, std::string_view header) {
        const auto place = std::ranges::find(screen.columns, header, &GridColumn::header);
        return place == screen.columns.end() ? nullptr : &*place;
    }

    static inline FoundScreens found;
};

TEST_F(GridScreensFound, AScreenThatNoHandDescribesIsLearntFromItsMenuEntry) {
    // "Cadastro > Vendedor": the table, the field that each column writes, the columns whose F2 deletes and a tag.
    const GridScreen* sellers = screen("cadvend");
    ASSERT_NE(sellers, nullptr);
    EXPECT_TRUE(sellers->byHand.empty());
    EXPECT_EQ(sellers->table->name, "venda");
    const GridColumn* name = column(*sellers, "Vendedores");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->field, "nome");
    EXPECT_TRUE(name->deletes);
    const GridColumn* commission = column(*sellers, "Comissão");
    ASSERT_NE(commission, nullptr);
    EXPECT_EQ(commission->kind, Kind::number);
    EXPECT_EQ(std::ranges::count(sellers->columns, Kind::tag, &GridColumn::kind), 1);
}

TEST_F(GridScreensFound, TheHandListStandsInForItsScreensAndAddsThoseThatNeedASetUp) {
    std::set<std::string> ids;
    for (const GridScreen& each : found.screens) EXPECT_TRUE(ids.insert(each.id).second) << each.id << " twice";
    for (const GridScreen& byHand : gridScreensByHand()) {
        const GridScreen* kept = screen(byHand.id);
        ASSERT_NE(kept, nullptr) << byHand.id;
        EXPECT_EQ(kept->byHand, byHand.byHand);
        EXPECT_FALSE(kept->byHand.empty()) << byHand.id << " says not why it is described by hand";
    }
    EXPECT_GT(found.entries, 100);
}

}  // namespace
}  // namespace orvak::soak
