#include "sales/quotes/service_orders.h"

#include "common/day/day_guards.h"
#include "data/tables/contord.h"
#include "data/tables/funciona.h"
#include "data/tables/ordem.h"
#include "sales/quotes/service_order_screen.h"
#include "support/basics/disk_faults.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::quotes {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::ElementsAre;

class ServiceOrders : public support::ShopTest {
protected:
    void SetUp() override {
        shop.empty(contord::table);
        shop.add(contord::table, "numcont\n41");
        shop.add(funciona::table, "codigo|nome\n01234|JOAO TECNICO\n09999|MARIA");
    }
    tables::Row stored() { return shop.rows(ordem::table).back(); }
};

TEST_F(ServiceOrders, ANewOrderTakesTheNextNumberAndIsChangedUntilAttended) {
    cashier.start([this] { showServiceOrders(station); }).expectFocus("vcodigo").enter("0100001");
    cashier.expectText("ANA PAULA RIBEIRO");
    cashier.enter("07").expectMessage("Código Inválido").expectFocus("vtipos");
    cashier.enter("01").expectText("PROBLEMA NO  SISTEMA").enter().enter("NAO IMPRIME").enter().enter();
    cashier.enter("012")
        .expectText("JOAO TECNICO")
        .enter("9999")
        .expectMessage("O valor 99:99 do campo 'H.Ini' não é uma hora.");
    cashier.enter("0830").enter("2561").expectMessage("O valor 25:61 do campo 'H.Fim' não é uma hora.").enter("0945");
    cashier.expectMessage("Confirma Gravação da Ordem de Serviço").answer(Answer::yes).expectFocus("vtipos");

    EXPECT_EQ(stored()[ordem::numero], "0000042");
    EXPECT_EQ(stored()[ordem::hi], "0830");
    EXPECT_EQ(stored()[ordem::pago], 0);
    EXPECT_EQ(stored()[ordem::produto], "ANA PAULA RIBEIRO");
    EXPECT_EQ(stored()[ordem::dt_alt], station.day());
    EXPECT_EQ(shop.rows(contord::table).front()[contord::numcont], 42);

    cashier.press(Key::escape).expectFinished();
    cashier.start([this] { showServiceOrders(station); }).enter("0100001").expectText("0000042");
    cashier.clickCell(0, "Tipo").press(Key::enter).expectFocus("vtipos").expectText("NAO IMPRIME");
    cashier.enter().enter().enter().enter().enter("10032026").enter().enter().enter();
    EXPECT_EQ(stored()[ordem::pago], 1);
    EXPECT_EQ(stored()[ordem::dt_aten], station.day());
    EXPECT_EQ(shop.rows(ordem::table).size(), 1U);
}

/// The customer's screen and the technician's have one order open. What the other station saved into it, or its
/// deletion, since this one read it is told with the registers' message and kept: a change here does not undo it.
TEST_F(ServiceOrders, AnOrderThatAnotherStationChangedSinceItWasReadIsToldAndKept) {
    const std::unique_ptr<common::Station> other = shop.terminal();
    tables::Table theirs = other->open(ordem::table);
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "deleted" : "changed");
        theirs.removeAll(theirs.rows()).orThrow();
        theirs.append(theirs.blank()
                          .set(ordem::codigo, "0100001")
                          .set(ordem::numero, "0000042")
                          .set(ordem::tipos, "01")
                          .set(ordem::problema, "NAO IMPRIME"));
        cashier.start([this] { showServiceOrders(station); }).enter("0100001").expectText("0000042");
        cashier.clickCell(0, "Tipo").press(Key::enter).expectFocus("vtipos").expectText("NAO IMPRIME");
        // The technician marks the order attended at the other station, or it is deleted there.
        const tables::Row stored = theirs.rows().first().value();
        if (removed) {
            theirs.remove(stored).orThrow();
        } else {
            theirs.update(stored, [&](tables::Row& row) { row.set(ordem::dt_aten, station.day()).set(ordem::pago, 1); })
                .orThrow();
        }
        cashier.enter().enter().enter("NAO LIGA").enter().enter().enter().enter().enter();
        cashier.expectMessage(removed ? "Registro excluido em outro terminal. Não foi possível fazer alteração."
                                      : "Registro alterado em outro terminal. Não foi possível fazer alteração.");
        cashier.press(Key::escape).expectFinished();
        const std::vector<tables::Row> rows = shop.rows(ordem::table);
        ASSERT_EQ(rows.size(), removed ? 0U : 1U);
        if (!removed) {
            EXPECT_EQ(rows.front()[ordem::problema], "NAO IMPRIME");
            EXPECT_EQ(rows.front()[ordem::dt_aten], station.day());
            EXPECT_EQ(rows.front()[ordem::pago], 1);
        }
    }
}

