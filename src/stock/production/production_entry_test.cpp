#include "stock/production/production_entry.h"

#include "common/settings/switches.h"
#include "data/tables/entra.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/gordem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntenvio.h"
#include "data/tables/ordentr.h"
#include "data/tables/receber.h"
#include "data/tables/transord.h"
#include "stock/entries/direct_entries.h"
#include "stock/production/cutting_order.h"
#include "support/basics/disk_faults.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;

class ProductionEntryTest : public support::ShopTest {
protected:
    ProductionEntryTest() {
        for (const tables::TableDef* table : {&envio::table, &ntenvio::table, &notasaid::table, &receber::table,
                                              &gordem::table, &transord::table, &ordentr::table, &entra::table})
            shop.empty(*table);
        shop.add(familia::table,
                 "codigo|desc|cores|tam1|tam2|tam13|preco\n"
                 "1001|CAMISA POLO|AZ VM|P|M|GG|40");
        for (const std::string size : {"P ", "M "})
            for (const std::string colour : {"AZ", "VM"})
                shop.product("1001" + size + colour, {.desc = "CAMISA POLO", .venda = 50, .quant = 10});
        // Order 000001 of production order OP1 is executed and has no receivables.
        shop.add(ntenvio::table, "lote|ordem\n000001|OP1");
        shop.add(notasaid::table, "nota\n000001");
        shop.add(envio::table, "lote|ordem|ref|cor|tipo|tam1|qtd1|tam2|qtd2\n000001|OP1|1001|AZ|CAMISA POLO|P|5|M|3");
    }

    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }

    void open(const std::string& order) {
        cashier.start([&] { showProductionEntry(station); }).expectScreen("ordentr").expectFocus("vordem");
        cashier.enter(order);
    }

    Decimal balance(const std::string& code) {
        return shop.row(estoque::table, estoque::byCodigo, code)[estoque::quant];
    }

    /// The entries besides those of the balances before.
    std::vector<tables::Row> producedLines() {
        std::vector<tables::Row> lines = shop.rows(entra::table);
        std::erase_if(lines, [](const tables::Row& line) { return line[entra::n_fiscal] == "INICIAL"; });
        return lines;
    }

    Decimal entered(const std::string& colour, int slot) {
        return shop.row(ordentr::table, ordentr::byOrdemRef, {"OP1", "1001", colour})[ordentr::qtentraN[slot]];
    }
};

TEST_F(ProductionEntryTest, EntersTheFinishedPiecesOfEachSizeIntoStockAndCountsThemOnTheLine) {
    open("");
    cashier.expectMessage("Ordem Invalida").enter("OP2").expectMessage("Ordem Invalida");
    cashier.enter("op1").expectFocus("VREF");
    ASSERT_EQ(shop.rows(ordentr::table).size(), 1U) << "a row for each reference and colour of the cutting order";

    cashier.enter("2002").expectMessage("Referencia não Cadastrada");
    cashier.enter("1001").expectFocus("VCOR").enter("VM");
    cashier.expectMessage("Referência e cor não cadastrada na ordem executada");
    EXPECT_NE(cashier.screen().find("Q13"), nullptr) << "the reference's sizes";
    cashier.enter("AZ").expectFocus("Q1");
    EXPECT_EQ(cashier.screen().find("Q13"), nullptr) << "then only the line's own";
    cashier.enter("5").expectMessage("Confirma Entrada em estoque");
    EXPECT_EQ(cashier.coveredScreen().find("Q1")->value, "5") << "the count is on show while it is asked";
    cashier.answer(Answer::yes);
    EXPECT_EQ(cashier.value("Q1"), "0") << "and cleared once entered";
    EXPECT_EQ(cashier.value("hint"), "Esc - Retornar para a Referência");
    cashier.expectFocus("Q2").enter("0").expectFocus("VREF");  // nothing is asked for no pieces
    EXPECT_EQ(cashier.value("hint"), "Esc - Retornar para a Referência") << "a finished line leaves the hint";
    cashier.enter("1001").enter("AZ").enter("-1").answer(Answer::yes).enter("2").answer(Answer::no);

    EXPECT_EQ(balance("1001P AZ"), 14) << "5 entered, then a correction of 1";
    EXPECT_EQ(balance("1001M AZ"), 10) << "the answer No enters nothing";
    EXPECT_EQ(entered("AZ", 1), 4);
    const std::vector<tables::Row> entries = shop.rows(entra::table);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0][entra::codigo] + "|" + entries[0][entra::n_fiscal] + "|" + entries[0][entra::cod_fornec],
              "1001P AZ|POP1|ENTRA");
    EXPECT_EQ(entries[1][entra::quant_e], -1);
    cashier.press(Key::escape).expectFinished();
}

