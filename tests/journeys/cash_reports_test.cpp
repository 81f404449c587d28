/*
 * Closes one day's cash from two report menus, each twice, and checks that a repeat leaves the
 * cash book unchanged. The fixture sets up the book, one payment and two receipts; the helpers run
 * a closing and return to where the next can start, and the book is compared as sorted text.
 */
#include "data/tables/apagar.h"
#include "data/tables/caixa.h"
#include "data/tables/receber.h"
#include "platform/base/picture.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;

/// A day of payments and receipts, closed from the report menu.
class CashReportsJourney : public support::ProgramTest {
protected:
    CashReportsJourney() {
        // The three tables are emptied first, so the expected balances come from these rows alone.
        // The instalment was issued on 01/03 but paid on 10/03, which tells the two dates apart in
        // the results.
        shop.empty(caixa::table);
        shop.add(caixa::table, "emp|dt_emissao|receber|apagar\n00|20260301|200|0");
        shop.empty(apagar::table);
        shop.add(apagar::table,
                 "emp|codigo|tipo|valor|pago|dt_emissao|dt_venc|dt_pag|historico\n"
                 "00|CAIXA|D|30|30|20260310|20260310|20260310|Luz");
        shop.empty(receber::table);
        shop.add(receber::table,
                 "emp|codigo|tipo|valor|pago|dt_emissao|dt_venc|dt_pag|historico\n"
                 "00|0100001|D|45.5|45.5|20260310|20260310|20260310|Venda\n"
                 "00|0100002|U|80|80|20260301|20260310|20260310|Parcela");
    }

    std::vector<std::string> book() const {
        // A row reads like "00 09/03/2026 200,00 0,00". Sorting makes the comparison independent
        // of table order; it is by text, so rows with a blank branch come first.
        std::vector<std::string> rows;
        for (const tables::Row& row : shop.rows(caixa::table)) {
            rows.push_back(row[caixa::emp] + " " + row[caixa::dt_emissao].toString() + " " +
                           formatAmount(row[caixa::receber]) + " " + formatAmount(row[caixa::apagar]));
        }
        std::ranges::sort(rows);
        return rows;
    }

    void closeTheMovement() {
        cashier.menu("Relatório > Financeiro > Caixa > Movimento de Caixa").expectScreen("movcaixa").enter().enter();
        // "Parcela" is the text of a receipt, so seeing it shows that the report is filled before
        // Escape asks about the closing.
        cashier.expectText("Parcela").press(Key::escape).expectMessageWith("Fechar o Caixa ?").answer(Answer::yes);
        cashier.expectScreen("DRAVO");
    }

    void closeTheFlow() {
        cashier.menu("Relatório > Financeiro > Caixa > Fluxo  Analitico").expectScreen("fluanal");
        cashier.enter().enter().enter("S").expectText("SALDO NO CAIXA").press(Key::escape);
        cashier.expectMessageWith("Fechar o Caixa ?").answer(Answer::yes).expectScreen("fluanal").press(Key::escape);
    }
};

TEST_F(CashReportsJourney, ClosingTheDayTwiceFromTheMenuLeavesTheBookAsOnce) {
    logIn();
    closeTheMovement();
    // The 200,00 is carried to the day before, and the day nets 45,50 + 80,00 - 30,00 = 95,50.
    const std::vector<std::string> carried{"00 09/03/2026 200,00 0,00", "00 10/03/2026 95,50 0,00"};
    EXPECT_EQ(book(), carried);
    closeTheMovement();
    EXPECT_EQ(book(), carried);

    // The day's own rows give way to its movements, which keep their titles' dates and no branch.
    closeTheFlow();
    const std::vector<std::string> closed = book();
    EXPECT_EQ(closed, (std::vector<std::string>{" 01/03/2026 80,00 0,00", " 10/03/2026 0,00 30,00",
                                                " 10/03/2026 45,50 0,00", "00 09/03/2026 200,00 0,00"}));
    closeTheFlow();
    EXPECT_EQ(book(), closed);
}

}  // namespace
}  // namespace orvak
