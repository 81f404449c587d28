#include "stock/entries/direct_entries.h"

#include <array>

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "platform/base/encoding.h"
#include "stock/entries/entry_by_product.h"
#include "stock/entries/entry_list.h"
#include "stock/entries/price_query.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;

class DirectEntries : public support::ShopTest {
protected:
    DirectEntries() {
        shop.empty(entra::table);
        shop.product("7001", {.desc = "CANETA AZUL", .quant = 5, .codexp = "789100"});
        shop.product("7002", {.desc = "LAPIS", .quant = 1, .codexp = "78955"});
        shop.product("789100", {.desc = "BORRACHA", .quant = 2});
    }

    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }

    std::string report() { return fromWindows1252(shop.files().read(station.folders().company / "TESTE.txt")); }
};

TEST_F(DirectEntries, OneProductAtATimeRaisesItsBalanceByItsCodeOrBarCode) {
    cashier.start([&] { showEntryByProduct(station); }).expectScreen("entraest");
    cashier.enter("").expectMessage("Codigo inválido").enter("NADA").expectMessage("Código não cadastrado.");
    EXPECT_FALSE(cashier.isEnabled("vquant"));

    EXPECT_TRUE(cashier.isEnabled(" F2 - Consulta"));
    cashier.enter("789100").expectValue("vdesc", "BORRACHA").expectFocus("vquant");
    EXPECT_FALSE(cashier.isEnabled(" F2 - Consulta")) << "the list serves the code alone";
    cashier.press(Key::escape);
    EXPECT_TRUE(cashier.isEnabled(" F2 - Consulta"));
    cashier.expectFocus("vcodigo").enter("7001").expectValue("vdesc", "CANETA AZUL");
    cashier.enter("0").expectMessage("Confirma entrada  CANETA AZUL  ?").answer(Answer::yes);
    cashier.enter("7001").enter("-2").expectMessage("Quantidade inválida.").enter("2,5").answer(Answer::no);
    EXPECT_EQ(shop.stockOf("7001"), 6) << "an empty quantity enters one, and a No enters nothing";

    {
        const tables::LockedRow held = shop.hold(estoque::table, estoque::byCodigo, "7002");
        cashier.enter("LAPIS").expectMessage("Código não cadastrado.");
        cashier.fill("vcodigo", "78955").expectMessage("Registro em uso em outro terminal");
    }
    cashier.fill("vcodigo", "78955").expectValue("vcodigo", "7002").enter("3").answer(Answer::yes);
    EXPECT_EQ(shop.stockOf("7002"), 4) << "by its bar code";
    cashier.enter("789100").expectValue("vdesc", "BORRACHA").enter("1").answer(Answer::yes);
    EXPECT_EQ(shop.stockOf("789100"), 3) << "the code wins over another product's bar code";

    const tables::Row line = shop.rows(entra::table).front();
    EXPECT_EQ(line[entra::n_fiscal] + "|" + line[entra::cod_fornec] + "|" + line[entra::desc],
              "ENTRA|ENTRA|CANETA AZUL");
    EXPECT_EQ(line[entra::dataen], station.day());
    EXPECT_EQ(line[entra::emp], station.emp());
    EXPECT_EQ(line[entra::venda], 10);
    EXPECT_EQ(line[entra::hora], "10:30:00");
}

TEST_F(DirectEntries, SomeProfilesRepriceOrDateTheEntry) {
    shop.profile(121);
    cashier.start([&] { showEntryByProduct(station); }).enter("7001").enter("2").expectScreen("altent");
    cashier.enter("CANETA PRETA").enter("12,50").enter("11,00").expectMessage("Confirma entrada  CANETA PRETA  ?");
    cashier.answer(Answer::yes);
    const tables::Row product = shop.row(estoque::table, estoque::byCodigo, "7001");
    EXPECT_EQ(product[estoque::venda], "12.5"_d);
    EXPECT_EQ(product[estoque::prazo], 11);
    EXPECT_EQ(shop.rows(entra::table).back()[entra::venda], "12.5"_d);
    cashier.stop();

    shop.profile(114);
    cashier.start([&] { showEntryByProduct(station); }).enter("08/03/2026").enter("7001").enter("1");
    cashier.answer(Answer::yes);
    EXPECT_EQ(shop.rows(entra::table).back()[entra::dataen], Date(2026, 3, 8));
}