/// The list holds copies of the customer's orders. Another station saves or deletes the order under the cursor: a
/// move, Enter (which loads it) and typing over it go nowhere but tell it, the copy is read again or goes, and the keys
/// typed on after the notice go nowhere until the user aims again.
TEST_F(ServiceOrders, AKeyOnAListedOrderThatAnotherStationChangedIsToldAndLandsNowhere) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(ordem::table);
    for (const support::KeyOnChangedRow& each : support::keysOnChangedRows({Key::up, Key::enter, forms::keyOf('9')})) {
        SCOPED_TRACE(each.name());
        const auto [key, removed] = each;
        theirs.removeAll(theirs.rows()).orThrow();
        shop.add(ordem::table,
                 "numero|codigo|tipos|problema\n0000001|0100001|01|A\n0000002|0100001|01|B\n0000003|0100001|01|C");
        cashier.start([this] { showServiceOrders(station); }).enter("0100001").press(Key::up);
        ASSERT_EQ(cashier.currentRow().at(1), "B");

        const tables::Row b = theirs.find(ordem::byCodigoNumero, {"0100001", "0000002"}).value();
        const std::string notice = support::changeElsewhere(
            theirs, b, removed, [](tables::Row& row) { row.set(ordem::problema, "B ATENDIDO"); });
        cashier.press(key).expectMessage(notice);
        // Typed on after the notice: nothing is loaded, from this order or its neighbour.
        cashier.type("9").press(Key::enter).expectScreen("ordserv").expectFocus("Grid1");
        EXPECT_EQ(cashier.currentRow().at(0), "01");
        EXPECT_EQ(cashier.currentRow().at(1), removed ? "C" : "B ATENDIDO");
        cashier.press(Key::up).press(Key::enter).expectFocus("vtipos").expectValue("vproblema", "A");
        cashier.press(Key::escape).expectFinished();
        for (const tables::Row& order : shop.rows(ordem::table)) EXPECT_EQ(order[ordem::tipos], "01");
        EXPECT_EQ(shop.rows(ordem::table).size(), removed ? 2U : 3U);
    }
}

/// A change refused at the technician's save, because another station saved the order meanwhile, reads the order's
/// copy in the list again: the focus back in the list, Enter loads the order as the other station left it, told once.
TEST_F(ServiceOrders, AChangeRefusedAtTheTechniciansSaveReadsTheListedOrderAgain) {
    shop.add(ordem::table,
             "numero|codigo|tecnico|dt_aten|problema\n0000001|0100001|012|20260301|A\n"
             "0000002|0100001|012||B");
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    cashier.start([this] { showTechnicianOrders(station); }).enter("01234").expectText("Em Aberto =>  00001");
    cashier.press(Key::enter).expectFocus("vtipos").expectValue("vproblema", "B");
    tables::Table theirs = other->open(ordem::table);
    theirs
        .update(theirs.find(ordem::byCodigoNumero, {"0100001", "0000002"}).value(),
                [](tables::Row& row) { row.set(ordem::problema, "B ATENDIDO"); })
        .orThrow();
    cashier.enter().enter().enter("NAO LIGA").enter().enter().enter().enter().enter();
    cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    cashier.expectFocus("Grid1");
    EXPECT_EQ(cashier.currentRow().at(1), "B ATENDIDO");
    cashier.press(Key::enter).expectScreen("ordtec").expectFocus("vtipos").expectValue("vproblema", "B ATENDIDO");
    cashier.press(Key::escape).expectFinished();
    EXPECT_EQ(shop.rows(ordem::table).back()[ordem::problema], "B ATENDIDO");
}

TEST_F(ServiceOrders, NoneIsWrittenWhileADayClosingCutShortWaitsToBePutBack) {
    const ServiceOrder order{.kind = "01", .issued = station.day(), .problem = "NAO IMPRIME"};
    const tables::Row opened = openServiceOrder(station, "0100001", "ANA PAULA RIBEIRO", order).value();
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    const std::string cutShort{common::dayClosingCutShortMessage};

    const Result<tables::Row> another = openServiceOrder(station, "0100001", "ANA PAULA RIBEIRO", order);
    ServiceOrder attended = order;
    attended.number = opened[ordem::numero];
    attended.attended = station.day();
    const Result<tables::Row> changed = changeServiceOrder(station, opened, attended);
    ASSERT_FALSE(another);
    EXPECT_EQ(another.error().message(), cutShort);
    ASSERT_FALSE(changed);
    EXPECT_EQ(changed.error().message(), cutShort);
    EXPECT_EQ(shop.rows(ordem::table).size(), 1U);
    EXPECT_TRUE(stored()[ordem::dt_aten].empty());
    EXPECT_EQ(shop.rows(contord::table).front()[contord::numcont], 42);
}

