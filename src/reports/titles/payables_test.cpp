/*
 * Tests the payables queries on seven instalments and then the screens that print them. The query
 * tests compare two chosen columns of a table at a time, which shows order, filtering and cut
 * names together. The screen tests type through the fields in their order, and check refusals,
 * what a run leaves in the fields, and which keys keep the focus.
 */
#include "reports/titles/payables.h"

#include "data/tables/apagar.h"
#include "data/tables/forneced.h"
#include "data/tables/plano.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

class Payables : public support::ShopTest {
protected:
    Payables() {
        shop.empty(data::apagar::table);
        // `N2/1` is the only row of branch 01. `N1/2`, `C1` and `C2` are paid, all on 9 March;
        // `C2` has no description, and the supplier of `N4/1` is not registered.
        shop.add(data::apagar::table,
                 "codigo|numero|valor|juros|pago|dt_emissao|dt_venc|dt_pag|tipo|emp|conta|historico\n"
                 "01002|N2/1|300|0||20260301|20260310||C |01|10100001|MERCADORIA\n"
                 "01001|N1/1|200|1.10||20260301|20260310||D |00|10100002|ALUGUEL\n"
                 "01001|N1/2|200|0|200|20260301|20260310|20260309|D |00|10100002|ALUGUEL\n"
                 "CAIXA|C1|25.50|0|25.50|20260305|20260305|20260309|D |00||CAFE DA LOJA\n"
                 "CAIXA|C2|10|0|10|20260305|20260305|20260309|D |00||\n"
                 "01001|N3/1|500|0||20260302|20260311||C |00||\n"
                 "01003|N4/1|40|0||20260305|20260301||CH|00||SEM CADASTRO");
        shop.empty(data::forneced::table);
        // The cash code is registered as a supplier as well, so the fall back for a cash payment
        // without a description can be told from a blank name.
        shop.add(
            data::forneced::table,
            "codigo|nm_for\n01001|DISTRIBUIDORA DE TECIDS CAPIXABA LTDA\n01002|CONFECCOES SUL\nCAIXA|CAIXA DA LOJA");
        shop.add(data::plano::table, "codigo|descricao\n10100002|ALUGUEIS");
    }

    // Renders two columns of each row as "first|second", for text, dates and decimals. Text is
    // trimmed, so padding does not show in a comparison.
    static std::vector<std::string> shown(const WorkTable& table, std::size_t first, std::size_t second) {
        std::vector<std::string> lines;
        for (const WorkTable::Row& line : table.rows()) {
            const auto textOf = [&line](std::size_t field) {
                if (const auto* text = std::get_if<std::string>(&line[field])) return trim(*text);
                if (const auto* day = std::get_if<Date>(&line[field])) return day->toString();
                return std::get<Decimal>(line[field]).toString();
            };
            lines.push_back(textOf(first) + "|" + textOf(second));
        }
        return lines;
    }

    const Period march{Date(2026, 3, 1), Date(2026, 3, 31)};
};

TEST_F(Payables, TheOpenInstalmentsOfEveryBranchWithTheirInterest) {
    using namespace payableLine;
    PayableFilters filters{march};
    const PayableList due = payablesDueIn(station, filters);
    // `N4/1` is due on the 1st and `N3/1` on the 11th. `N2/1` and `N1/1` are both due on the 10th
    // and keep their stored order.
    EXPECT_EQ(shown(due.table, numero, fornecedor),
              (std::vector<std::string>{"N4/1|", "N2/1|CONFECCOES SUL", "N1/1|DISTRIBUIDORA DE TECID",
                                        "N3/1|DISTRIBUIDORA DE TECID"}));
    // 40 + 300 + 201.10 + 500, the third with its 1.10 of interest.
    EXPECT_EQ(due.total, "1041.10"_d);
    filters.layout = "2";
    EXPECT_EQ(shown(payablesDueIn(station, filters).table, numero, valor),
              (std::vector<std::string>{"N1/1|201.1", "N3/1|500", "N2/1|300", "N4/1|40"}));
    // Type and account must both match: the only open `D` of this account fails on the type, and
    // the `C` of `N2/1` belongs to account 10100001.
    filters.type = "C";
    filters.account = "10100002";
    EXPECT_TRUE(payablesDueIn(station, filters).table.rows().empty());
    filters.type.clear();
    const PayableList ofAccount = payablesDueIn(station, filters);
    EXPECT_EQ(shown(ofAccount.table, descplano, conta), (std::vector<std::string>{"ALUGUEIS|10100002"}));
    EXPECT_EQ(shown(due.table, descplano, conta)[1], "|");
}