TEST_F(DirectEntries, ClosingPrintsTheDaysEntriesOnce) {
    cashier.start([&] { showEntryByProduct(station); });
    cashier.press(Key::escape).expectScreen("entraest").press(Key::escape).expectFinished();  // nothing to print

    shop.add(entra::table,
             "emp|codigo|quant_e|n_fiscal|dataen|hora\n99|9999|4|ENTRA|20260310|09:00:00\n"
             "00|ENCE|4|ENCE|20260310|09:00:00\n00|OLD|4|ENTRA|20260309|09:00:00");
    cashier.start([&] { showEntryByProduct(station); });
    cashier.enter("7001").enter("2").answer(Answer::yes);
    cashier.press(Key::escape).press(Key::escape).expectMessageWith("Confirma imprimir entrada?").answer(Answer::yes);
    cashier.expectFinished();
    EXPECT_THAT(report(), testing::HasSubstr("\x0F"
                                             "ENTRADAS NO ESTOQUE    Em:10/03/2026 Filial " +
                                             station.emp()));
    EXPECT_THAT(report(), testing::HasSubstr("\r\n7001                  2,000 10:30:00\r\nTOTAL        2,0000\r\n"));
    EXPECT_THAT(report(), testing::Not(testing::HasSubstr("OLD")));
    EXPECT_THAT(report(), testing::Not(testing::HasSubstr("ENCE")));
    EXPECT_EQ(shop.shell.documents.size(), 1);
    // Named as the disk will hold it, for a folder that tells letter cases apart.
    const std::vector<os::Path> written = shop.files().list(station.folders().company / "teste.*");
    ASSERT_EQ(written.size(), 1U);
    EXPECT_EQ(written[0].name(), "TESTE.txt");

    cashier.start([&] { showEntryByProduct(station); });
    cashier.enter("7001").enter("1").answer(Answer::yes).press(Key::escape, 2).answer(Answer::yes).expectFinished();
    EXPECT_THAT(report(), testing::Not(testing::HasSubstr("2,000"))) << "printed lines are not printed again";
}

TEST_F(DirectEntries, AListIsPostedAtEscAndNeverTwice) {
    cashier.start([&] { showEntryList(station); }).expectScreen("entrada");
    cashier.enter("78955").expectMessage("Codigo Inválido").fill("vcodigo", "7001");
    cashier.enter("2,6").expectMessage("Confirma Quantidade").answer(Answer::yes);
    cashier.enter("7001").expectMessage("Código Cadastrado deseja Excluir").answer(Answer::no);
    cashier.expectValue("vquant", "3,000");
    // A code of no product shows nothing of the product before.
    cashier.fill("vcodigo", "78955").expectMessage("Codigo Inválido").expectFocus("vcodigo");
    cashier.expectValue("vdesc", "").expectValue("vquant", "0,000");
    cashier.fill("vcodigo", "7002").enter("4").answer(Answer::yes);
    EXPECT_EQ(cashier.rows().size(), 2);
    EXPECT_EQ(shop.stockOf("7001"), 5) << "nothing is posted before Esc";

    {
        const tables::LockedRow held = shop.hold(estoque::table, estoque::byCodigo, "7002");
        cashier.press(Key::escape);
        EXPECT_EQ(cashier.screen().icon, forms::Icon::information);
        cashier.expectMessage(std::string{entryRefusedMessage}).expectScreen("entrada");
    }
    EXPECT_EQ(shop.stockOf("7001"), 5) << "the list is one entry: a product held elsewhere stops it whole";
    EXPECT_TRUE(shop.rows(entra::table).empty());
    cashier.press(Key::escape).expectMessage("Produto lancado em estoque com sucesso").expectFinished();
    EXPECT_EQ(shop.stockOf("7001"), 8);
    EXPECT_EQ(shop.stockOf("7002"), 5);
    EXPECT_EQ(shop.row(estoque::table, estoque::byCodigo, "7002")[estoque::data], station.day());
    EXPECT_EQ(shop.rows(entra::table).size(), 2);

    cashier.start([&] { showEntryList(station); }).press(Key::escape).expectFinished();
    EXPECT_EQ(shop.rows(entra::table).size(), 2);
}