/// The cutting order is held from the opening: a second station gets the screen only once a first entry has seeded
/// the order's lines, and not while a later entry is worked.
TEST_F(ProductionEntryTest, OneStationAtATimeWorksTheProductionEntry) {
    forms::Desktop othersDesktop;
    const std::unique_ptr<common::Station> other = shop.terminal("02", othersDesktop);
    support::Operator clerk{othersDesktop};
    const auto expectRefused = [&] {
        clerk.start([&] { showProductionEntry(*other); }).expectMessageWith("está em uso").expectFinished();
    };

    cashier.start([&] { showProductionEntry(station); }).expectScreen("ordentr");
    expectRefused();
    cashier.enter("OP1").expectFocus("VREF");
    // The first entry has written the order's lines and let the cutting order go.
    clerk.start([&] { showProductionEntry(*other); }).expectScreen("ordentr").enter("OP1").expectFocus("VREF");
    cashier.press(Key::escape).expectFinished();
    // A later entry keeps it until its screen closes.
    cashier.start([&] { showProductionEntry(station); }).expectMessageWith("está em uso").expectFinished();
    clerk.press(Key::escape).expectFinished();
    cashier.start([&] { showProductionEntry(station); }).expectScreen("ordentr");
}

/// The grid shows copies of the order's lines, which other stations enter pieces into: a key on one that another
/// station changed or removed since it was shown is told, and the line is shown again as it stands, or taken off.
TEST_F(ProductionEntryTest, AKeyOnALineChangedOrRemovedElsewhereIsToldAndTheLineShownAsItStands) {
    shop.add(envio::table, "lote|ordem|ref|cor|tipo|tam1|qtd1|tam2|qtd2\n000001|OP1|1001|VM|CAMISA POLO|P|2|M|1");
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        open("OP1");
        cashier.expectFocus("VREF").press(Key::f7).press(Key::down);
        ASSERT_EQ(cashier.currentRow().at(1), "VM");
        tables::Table theirs = other->open(ordentr::table);
        const tables::Row line = theirs.find(ordentr::byOrdemRef, {"OP1", "1001", "VM"}).value();
        const std::string notice =
            support::changeElsewhere(theirs, line, removed, [](tables::Row& row) { row.set(ordentr::qtentra1, 3); });
        cashier.press(Key::up).expectMessage(notice);
        std::vector<std::string> shown;
        for (const auto& row : cashier.rows()) shown.push_back(row.at(1) + " " + row.at(5));
        if (removed) {
            EXPECT_THAT(shown, testing::ElementsAre("AZ 0"));
        } else {
            EXPECT_THAT(shown, testing::ElementsAre("AZ 0", "VM 3"));
        }
        cashier.press(Key::escape).expectFocus("VREF").press(Key::escape).expectFinished();
    }
}

