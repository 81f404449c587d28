#include "common/day/day_guards.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/rede.h"
#include "data/tables/saida.h"
#include "finance/cash/store_closing.h"
#include "sales/sale/items.h"
#include "sales/sale/sale.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using testing::ElementsAre;
namespace nt = data::notasaid;
namespace receber = data::receber;

class StoreCheckClosing : public support::ShopTest {
protected:
    StoreCheckClosing() {
        nota = shop.sale({.tipo = "D"});
        shop.set(receber::table, receber::byNumero, {nota + "/01"}, receber::valor, 99);
        shop.add(data::saida::table,
                 "emp|nota|codigo|tipo_c_d|quantidade|datal|cliente|vendedor\n"
                 "00|0100077|1001|C|1|20260310|0100001|001");
    }
    std::string nota;
};

TEST_F(StoreCheckClosing, RepairsTheDayAndHandsOverToTheStoreClosing) {
    shop.set(data::filial::table, data::filial::ultnota, "0100000");
    shop.set(data::filial::table, data::filial::data, Date{});
    ASSERT_EQ(shop.header(nota)[nt::datal], shop.header(nota)[nt::data]);
    const auto closingMayBegin = [this] { return station.file(data::rede::table).isFree(); };
    cashier.start([this] { EXPECT_TRUE(closeStoreDayWithCheck(station)); });
    // No other closing begins while the day is mended, and the store's closing that follows is not held off.
    EXPECT_FALSE(closingMayBegin());
    cashier.expectMessage(" A nota de numero:0100077 Esta sem os valores financeiros Favor verificar esta nota ");
    EXPECT_FALSE(closingMayBegin());
    cashier.expectMessageWith("Aviso: O saldo Deixado no Caixa");
    EXPECT_TRUE(closingMayBegin());
    cashier.expectMessage("Fechamento da loja: função não disponível nesta versão.").expectFinished();
    // The receivable follows the note again, numbered by its fiscal number, and the lone item has a header now.
    EXPECT_THAT(shop.column(receber::table, receber::valor), ElementsAre(10));
    EXPECT_THAT(shop.column(receber::table, receber::numero), ElementsAre(nota + "/1"));
    EXPECT_EQ(shop.header("0100077")[nt::cliente], "0100001");
    EXPECT_EQ(shop.header(nota)[nt::nf_fiscal], nota);
    EXPECT_TRUE(shop.files().exists(station.folders().company / "TESTE.PRN"));
    // The branch takes the day and its last note; a header closed on its own day loses its closing date, and the
    // one made for the lone item has none.
    EXPECT_EQ(station.filial()[data::filial::ultnota], nota);
    EXPECT_EQ(station.filial()[data::filial::data], station.day());
    EXPECT_TRUE(shop.header(nota)[nt::datal].empty());
    EXPECT_TRUE(shop.header("0100077")[nt::datal].empty());
}

TEST_F(StoreCheckClosing, AReceivableHeldElsewhereChangesNoReceivable) {
    const auto held = shop.hold(receber::table, receber::byNumero, {nota + "/01"});
    cashier.start([this] { EXPECT_FALSE(closeStoreDayWithCheck(station)); }).expectFinished();
    EXPECT_THAT(shop.column(receber::table, receber::valor), ElementsAre(99));
    EXPECT_EQ(shop.header(nota)[nt::nf_fiscal], "");
}

TEST_F(StoreCheckClosing, MendsNothingWhileADayClosingCutShortWaitsToBePutBack) {
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    cashier.start([this] { EXPECT_FALSE(closeStoreDayWithCheck(station)); });
    cashier.expectMessage(std::string{common::dayClosingCutShortMessage}).expectFinished();
    EXPECT_THAT(shop.column(receber::table, receber::valor), ElementsAre(99));
    EXPECT_EQ(shop.header(nota)[nt::nf_fiscal], "");
    EXPECT_FALSE(shop.files().exists(station.folders().company / "TESTE.PRN"));
}

TEST_F(StoreCheckClosing, DatesTheBranchButNeverLowersItsLastNoteNumber) {
    shop.set(data::filial::table, data::filial::ultnota, "0100900");
    shop.set(data::filial::table, data::filial::data, Date{});
    cashier.start([this] { std::ignore = closeStoreDayWithCheck(station); });
    cashier.expectMessageWith(" A nota de numero:0100077").expectMessageWith("Aviso: O saldo Deixado no Caixa");
    cashier.expectMessageWith("Fechamento da loja").expectFinished();
    EXPECT_EQ(station.filial()[data::filial::ultnota], "0100900");
    EXPECT_EQ(station.filial()[data::filial::data], station.day());
}