TEST_F(DirectEntries, ThePriceQueryShowsAndHoldsButWritesNothing) {
    cashier.start([&] { showPriceQuery(station); }).expectScreen("consulta");
    cashier.enter("").expectFocus("vcodigo").enter("NADA").expectMessage("Código não cadastrado.");
    cashier.fill("vcodigo", "789100").expectValue("vdesc", "BORRACHA").expectFocus("Sair");
    cashier.fill("vcodigo", "78955").expectValue("vcodigo", "7002").expectValue("vdesc", "LAPIS");
    EXPECT_FALSE(shop.station().open(estoque::table).lock(estoque::byCodigo, "7002"));
    cashier.enter().expectFinished();
    EXPECT_TRUE(shop.rows(entra::table).empty());
    EXPECT_EQ(shop.stockOf("7002"), 1);
}

/// The entries besides those of the balances before.
std::vector<tables::Row> enteredLines(const support::Shop& shop) {
    std::vector<tables::Row> lines = shop.rows(entra::table);
    std::erase_if(lines, [](const tables::Row& line) { return line[entra::n_fiscal] == "INICIAL"; });
    return lines;
}

/// The shop with its balances as their entries give them, for a test that works it from outside.
struct EntriesOverBalances : DirectEntries {
    void TestBody() override {}
    using DirectEntries::shop;
    using DirectEntries::station;

    EntriesOverBalances() { shop.entriesForBalances(); }
};

/// A direct entry that the disk stops at one of its writes, over the shop's balances as their entries give them.
struct EntryCrashRun : EntriesOverBalances {
    bool crashesAt(std::size_t write) {
        return support::crashesAtWrite(shop.files(), write, [&] { enter(); });
    }

    virtual void enter() = 0;
};