TEST_F(ProductionEntryTest, AHeldProductIsToldAndThePiecesWaitWhileALaterEntryKeepsWhatWasEntered) {
    open("OP1");
    cashier.enter("1001").enter("AZ");
    {
        const tables::LockedRow held = shop.hold(estoque::table, estoque::byCodigo, "1001P AZ");
        cashier.enter("5").answer(Answer::yes);
        EXPECT_EQ(cashier.screen().icon, forms::Icon::information);
        cashier.expectMessage("Registro em uso em outro terminal." + std::string(19, ' '));
        cashier.expectFocus("Q1");
    }
    EXPECT_EQ(entered("AZ", 1), 0) << "nothing moves while the product is held";
    EXPECT_TRUE(shop.rows(entra::table).empty());
    cashier.enter().answer(Answer::yes).expectFocus("Q2");
    EXPECT_EQ(balance("1001P AZ"), 15);
    cashier.press(Key::escape).expectFocus("VREF");
    EXPECT_EQ(cashier.value("hint"), "Esc - ENCERRAR LANÇAMENTO") << "a line given up";
    cashier.press(Key::escape).expectFinished();

    // Another order of the production order is executed in the meantime.
    shop.add(ntenvio::table, "lote|ordem\n000002|OP1");
    shop.add(notasaid::table, "nota\n000002");
    shop.add(envio::table, "lote|ordem|ref|cor|tipo|tam1|qtd1|tam2|qtd2\n000002|OP1|1001|VM|CAMISA POLO|P|2|M|2");
    open("OP1");
    cashier.expectFocus("VREF");
    const std::vector<tables::Row> lines = shop.rows(ordentr::table);
    ASSERT_EQ(lines.size(), 2U) << "the new line is added once, after the one there";
    EXPECT_EQ(lines[0][ordentr::qtentra1], 5);
    EXPECT_EQ(lines[1][ordentr::cor], "VM");
    EXPECT_FALSE(cashier.screen().find("vordem")->enabled) << "one order an opening";
}

TEST_F(ProductionEntryTest, WhereProductsHaveNoColourTheLineAsksNoneAndFindsTheProduct) {
    station.switches().msemcor = true;
    shop.empty(envio::table);
    shop.add(envio::table, "lote|ordem|ref|cor|tipo|tam1|qtd1\n000001|OP1|1001||CAMISA POLO|P|5");
    shop.product("1001P ", {.desc = "CAMISA POLO", .venda = 50, .quant = 0});
    open("OP1");
    cashier.enter("1001").enter("").expectFocus("Q1").enter("3").answer(Answer::yes).expectFocus("VREF");
    EXPECT_EQ(balance("1001P"), 3);
}

/// The disk dies at each write of an opening of the order and its entry of a size in turn: after the restart the
/// size's count, its entry line and its product's balance have all moved or none, and the entry can then be made.
TEST(ProductionEntryCrash, LeavesTheCountTheLineAndTheBalanceTogether) {
    struct Run : ProductionEntryTest {
        void TestBody() override {}

        Run() { shop.entriesForBalances(); }

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] { enter(); });
        }

        void enter() {
            generateCuttingOrder(station, "OP1").orThrow();
            const std::vector<tables::Row> cutting = station.open(gordem::table).rows().toVector();
            ASSERT_EQ(entryLinesOf(station, "OP1", cutting).size(), 1U);
            const tables::Row product = shop.row(estoque::table, estoque::byCodigo, "1001P AZ");
            enterProducedPieces(station, {"OP1", "1001", "AZ", 1, product, 5}).orThrow();
        }

        void expectWholeOrNone() {
            recoverStockEntry(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const std::vector<tables::Row> lines = producedLines();
            const bool posted = lines.size() == 1U;
            EXPECT_EQ(balance("1001P AZ"), posted ? 15 : 10);
            if (!shop.rows(ordentr::table).empty()) {
                EXPECT_EQ(entered("AZ", 1), posted ? 5 : 0);
            }
            if (posted) {
                EXPECT_EQ(lines[0][entra::n_fiscal], "POP1");
                return;
            }
            EXPECT_TRUE(lines.empty());
            enter();
            EXPECT_EQ(balance("1001P AZ"), 15);
            EXPECT_EQ(entered("AZ", 1), 5);
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 8U);
}

/// An entry of 3 pieces of size P in blue of order OP1 over the shop's balances as their entries give them, which the
/// disk stops just before its line.
struct EntryCutBeforeItsLine : ProductionEntryTest {
    void TestBody() override {}
    using ProductionEntryTest::balance;
    using ProductionEntryTest::entered;
    using ProductionEntryTest::producedLines;
    using ProductionEntryTest::shop;
    using ProductionEntryTest::station;