// A counter holds the header of the sale that it recalled until it closes it; blank and at nothing as it may still be,
// that header is the counter's sale, which the check neither takes nor rewrites. (The counter's own screen keeps its
// lines' table open, which the stock balances of the check want alone, so its lock stands here for it.)
TEST_F(StoreCheckClosing, KeepsTheHeaderOfASaleThatAnotherCounterIsTyping) {
    shop.add(nt::table, "emp|nota|data|datal\n00|0200050|20260310|20260310\n00|0100060|20260310|");
    std::optional<tables::LockedRow> held = shop.hold(nt::table, nt::byNota, {"0200050"});
    cashier.start([this] { std::ignore = closeStoreDayWithCheck(station); });
    cashier.expectMessage(" A nota de numero:0200050 Esta sem movimentacao Favor verificar esta nota ");
    cashier.expectMessageWith(" A nota de numero:0100077").expectMessageWith("Aviso: O saldo Deixado no Caixa");
    cashier.expectMessageWith("Fechamento da loja").expectFinished();
    held.reset();
    ASSERT_TRUE(station.open(nt::table).contains(nt::byNota, {"0200050"}));
    EXPECT_EQ(shop.header("0200050")[nt::datal], Date(2026, 3, 10)) << "as the counter left it";
    // The rest of the day is mended as ever: the blank header that nobody held is gone.
    EXPECT_EQ(shop.header(nota)[nt::nf_fiscal], nota);
    EXPECT_TRUE(shop.header(nota)[nt::datal].empty());
    EXPECT_FALSE(station.open(nt::table).contains(nt::byNota, {"0100060"}));

    const std::unique_ptr<common::Station> counter = shop.terminal("02");
    sale::Sale typed = sale::Sale::recall(*counter, sale::nfePolicy, "0200050").value();
    typed.terms.seller = "000";
    auto item = sale::holdItem(typed, sale::findProduct(typed, "1001").value().product).value();
    item.price = 10;
    item.quantity = 1;
    ASSERT_TRUE(typed.add(item));
    ASSERT_TRUE(typed.close());
    EXPECT_EQ(shop.header("0200050")[nt::total], 10);
    EXPECT_EQ(station.open(data::saida::table).matching(data::saida::byNota, {"0200050"}).count(), 1);
}

// A header that goes leaves the file for good once the check has the headers alone. While another station has them
// open it stays there marked deleted, unread by anyone, until a later check finds them free.
TEST_F(StoreCheckClosing, RemovesTheHeadersThatGoForGoodOnceItHasThemAlone) {
    shop.add(nt::table, "emp|nota|data\n00|0100060|20260310");
    const auto storedHeaders = [this] { return station.file(nt::table).openForReading().recordCount(); };
    const int before = storedHeaders();
    const std::unique_ptr<common::Station> counter = shop.terminal("02");
    std::optional<tables::Table> openElsewhere = counter->open(nt::table);
    cashier.start([this] { std::ignore = closeStoreDayWithCheck(station); });
    cashier.expectMessageWith(" A nota de numero:0100077").expectMessageWith("Aviso: O saldo Deixado no Caixa");
    cashier.expectMessageWith("Fechamento da loja").expectFinished();
    EXPECT_FALSE(station.open(nt::table).contains(nt::byNota, {"0100060"}));
    // The lone item's header came; the blank one went but is still in the file.
    EXPECT_EQ(storedHeaders(), before + 1);

    openElsewhere.reset();
    cashier.start([this] { std::ignore = closeStoreDayWithCheck(station); });
    cashier.expectMessageWith("Aviso: O saldo Deixado no Caixa")
        .expectMessageWith("Fechamento da loja")
        .expectFinished();
    EXPECT_EQ(storedHeaders(), before);
    EXPECT_EQ(storedHeaders(), station.open(nt::table).rows().count());
    // Looked up by note, the headers are found at their new places.
    EXPECT_EQ(shop.header(nota)[nt::nota], nota);
    EXPECT_EQ(shop.header("0100077")[nt::cliente], "0100001");
}

TEST(CashBalanceCheck, AnswersTrue) {
    EXPECT_TRUE(checkCashBalance());
}

}  // namespace
}  // namespace orvak::finance
