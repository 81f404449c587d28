#include "support/screens/stored_columns.h"

#include <cctype>
#include <functional>
#include <optional>
#include <ostream>

#include <gmock/gmock.h>

#include "common/errors/error_handler.h"
#include "fiscal/transport/consignment_screen.h"
#include "fiscal/transport/manifest_dialogs.h"
#include "monkey/targets.h"
#include "sales/counter/item_dialogs.h"
#include "support/peers/shop_peers.h"

// Every screen that a user opens, its number fields and grid columns held against the table columns that they say
// keep their values: a value that a field takes must be one that its column keeps as it was typed, neither cut,
// rounded nor refused by the table.
namespace orvak::monkey {
namespace {

/// Messages before a screen, answered as they are proposed; a few, for a question may lead to another.
constexpr int mostMessagesBeforeAScreen = 3;

/// A screen to open: a target that a user opens, or a dialog that only another screen opens, by its own function.
struct Opening {
    std::string name;
    std::optional<Target> target;
    std::function<void(support::Shop&)> dialog;
};

void PrintTo(const Opening& opening, std::ostream* out) {
    *out << opening.name;
}

std::string testNameOf(const testing::TestParamInfo<Opening>& info) {
    std::string name;
    for (const char character : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(character)) ? character : '_';
    return name;
}

std::vector<Opening> everyScreen() {
    std::vector<Opening> openings;
    for (const Target& target : allTargets()) {
        // The program's own start reaches the main screen, which is a target of its own.
        if (target.road != Target::Road::program) openings.push_back({target.name, target, {}});
    }
    // Dialogs that their screens open only once a document stands: the road there is long, and their fields are
    // what matters here.
    openings.push_back(
        {"mdfecomp", std::nullopt, [](support::Shop& shop) { (void)transport::askLoad(shop.station(), "0100001"); }});
    openings.push_back({"dcte", std::nullopt,
                        [](support::Shop& shop) { (void)transport::askConsignmentData(shop.station(), "0100001"); }});
    // The counter's price, with the four decimals that a setting gives it.
    openings.push_back({"preco", std::nullopt, [](support::Shop& shop) {
                            shop.switches().precocommaisdetrescasasdecimal = true;
                            Decimal price;
                            std::string unit;
                            counter::askPrice(shop.station(), "1001", price, unit);
                        }});
    return openings;
}

class StoredColumns : public testing::TestWithParam<Opening> {
protected:
    void open() {
        pilot.setPatience(std::chrono::milliseconds{0});
        const Opening& opening = GetParam();
        pilot.start([&] {
            common::runWithErrorHandler(shop.station(), [&] {
                if (opening.dialog) return opening.dialog(shop);
                monkey::open(*opening.target, shop.station(), shop.devices());
            });
        });
        if (opening.target && opening.target->road == Target::Road::procedure && pilot.running()) {
            pilot.press(forms::keysOf(statementOf(*opening.target)));
        }
        for (int answered = 0; answered < mostMessagesBeforeAScreen && pilot.running() && isMessage(); ++answered) {
            pilot.press({forms::Key::enter});
        }
    }

    bool isMessage() const { return pilot.snapshot().kind == forms::Snapshot::Kind::message; }

    support::Shop shop;
    support::ShopPeers peers{shop};
    forms::Autopilot pilot{shop.desktop};
};

TEST_P(StoredColumns, NoFieldTakesAValueThatItsColumnCannotKeep) {
    open();
    const bool onScreen = pilot.running() && pilot.snapshot().kind == forms::Snapshot::Kind::screen;
    if (GetParam().dialog) {
        // Named for their fields: a dialog that shows none of them has lost its road.
        ASSERT_TRUE(onScreen) << pilot.snapshot().describe();
        EXPECT_THAT(pilot.storedNumberFields(), testing::Not(testing::IsEmpty()));
    }
    if (!onScreen) GTEST_SKIP() << "no screen";
    RecordProperty("fields", static_cast<int>(pilot.storedNumberFields().size()));
    EXPECT_THAT(support::valuesColumnsCannotKeep(pilot), testing::IsEmpty());
    pilot.stop();
}

INSTANTIATE_TEST_SUITE_P(Everything, StoredColumns, testing::ValuesIn(everyScreen()), testNameOf);

}  // namespace
}  // namespace orvak::monkey