/// The disk dies at each write of a direct entry in turn: after the restart the line and the balance are both there or
/// neither, and the entry can then be made.
TEST(DirectEntryCrash, LeavesTheLineAndTheBalanceTogether) {
    struct Run : EntryCrashRun {
        void enter() override {
            tables::LockedRow product = *station.open(estoque::table).lock(estoque::byCodigo, "7001");
            enterDirectly(station, product, 50, station.day(), EntryDating::keepsDate).orThrow();
        }

        void expectWholeOrNone() {
            recoverStockEntry(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const bool entered = enteredLines(shop).size() == 1U;
            EXPECT_EQ(shop.stockOf("7001"), entered ? 55 : 5);
            if (entered) return;
            EXPECT_TRUE(enteredLines(shop).empty());
            enter();
            EXPECT_EQ(shop.stockOf("7001"), 55);
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 3U);
}

/// The disk dies at each write of an entry of two products, as the list posts it: after the restart both lines and
/// both balances are there, or none of them, and the entry typed again then enters each product once.
TEST(DirectEntryCrash, EntersSeveralProductsWholeOrNotAtAll) {
    struct Run : EntryCrashRun {
        void enter() override {
            tables::Table products = station.open(estoque::table);
            tables::LockedRow first = *products.lock(estoque::byCodigo, "7001");
            tables::LockedRow second = *products.lock(estoque::byCodigo, "7002");
            const std::array entries{ProductEntry{&first, 5}, ProductEntry{&second, 3}};
            enterDirectly(station, entries, station.day(), EntryDating::datesToday).orThrow();
        }

        void expectWholeOrNone() {
            recoverStockEntry(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const std::size_t lines = enteredLines(shop).size();
            EXPECT_TRUE(lines == 0 || lines == 2) << lines << " lines";
            EXPECT_EQ(shop.stockOf("7001"), lines == 2 ? 10 : 5);
            EXPECT_EQ(shop.stockOf("7002"), lines == 2 ? 4 : 1);
            if (lines == 2) return;
            enter();
            std::vector<std::string> entered;
            for (const tables::Row& line : enteredLines(shop)) entered.push_back(line[entra::codigo]);
            EXPECT_THAT(entered, testing::ElementsAre("7001", "7002"));
            EXPECT_EQ(shop.stockOf("7001"), 10);
            EXPECT_EQ(shop.stockOf("7002"), 4);
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 6U);
}

/// Another station enters stock between the crash and the restart, by amounts that make the balances look written when
/// they were not, or not written when they were: the put-back takes back the entry whole, and the other station keeps
/// its movement.
TEST(DirectEntryCrash, TakesBackOnlyItsOwnWritesWhenAnotherStationMovedTheBalances) {
    struct Case {
        const char* crashedIn;  ///< the entry dies at its first write of this file
        Decimal firstMoved;
        Decimal secondMoved;
        Decimal firstAfter;
        Decimal secondAfter;
    };
    // 7001 holds 5 and 7002 holds 1; the entry raises each by 50.
    const Case cases[] = {
        // Both balances written, the line not: a sale of 50 brings 7001 back to its value before.
        {"entra.*", -50, 0, -45, 1},
        // Nothing written: an entry of 50 on the other station brings 7002 to the value that ours would give it.
        {"estoque.*", 0, 50, 5, 51},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.crashedIn);
        EntriesOverBalances run;
        support::Shop& shop = run.shop;
        common::Station& station = run.station;
        const auto faults = support::DiskFaults::install(shop.files());
        faults->strike(support::DiskFault::crash, 1, test.crashedIn);
        try {
            tables::Table products = station.open(estoque::table);
            tables::LockedRow first = *products.lock(estoque::byCodigo, "7001");
            tables::LockedRow second = *products.lock(estoque::byCodigo, "7002");
            std::array changes{EntryChange{&estoque::table, &first, first},
                               EntryChange{&estoque::table, &second, second}};
            changes[0].after.set(estoque::quant, first[estoque::quant] + 50);
            changes[1].after.set(estoque::quant, second[estoque::quant] + 50);
            postEntry(station, changes,
                      directEntryLine(station.open(entra::table), first, 50, station.day(), "10:00:00", station.emp()));
            ADD_FAILURE() << "the entry did not reach the file";
        } catch (const support::SimulatedCrash&) {
        }
        faults->heal();

        const std::unique_ptr<common::Station> other = shop.terminal();
        std::size_t otherEntries = 0;
        for (const auto& [code, moved] : {std::pair{"7001", test.firstMoved}, std::pair{"7002", test.secondMoved}}) {
            if (moved.isZero()) continue;
            tables::LockedRow product = *other->open(estoque::table).lock(estoque::byCodigo, std::string{code});
            enterDirectly(*other, product, moved, other->day(), EntryDating::keepsDate).orThrow();
            ++otherEntries;
        }
        recoverStockEntry(station);
        EXPECT_EQ(enteredLines(shop).size(), otherEntries);
        EXPECT_EQ(shop.stockOf("7001"), test.firstAfter);
        EXPECT_EQ(shop.stockOf("7002"), test.secondAfter);
        EXPECT_THAT(shop.files().list(station.folders().company / "stock-entry*"), testing::IsEmpty());
    }
}

/// The entry dies just before its line; in the same second another station enters the same quantity of the same
/// product, so that its line holds every value of ours. After the restart the balance is what the lines give, whichever
/// line the put-back takes for ours.
TEST(DirectEntryCrash, AnotherStationsTwinLineLeavesTheBalanceAsTheLinesGive) {
    // 7001 holds 5, entered by one line.
    for (const Decimal quantity : {Decimal{5}, Decimal{-5}}) {
        SCOPED_TRACE(quantity.toString());
        EntriesOverBalances run;
        support::Shop& shop = run.shop;
        common::Station& station = run.station;
        const auto enter = [&](common::Station& at) {
            tables::LockedRow product = *at.open(estoque::table).lock(estoque::byCodigo, "7001");
            enterDirectly(at, product, quantity, at.day(), EntryDating::keepsDate).orThrow();
        };
        const auto faults = support::DiskFaults::install(shop.files());
        faults->strike(support::DiskFault::crash, 1, "entra.*");
        EXPECT_THROW(enter(station), support::SimulatedCrash);
        faults->heal();
        enter(*shop.terminal());
        ASSERT_EQ(shop.stockOf("7001"), 5 + quantity + quantity) << "both movements are in the balance";

        recoverStockEntry(station);
        ASSERT_EQ(enteredLines(shop).size(), 1U);
        EXPECT_EQ(shop.stockOf("7001"), 5 + quantity);
    }
}

}  // namespace
}  // namespace orvak::stock