TEST_F(ServiceOrders, TheTechnicianSeesHisOrdersWithTheOpenOnesLastAndOpensNone) {
    shop.add(ordem::table,
             "numero|codigo|tecnico|dt_aten|problema\n0000001|0100001|012|20260301|A\n0000002|0100001|012||B\n"
             "0000003|0100002|012|20260305|C\n0000004|0100001|099||D");
    cashier.start([this] { showTechnicianOrders(station); }).enter("77777").expectMessage("Código inválido");
    cashier.answer(Answer::yes).expectFocus("vcodigo").enter("01234").expectText("Em Aberto =>  00001");
    const auto orders = ordersOfTechnician(station, "01234");
    std::vector<std::string> problems;
    problems.reserve(orders.size());
    for (const tables::Row& order : orders) problems.push_back(order[ordem::problema]);
    EXPECT_THAT(problems, ElementsAre("C", "A", "B"));

    cashier.press(Key::tab).expectFocus("vtipos").enter().enter().enter().enter().enter().enter().enter().enter();
    cashier.expectMessage("Não  é Permitido a Inclusão de Novos Serviços");
    EXPECT_EQ(shop.rows(contord::table).front()[contord::numcont], 41);
}

/// The list beside the key belongs to the customer or technician on show: once another is accepted there, what is
/// chosen in it reaches neither the screen nor the orders; chosen while nothing changed, it lands in the key.
TEST_F(ServiceOrders, APartyChosenInTheListAfterAnotherWasAcceptedLandsNowhere) {
    const struct {
        void (*screen)(common::Station&);
        const char* code;
    } cases[] = {{showServiceOrders, "0100001"}, {showTechnicianOrders, "01234"}};
    const auto leave = [this] {
        for (int presses = 0; presses < 4 && cashier.running(); ++presses) cashier.press(Key::escape);
        cashier.expectFinished();
    };
    for (const auto& each : cases) {
        cashier.start([&] { each.screen(station); });
        const std::string window = cashier.screen().id;
        SCOPED_TRACE(window);
        cashier.press(Key::f2);
        const std::string list = cashier.screen().id;
        ASSERT_NE(list, window);
        cashier.press(Key::end).focusWindow(window).click("vcodigo").enter(each.code);
        const std::string name = cashier.value("vnm_cli");
        ASSERT_FALSE(name.empty());
        if (cashier.screen().windows > 1) cashier.focusWindow(list).enter().expectScreen(window);
        EXPECT_EQ(cashier.value("vcodigo"), each.code);
        EXPECT_EQ(cashier.value("vnm_cli"), name);
        leave();

        // The control: chosen while the screen stands as it was, the row reaches the key.
        cashier.start([&] { each.screen(station); }).press(Key::f2).expectScreen(list).press(Key::end);
        const std::string chosen = cashier.currentRow().front();
        ASSERT_NE(chosen, each.code);
        cashier.enter().expectScreen(window);
        EXPECT_EQ(cashier.value("vcodigo"), chosen);
        leave();
    }
    EXPECT_TRUE(shop.rows(ordem::table).empty());
}

/// The disk dies at each write of a new order, in turn: after the restart the counter has given just the numbers
/// that orders carry, none lost and none twice.
TEST(ServiceOrderCrash, TheCounterGivesJustTheNumbersThatOrdersCarry) {
    struct Run : ServiceOrders {
        void TestBody() override {}

        Run() { SetUp(); }

        bool crashesAt(std::size_t write) {
            const ServiceOrder order{.kind = "01", .issued = station.day(), .problem = "NAO IMPRIME"};
            return support::crashesAtWrite(shop.files(), write, [&] {
                openServiceOrder(station, "0100001", "ANA PAULA RIBEIRO", order).orThrow();
            });
        }

        void expectWholeOrNone() {
            recoverServiceOrder(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const auto orders = shop.rows(ordem::table);
            const Decimal counted = shop.rows(contord::table).front()[contord::numcont];
            EXPECT_EQ(counted, 41 + static_cast<int>(orders.size()));
            if (!orders.empty()) {
                EXPECT_EQ(orders.back()[ordem::numero], "0000042");
            }
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 2U);
}

}  // namespace
}  // namespace orvak::quotes
