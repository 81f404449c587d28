#include "exchange/transfers/stock_transfer.h"

#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::exchange {
namespace {

using forms::Answer;
namespace saida = data::saida;

class StockTransfer : public support::ShopTest {};

TEST_F(StockTransfer, SendsStockToTheBranchAsAnExitAndLowersTheBalance) {
    shop.product("1001", {.quant = 10, .codexp = "7891234567895"});
    cashier.start([this] { showStockTransfer(station); }).expectScreen("transfs");
    cashier.enter("7891234567895").expectValue("Quantidade", "1,000");
    cashier.enter("11").expectMessage("Quantidade a ser transferido é maior que estoque.");
    cashier.enter("10").expectMessage("Confirma Baixa?" + std::string(38, ' ')).answer(Answer::yes);
    cashier.press(forms::Key::escape).expectFinished();

    const tables::Row exit = shop.row(saida::table, saida::byNota, "TRANS");
    EXPECT_EQ(exit[saida::cliente], "99");
    EXPECT_EQ(exit[saida::tipo_c_d], "C");
    EXPECT_EQ(exit[saida::quantidade], 10);
    EXPECT_EQ(exit[saida::reg_], exit.number());
    EXPECT_EQ(shop.stockOf("1001"), 0);
    EXPECT_EQ(transferStock(station, "1001", 1).error().message(), "Quantidade a ser transferido é maior que estoque.");
}

/// The exit line totals the quantity at the product's cost: a quantity whose total its column cannot keep with all its
/// decimals is refused at its field, naming it, and nothing is written; so is, at its code, a product whose cost the
/// line's price or cost cannot keep.
TEST_F(StockTransfer, AQuantityWhoseTotalTheExitLineCannotKeepIsRefusedAtItsField) {
    shop.product("1001", {.quant = 200'000});
    shop.set(data::estoque::table, data::estoque::byCodigo, "1001", data::estoque::compra, "999999.9999"_d);
    const std::size_t exits = shop.rows(saida::table).size();
    cashier.start([this] { showStockTransfer(station); }).enter("1001");
    cashier.expectMessage("O valor 999999.9999 não cabe no campo 'custoc'.").expectFocus("Código");
    EXPECT_EQ(transferStock(station, "1001", 1).error().message(), "O valor 999999.9999 não cabe no campo 'custoc'.");
    shop.set(data::estoque::table, data::estoque::byCodigo, "1001", data::estoque::compra, "999999.999"_d);
    cashier.press(forms::ctrl('A')).enter("1001").enter("123456,789");
    cashier.expectMessage("O valor 123456,789 não cabe no campo 'Quantidade'.").expectFocus("Quantidade");
    EXPECT_EQ(shop.stockOf("1001"), 200'000);
    cashier.press(forms::ctrl('A')).enter("12345,678").expectMessageWith("Confirma Baixa?").answer(Answer::yes);
    cashier.press(forms::Key::escape).expectFinished();
    EXPECT_EQ(shop.rows(saida::table).size(), exits + 1);
    EXPECT_EQ(shop.row(saida::table, saida::byNota, "TRANS")[saida::total1], "12345677987.654"_d);
    EXPECT_EQ(shop.stockOf("1001"), "187654.322"_d);
}

/// Without three-decimal quantities the quantity is a whole number.
TEST_F(StockTransfer, TheQuantityFollowsTheDecimalSetting) {
    shop.product("1001", {.quant = 10, .codexp = "7891234567895"});
    shop.switches().decimalq = false;
    cashier.start([this] { showStockTransfer(station); }).enter("7891234567895").expectValue("Quantidade", "1");
}

/// Only Enter leaves the quantity for the question, and Up goes back to the code; a product that another station holds
/// is told as soon as its code is typed.
TEST_F(StockTransfer, OnlyEnterAsksAndAHeldProductIsToldAtItsCode) {
    shop.product("1001", {.quant = 10});
    {
        const tables::LockedRow held = shop.hold(data::estoque::table, data::estoque::byCodigo, "1001");
        cashier.start([this] { showStockTransfer(station); }).expectScreen("transfs");
        cashier.enter("1001").expectMessage("Registro em uso em outro Terminal").expectFocus("Código");
    }
    cashier.enter("").expectFocus("Quantidade").type("2");
    for (const forms::Key key : {forms::Key::tab, forms::Key::down}) cashier.press(key).expectFocus("Quantidade");
    cashier.press(forms::Key::up).expectFocus("Código");
    cashier.enter("").enter("2").expectMessage("Confirma Baixa?" + std::string(38, ' ')).answer(Answer::no);
    cashier.expectFinished();
    EXPECT_EQ(shop.stockOf("1001"), 10);
}

/// What changes while "Confirma Baixa?" is on show is told when it is answered: a product held elsewhere as an
/// information, a balance lowered below the quantity plainly.
TEST_F(StockTransfer, AProductHeldAtTheAnswerIsAnInformationAndALoweredBalanceIsPlain) {
    shop.product("1001", {.quant = 10});
    const std::string question = "Confirma Baixa?" + std::string(38, ' ');
    cashier.start([this] { showStockTransfer(station); }).enter("1001").enter("5").expectMessage(question);
    {
        const tables::LockedRow held = shop.hold(data::estoque::table, data::estoque::byCodigo, "1001");
        cashier.answer(Answer::yes);
        EXPECT_EQ(cashier.screen().icon, forms::Icon::information);
        cashier.expectMessage("Registro se encontra travado. Entrada cancelada.").expectFocus("Quantidade");
    }
    cashier.enter().expectMessage(question);
    shop.set(data::estoque::table, data::estoque::byCodigo, "1001", data::estoque::quant, 2);
    cashier.answer(Answer::yes);
    EXPECT_EQ(cashier.screen().icon, forms::Icon::none);
    cashier.expectMessage("Quantidade a ser transferido é maior que estoque.").expectFocus("Quantidade");
    EXPECT_EQ(shop.stockOf("1001"), 2);
}

/// The disk dies at each write of a transfer in turn: after the restart the exit line and the lowered balance are both
/// there or neither, and the transfer can then be made.
TEST(StockTransferCrash, LeavesTheExitAndTheBalanceTogether) {
    struct Run : StockTransfer {
        void TestBody() override {}

        Run() {
            shop.product("1001", {.quant = 10});
            shop.entriesForBalances();
        }

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] { transferStock(station, "1001", 4).orThrow(); });
        }

        void expectWholeOrNone() {
            recoverStockTransfer(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const bool sent = shop.rows(saida::table).size() == 1U;
            EXPECT_EQ(shop.stockOf("1001"), sent ? 6 : 10);
            if (sent) {
                const tables::Row exit = shop.rows(saida::table).front();
                EXPECT_EQ(exit[saida::reg_], exit.number());
                return;
            }
            EXPECT_TRUE(shop.rows(saida::table).empty());
            transferStock(station, "1001", 4).orThrow();
            EXPECT_EQ(shop.stockOf("1001"), 6);
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 3U);
}

}  // namespace
}  // namespace orvak::exchange