    EntryCutBeforeItsLine() {
        shop.entriesForBalances();
        generateCuttingOrder(station, "OP1").orThrow();
        const std::vector<tables::Row> cutting = station.open(gordem::table).rows().toVector();
        entryLinesOf(station, "OP1", cutting);
        const auto faults = support::DiskFaults::install(shop.files());
        faults->strike(support::DiskFault::crash, 1, "entra.*");
        EXPECT_THROW(enter(station), support::SimulatedCrash);
        faults->heal();
    }

    void enter(common::Station& at) {
        const tables::Row product = shop.row(estoque::table, estoque::byCodigo, "1001P AZ");
        enterProducedPieces(at, {"OP1", "1001", "AZ", 1, product, 3}).orThrow();
    }

    Decimal stillToEnter() {
        return shop.row(ordentr::table, ordentr::byOrdemRef, {"OP1", "1001", "AZ"})[ordentr::quanttotal];
    }
};

/// The put-back of the entry cut short is itself killed, torn or stopped by a full disk at each of its writes in turn;
/// the next start then leaves what one put-back run whole leaves: nothing entered, the line as it came, the balance as
/// its entries give it.
TEST(ProductionEntryCrash, APutBackCutShortAndRunAgainEndsAsOneRunWhole) {
    for (const bool diskFull : {false, true}) {
        SCOPED_TRACE(diskFull ? "disk full" : "killed");
        std::size_t write = 1;
        for (bool struck = true; struck; ++write) {
            SCOPED_TRACE(testing::Message() << "put-back cut at write " << write);
            EntryCutBeforeItsLine run;
            if (diskFull) {
                const auto faults = support::DiskFaults::install(run.shop.files());
                faults->strike(support::DiskFault::diskFull, write);
                try {
                    recoverStockEntry(run.station);
                } catch (const Error&) {
                }
                struck = faults->struck();
                faults->heal();
            } else {
                struck = support::crashesAtWrite(run.shop.files(), write, [&] { recoverStockEntry(run.station); });
            }
            recoverStockEntry(run.station);
            EXPECT_THAT(run.shop.files().list(run.station.folders().company / "*.journal*"), testing::IsEmpty());
            EXPECT_TRUE(run.producedLines().empty());
            EXPECT_EQ(run.entered("AZ", 1), 0);
            EXPECT_EQ(run.stillToEnter(), 0);
            EXPECT_EQ(run.balance("1001P AZ"), 10);
            run.enter(run.station);
            EXPECT_EQ(run.entered("AZ", 1), 3) << "and the entry made again counts once";
            EXPECT_EQ(run.balance("1001P AZ"), 13);
        }
        // Only the writes that make a file grow meet a full disk.
        EXPECT_GT(write, diskFull ? 4U : 8U);
    }
}

/// In the second that the entry dies another station enters the same pieces, so that its line holds every value of
/// ours: after the restart the order line and the balance count what the lines give, whichever the put-back takes for
/// ours.
TEST(ProductionEntryCrash, AnotherStationsTwinLineLeavesTheCountsAsTheLinesGive) {
    EntryCutBeforeItsLine once;
    recoverStockEntry(once.station);
    once.enter(once.station);
    const Decimal lacking = once.stillToEnter();

    EntryCutBeforeItsLine run;
    run.enter(*run.shop.terminal());
    ASSERT_EQ(run.entered("AZ", 1), 6) << "both counts are on the line";
    ASSERT_EQ(run.balance("1001P AZ"), 16);

    recoverStockEntry(run.station);
    ASSERT_EQ(run.producedLines().size(), 1U);
    EXPECT_EQ(run.entered("AZ", 1), 3);
    EXPECT_EQ(run.stillToEnter(), lacking) << "as one entry of 3 leaves it";
    EXPECT_EQ(run.balance("1001P AZ"), 13);
}

}  // namespace
}  // namespace orvak::stock::production
