#include <filesystem>

#include <gmock/gmock.h>
#include <unistd.h>

#include "data/tables/itens.h"
#include "demo/installation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "soak/grid_shapes.h"

namespace orvak::soak {
namespace {

namespace itens = data::itens;
using testing::ElementsAre;
using testing::IsEmpty;

/// The standard cost sheet of the demonstration company, which one station types into after another's row went.
class ShapeJudge : public testing::Test {
protected:
    ShapeJudge() {
        std::filesystem::remove_all(root);
        demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
        for (const GridScreen& each : gridScreensByHand()) {
            if (each.id == "fichac") screens.push_back(each);
        }
        Inspection inspection{root};
        const tables::Table table = inspection.station().open(itens::table);
        for (tables::RecordNumber number = 1; number <= table.recordCount(); ++number)
            before["itens"].push_back(table.read(number).value());
    }
    ~ShapeJudge() override { std::filesystem::remove_all(root); }

    /// The second line's item becomes `item`, as a station's typing that landed there.
    std::string secondLineTyped(const std::string& item) {
        Inspection inspection{root};
        tables::Table table = inspection.station().open(itens::table);
        const tables::Row line = table.read(2).value();
        table.update(line, [&](tables::Row& row) { row.set(itens::item, item); }).orThrow();
        return trim(line[itens::descricao]);
    }

    /// A line that came after the stations began.
    void lineAdded(const std::string& item, const std::string& description) {
        Inspection inspection{root};
        tables::Table table = inspection.station().open(itens::table);
        tables::Row line = table.blank();
        line.set(itens::item, item);
        line.set(itens::descricao, description);
        table.append(line);
    }

    std::vector<std::string> faults(const std::vector<StationLog>& logs) {
        Inspection inspection{root};
        return judgeShapes(inspection, screens, before, logs);
    }

    const std::string root = testing::TempDir() + "shape-judge-" + std::to_string(::getpid());
    std::vector<GridScreen> screens;
    std::map<std::string, std::vector<tables::Row>> before;
};

/// A station's item tokens have three characters, and come round after a hundred: "X99" typed after the screen told
/// that the row went lands nowhere, and the "X99" typed a hundred tokens later into the second line is that one's own.
TEST_F(ShapeJudge, ATokenThatComesRoundAgainIsJudgedWhereItLanded) {
    const std::string second = secondLineTyped("X99");
    const Put told{.aimed = "Y00032", .field = "item", .value = "X99", .nowhere = true, .unique = true};
    const Put landed{.aimed = second, .field = "item", .value = "X99"};
    EXPECT_THAT(faults({StationLog{.puts = {told, landed}}}), IsEmpty());

    // Typed after the notice alone, it is found where it landed all the same.
    EXPECT_THAT(faults({StationLog{.puts = {told}}}),
                ElementsAre(testing::HasSubstr("item became \"X99\", which no station typed into it"),
                            testing::HasSubstr("holds \"X99\" in item, typed after the screen told that \"Y00032\"")));
}

/// A station types "Y00042" into the cost sheet drawn empty: its item takes "Y00". Later, adding a line of its own, it
/// is told on the way and stands on that line, which bears no description, and types its token "Y00067" there.
TEST_F(ShapeJudge, ATagTypedIntoALineBegunInAnEmptyGridKeepsWhatWasTypedThere) {
    lineAdded("Y00", "Y00067");
    const std::vector<Put> begun{{.aimed = "<new 2.1>", .field = "item", .value = "Y00"},
                                 {.aimed = "<new 2.1>", .field = "porc", .value = "42.00"},
                                 {.aimed = "<new 2.1>", .field = "descricao", .value = "Y00042", .unique = true}};
    const auto tagged = [&](std::string_view aimed) {
        std::vector<Put> puts = begun;
        puts.push_back({.aimed = std::string{aimed}, .field = "descricao", .value = "Y00067", .unique = true});
        return std::vector<StationLog>{StationLog{.puts = puts}};
    };
    EXPECT_THAT(faults(tagged(taglessRow)), IsEmpty());
    // A line that a station began by typing its description into a new line of its own was begun in no empty grid.
    EXPECT_THAT(faults(tagged("")), ElementsAre(testing::HasSubstr("item became \"Y00\", which no station typed")));
}

}  // namespace
}  // namespace orvak::soak