TEST_F(Payables, ThePaidInstalmentsShowTheAmountPaidAndTheCashDescription) {
    using namespace payableLine;
    const PayableList paid = payablesPaidIn(station, {march});
    // All three were paid on one day, so the order by supplier code decides: 01001, then the two
    // cash payments as stored.
    EXPECT_EQ(shown(paid.table, fornecedor, valor),
              (std::vector<std::string>{"DISTRIBUIDORA DE TECID|200", "CAFE DA LOJA|25.5", "CAIXA DA LOJA|10"}));
    // The column named for the issue date shows the payment date; `N1/2` was issued on 1 March.
    EXPECT_EQ(shown(paid.table, numero, dt_emissao)[0], "N1/2|09/03/2026");
    EXPECT_EQ(paid.total, "235.50"_d);
}

TEST_F(Payables, TheExpensesOfTheBranchByDescription) {
    using namespace expenseLine;
    // The two blank descriptions come first, ordered by supplier code, then ALUGUEL, CAFE DA LOJA
    // and SEM CADASTRO. `N2/1` is missing because it belongs to another branch.
    EXPECT_EQ(shown(expensesIssuedIn(station, {march}), numero, fornecedor),
              (std::vector<std::string>{"N3/1|DISTRIBUIDORA DE TECID", "C2|", "N1/1|DISTRIBUIDORA DE TECID",
                                        "N1/2|DISTRIBUIDORA DE TECID", "C1|CAFE DA LOJA", "N4/1|"}));
}

TEST_F(Payables, TheScreensPrintAndKeepTheAccountAndLayout) {
    // Profile 14 prints the layout with the account column, which is where ALUGUEIS appears.
    shop.profile(14);
    cashier.start([&] { showPayablesDue(station); }).expectScreen("relpag").enter("01032026").enter("31032026");
    // A refused code stays in the field, so it is erased character by character; the blank
    // supplier is then accepted.
    cashier.enter("09999").expectMessage("Fornecedor Invalido ").press(forms::Key::backspace, 5).enter();
    cashier.enter("10100009").expectMessage("Conta não cadastrada no plano de conta");
    cashier.press(forms::Key::backspace, 8).enter("10100002").enter("1").enter();
    cashier.expectText("ALUGUEIS").expectText("Histórico").screenshot("/tmp/relpagk.png").press(forms::Key::escape);
    // The account survives the run, while the initial date is back at the station's day.
    cashier.expectValue("Conta", "1.01.00002").expectValue("Data Inicial", "10/03/2026");
    cashier.press(forms::Key::escape).expectFinished();

    cashier.start([&] { showPayablesPaid(station); }).expectScreen("relpag1").enter("01032026").enter("31032026");
    cashier.enter().enter().expectText("CAFE DA LOJA").press(forms::Key::escape).press(forms::Key::escape);
    cashier.expectFinished();
    // The empty entry between the dates is the supplier: on this screen it comes before the final
    // date.
    cashier.start([&] { showExpenses(station); }).expectScreen("relpag2").enter("01032026").enter().enter("31032026");
    cashier.expectText("Despesas/Títulos Pagos").expectText("ALUGUEL").press(forms::Key::escape);
    cashier.press(forms::Key::escape).expectFinished();
}

TEST_F(Payables, TheSupplierAndAccountFieldsHoldTheFocusOnSlashAndTheKeysThatGoBack) {
    using forms::Key;
    cashier.start([&] { showPayablesDue(station); }).expectScreen("relpag").enter().enter();
    // First with the supplier left blank, then again below with a registered code, as the field
    // must hold the focus in both states.
    for (const Key key : {forms::keyOf(U'/'), forms::ctrl(Key::left), Key::left, Key::up, Key::home}) {
        cashier.press(key).expectFocus("Codigo Fornecedor");
    }
    cashier.press(Key::backspace, 5).type("01001");
    for (const Key key : {forms::keyOf(U'/'), forms::ctrl(Key::left), Key::pageUp}) {
        cashier.press(key).expectFocus("Codigo Fornecedor");
    }
    // End puts the cursor behind the last character, so that five backspaces erase the whole code.
    cashier.press(Key::end).press(Key::backspace, 5).type("01001").enter().expectFocus("Conta");
    cashier.press(forms::keyOf(U'/')).expectFocus("Conta").type("10100002");
    cashier.press(forms::keyOf(U'/')).expectFocus("Conta").expectValue("Conta", "1.01.00002");
    cashier.enter().expectFocus("Layout <1-2>");
    // No report was run, so a single escape ends the screen.
    cashier.press(Key::escape).expectFinished();
}

}  // namespace
}  // namespace orvak::reports
