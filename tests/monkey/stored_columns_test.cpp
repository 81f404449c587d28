#include "support/screens/stored_columns.h"

#include <cctype>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>

#include <gmock/gmock.h>

#include "common/errors/error_handler.h"
#include "data/tables/composi.h"
#include "data/tables/estoque.h"
#include "data/tables/matprim.h"
#include "fiscal/transport/consignment_screen.h"
#include "fiscal/transport/manifest_dialogs.h"
#include "monkey/targets.h"
#include "registers/products/screens.h"
#include "sales/counter/item_dialogs.h"
#include "stock/production/technical_sheet.h"
#include "support/peers/shop_peers.h"
#include "support/shop/shop.h"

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
    // The item's IPI, which the line of the sale keeps.
    openings.push_back({"ipi", std::nullopt, [](support::Shop& shop) {
                            Decimal rate;
                            Decimal value;
                            counter::askIpi(shop.station(), 100, rate, value);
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

/// A field on a plain variable whose value its screen later writes to a table: typed wider than that column keeps, it
/// is refused at the field, naming itself, and nothing is written.
struct WideTyping {
    std::string name;
    std::function<void(support::Shop&)> prepare;
    std::function<void(common::Station&)> screen;
    /// The road to the field, and the too wide value typed there.
    std::function<void(support::Operator&)> typeTooWide;
    std::string message;
    /// What the screen writes, as the table holds it.
    std::function<std::vector<std::string>(support::Shop&)> written;
};

void PrintTo(const WideTyping& typing, std::ostream* out) {
    *out << typing.name;
}

std::vector<std::string> shown(const std::vector<Decimal>& values) {
    std::vector<std::string> texts;
    for (const Decimal& value : values) texts.push_back(value.toString());
    return texts;
}

/// The bills of materials and technical sheets, by the quantities that they hold.
std::vector<std::string> sheetQuantities(support::Shop& shop) {
    return shown(shop.column(data::composi::table, data::composi::quant));
}

const WideTyping technicalSheet{
    "TechnicalSheet",
    [](support::Shop& shop) {
        shop.product("1001P AZ", {.desc = "CAMISA POLO P AZUL"});
        shop.add(data::matprim::table, "codigo|desc|compra\nTEC01|MALHA PIQUET AZUL|10");
    },
    stock::production::showTechnicalSheet,
    [](support::Operator& cashier) {
        cashier.fill("vcodvrd", "1001P AZ").fill("vcod_baixa", "TEC01").expectFocus("vquant").enter("1234,567");
    },
    "O valor 1234,567 não cabe no campo 'Quant'.",
    sheetQuantities};

const WideTyping billOfMaterials{
    "BillOfMaterials",
    [](support::Shop& shop) {
        shop.add(data::estoque::table, "emp|codigo|desc|tipo|compra\n" + shop.station().emp() + "|P1|BOLO|L|0\n" +
                                           shop.station().emp() + "|M1|FARINHA|M|2.5");
    },
    registers::editBillOfMaterials,
    [](support::Operator& cashier) { cashier.enter("P1").enter("M1").expectFocus("quantidade").enter("1234,567"); },
    "O valor 1234,567 não cabe no campo 'Quant'.",
    sheetQuantities};

const WideTyping productRecord{
    "ProductRecord",
    [](support::Shop&) {},
    registers::editProducts,
    [](support::Operator& cashier) { cashier.enter("1001").fill("Est. Mínimo", "12345,5"); },
    "O valor 12345,5 não cabe no campo 'Est. Mínimo'.",
    [](support::Shop& shop) { return shown(shop.column(data::estoque::table, data::estoque::estmin)); }};

class FieldsOnVariables : public support::ShopTest, public testing::WithParamInterface<WideTyping> {
protected:
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }
};

TEST_P(FieldsOnVariables, RefuseAValueTheirColumnCannotKeepAndWriteNothing) {
    const WideTyping& typing = GetParam();
    typing.prepare(shop);
    const std::vector<std::string> before = typing.written(shop);
    cashier.start([&] { typing.screen(station); });
    typing.typeTooWide(cashier);
    cashier.expectMessage(typing.message);
    cashier.stop();
    EXPECT_EQ(typing.written(shop), before);
}

INSTANTIATE_TEST_SUITE_P(WrittenLater, FieldsOnVariables,
                         testing::Values(technicalSheet, billOfMaterials, productRecord),
                         [](const testing::TestParamInfo<WideTyping>& info) { return info.param.name; });

}  // namespace
}  // namespace orvak::monkey
