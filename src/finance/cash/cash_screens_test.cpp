#include "finance/cash/cash_screens.h"

#include <functional>

#include "data/tables/apagar.h"
#include "data/tables/caixa.h"
#include "data/tables/cliente.h"
#include "data/tables/filial.h"
#include "data/tables/forneced.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using forms::Key;
using testing::ElementsAre;
using testing::HasSubstr;
namespace apagar = data::apagar;
namespace receber = data::receber;

/// The fields that the test types, of payables or receivables.
struct MovementFieldsOfTest {
    tables::TextField historico;
    tables::NumberField valor;
    tables::TextField tipo;
    tables::NumberField pago;
};
MovementFieldsOfTest receiptFields() {
    return {receber::historico, receber::valor, receber::tipo, receber::pago};
}
MovementFieldsOfTest paymentFields() {
    return {apagar::historico, apagar::valor, apagar::tipo, apagar::pago};
}

class CashScreens : public support::ShopTest {
protected:
    support::Operator& open(void (*screen)(common::Station&)) {
        return cashier.start([this, screen] { screen(station); });
    }
    std::string printFile() { return fromWindows1252(shop.files().read(station.folders().textReport())); }
};

TEST_F(CashScreens, APaymentIsStampedAsTheDaysCashAndGivesItsReceipt) {
    open(enterCashPayments).expectScreen("pagame").expectText("L E G E N D A (Campo Tipo)");
    EXPECT_EQ(shop.rows(apagar::table).size(), 1U);
    cashier.enter("Cafe da tarde").enter("1234,5").enter("ed").enter("");
    const tables::Row stored = shop.rows(apagar::table).front();
    EXPECT_EQ(stored[apagar::emp], "00");
    EXPECT_EQ(stored[apagar::codigo], "CAIXA");
    EXPECT_EQ(stored[apagar::tipo], "ED");
    EXPECT_EQ(stored[apagar::pago], "1234.5"_d);
    EXPECT_EQ(stored[apagar::numero], "000000001");
    EXPECT_EQ(stored[apagar::dt_pag], station.day());
    EXPECT_EQ(stored[apagar::datam], station.day());

    cashier.press(Key::escape).expectMessage("Imprimir Recibo").answer(Answer::yes).expectScreen("reltela");
    EXPECT_THAT(printFile(), HasSubstr("\r\nVALOR : R$   1.234,50  ED\r\n"));
    EXPECT_THAT(printFile(), HasSubstr("\r\nREFERENTE A:Cafe da tarde"));
    cashier.press(Key::escape).expectFinished();
    EXPECT_TRUE(shop.row(data::forneced::table, data::forneced::byCodigo, {"CAIXA"})[data::forneced::nm_for] ==
                "Caixa");
}

/// The value is copied into `pago` as the row is stamped, which keeps fewer digits in receipts than `valor`: a value
/// that `pago` cannot keep is refused at its field, and nothing of it is written.
TEST_F(CashScreens, AValueThatThePaidColumnCannotKeepIsRefusedBeforeAnythingIsWritten) {
    open(enterCashReceipts).expectScreen("recebi");
    cashier.enter("TESTE RECEBIMENTO")
        .enter("12345678,91")
        .expectMessage("O valor 12345678,91 não cabe no campo 'Valor'.")
        .expectFocus("Valor");
    const tables::Row typed = shop.rows(receber::table).front();
    EXPECT_TRUE(typed[receber::valor].isZero()) << "the value goes nowhere";
    EXPECT_TRUE(typed[receber::pago].isZero());
    cashier.press(forms::ctrl('A')).enter("9999999,99").enter("D").enter("");
    const tables::Row stored = shop.rows(receber::table).front();
    EXPECT_EQ(std::pair(stored[receber::valor], stored[receber::pago]), std::pair("9999999.99"_d, "9999999.99"_d));
    EXPECT_EQ(stored[receber::tipo], "D");
    cashier.press(Key::escape).answer(Answer::no).expectFinished();
}

/// The row with which an empty day opens goes at Esc, and no other takes its place: visit after visit, the table
/// keeps no live row.
TEST_F(CashScreens, AnEmptyDayLeavesNothingBehind) {
    const struct {
        void (*screen)(common::Station&);
        const char* id;
        const tables::TableDef* table;
    } cases[]{{enterCashReceipts, "recebi", &receber::table}, {enterCashPayments, "pagame", &apagar::table}};
    for (const auto& visited : cases) {
        SCOPED_TRACE(visited.id);
        for (int visit = 1; visit <= 2; ++visit) {
            open(visited.screen).expectScreen(visited.id).press(Key::escape).expectFinished();
            EXPECT_THAT(shop.rows(*visited.table), testing::IsEmpty()) << "after visit " << visit;
        }
    }
    EXPECT_EQ(shop.row(data::cliente::table, data::cliente::byCodigo, {"CAIXA"})[data::cliente::j], "X");
}

TEST_F(CashScreens, RowsAddedAndLeftEmptyGoWhenTheScreenCloses) {
    open(enterCashReceipts).expectScreen("recebi").enter("Troco").enter("5").enter("D").enter();
    cashier.press(Key::down).press(Key::down).press(Key::escape).expectFinished();
    std::vector<std::string> histories;
    for (const tables::Row& row : shop.rows(receber::table)) {
        if (!isBlank(row[receber::historico]) || !row[receber::valor].isZero())
            histories.push_back(row[receber::historico]);
        else
            ADD_FAILURE() << "a blank receivable stayed, of record " << row.number();
    }
    EXPECT_THAT(histories, ElementsAre("Troco"));
}

TEST_F(CashScreens, AnAccountMustBeInTheChart) {
    shop.add(data::plano::table, "codigo|descricao\n10100001|Despesas");
    open(enterCashPayments)
        .enter("Luz")
        .enter("10")
        .enter("d")
        .enter("999")
        .expectMessage("Conta não cadastrada no plano de conta");
    cashier.expectFocus("Conta").enter("10100001");
    EXPECT_EQ(shop.rows(apagar::table).front()[apagar::conta], "10100001");
}

TEST_F(CashScreens, APickListLeftWithEscChangesNoAccount) {
    shop.add(data::plano::table, "codigo|descricao\n10100001|Despesas\n10100002|Luz");
    open(enterCashPayments).enter("Luz").enter("10").enter("d").enter("10100002").press(Key::down);
    cashier.enter("Agua").enter("5").enter("d").press(Key::f2).expectScreen("tbcusto").press(Key::escape);
    cashier.expectFocus("Conta").enter().press(Key::down).enter("Gas").enter("2").enter("d").enter();
    cashier.press(Key::escape).answer(Answer::no).expectFinished();
    EXPECT_THAT(shop.column(apagar::table, apagar::historico), ElementsAre("Luz", "Agua", "Gas"));
    EXPECT_THAT(shop.column(apagar::table, apagar::conta), ElementsAre("10100002", "", ""));
}

TEST_F(CashScreens, TheBalanceOfTheDayIsOneRowOfTheBranch) {
    shop.add(apagar::table, "emp|codigo|tipo|valor|dt_emissao\n01|CAIXA|S|70|20260310\n00|01001|S|9|20260310");
    open(enterCashBalance).expectScreen("saldo").enter("150").expectMessageWith("Confirma entrada?");
    cashier.answer(Answer::yes).expectFinished();
    open(enterCashBalance).expectValue("vsaldo", "150,00").enter("120").answer(Answer::yes).expectFinished();
    open(enterCashBalance).enter("5").answer(Answer::no).expectFinished();
    EXPECT_THAT(shop.column(apagar::table, apagar::valor), ElementsAre(70, 9, 120));
    EXPECT_EQ(shop.rows(apagar::table).back()[apagar::historico], "Saldo de Caixa");
}

/// The balance shown goes over today's row only as it was shown: one that another station stored or changed meanwhile
/// is told and kept, and never doubled.
TEST_F(CashScreens, ABalanceThatAnotherStationLeftMeanwhileIsToldAndKept) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(apagar::table);
    const auto leaveTheirs = [&] {
        theirs.append(theirs.blank()
                          .set(apagar::emp, "00")
                          .set(apagar::codigo, "CAIXA")
                          .set(apagar::tipo, "S")
                          .set(apagar::valor, 80)
                          .set(apagar::dt_emissao, station.clock().today()));
    };
    const auto changeTheirs = [&] {
        theirs.update(theirs.rows().first().value(), [](tables::Row& row) { row.set(apagar::valor, 90); }).orThrow();
    };
    for (const auto& meanwhile : {std::function<void()>{leaveTheirs}, std::function<void()>{changeTheirs}}) {
        open(enterCashBalance).expectScreen("saldo");
        meanwhile();
        cashier.enter("150").answer(Answer::yes);
        cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
        cashier.expectFinished();
    }
    EXPECT_THAT(shop.column(apagar::table, apagar::valor), ElementsAre(90));
}

TEST_F(CashScreens, TheCashBookGivesItsRowsTheBranch) {
    open(editCashBook).expectScreen("atsaldo").enter("09/03/2026").enter("Abertura").enter("200");
    cashier.press(Key::escape).expectFinished();
    const tables::Row row = shop.rows(data::caixa::table).front();
    EXPECT_EQ(row[data::caixa::emp], "00");
    EXPECT_EQ(row[data::caixa::receber], 200);
}

/// Two stations have the day's cash screen open on one row. What the other station typed into it since this one read
/// it is told and kept: neither Esc, which takes a row of no value away, nor F2 deletes it, and no blank row comes.
TEST_F(CashScreens, ARowTypedAtAnotherStationSinceItWasReadIsNeitherClearedNorDeleted) {
    struct Case {
        void (*screen)(common::Station&);
        const tables::TableDef* table;
        MovementFieldsOfTest fields;
        Decimal value;
        Key key;
    };
    const Case cases[] = {
        {enterCashReceipts, &receber::table, receiptFields(), 100, Key::escape},
        {enterCashPayments, &apagar::table, paymentFields(), 40, Key::escape},
        {enterCashReceipts, &receber::table, receiptFields(), 100, Key::f2},
        {enterCashPayments, &apagar::table, paymentFields(), 40, Key::f2},
    };
    const std::unique_ptr<common::Station> first = shop.terminal("02");
    for (const Case& test : cases) {
        shop.empty(*test.table);
        open(test.screen).expectFocus(test.screen == enterCashReceipts ? "Historico " : "Histórico ");
        ASSERT_EQ(shop.rows(*test.table).size(), 1U);
        // The first station types the day's first row and leaves it, as its screen stamps it.
        tables::Table theirs = first->open(*test.table);
        theirs
            .update(theirs.rows().first().value(),
                    [&](tables::Row& row) {
                        row.set(test.fields.historico, "RECEBIDO A").set(test.fields.valor, test.value);
                        row.set(test.fields.tipo, "D").set(test.fields.pago, test.value);
                    })
            .orThrow();

        if (test.key == Key::f2) {
            // F2 reaches a row that is no longer as drawn: it asks nothing.
            cashier.press(Key::f2).expectMessage(
                "Registro alterado em outro terminal. Não foi possível fazer alteração.");
            // The row is on show as the first station left it now, and so is its receipt.
            cashier.press(Key::escape).expectMessage("Imprimir Recibo").answer(Answer::no);
        } else {
            cashier.press(Key::escape)
                .expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
        }
        cashier.expectFinished();
        const std::vector<tables::Row> rows = shop.rows(*test.table);
        ASSERT_EQ(rows.size(), 1U) << test.table->name;
        EXPECT_FALSE(rows.front().deleted());
        EXPECT_EQ(rows.front()[test.fields.valor], test.value);
        EXPECT_EQ(rows.front()[test.fields.historico], "RECEBIDO A");
    }
}

/// The day's two cash screens, each with what a test of two stations on its table needs.
struct CashScreenOfTest {
    void (*screen)(common::Station&);
    const tables::TableDef* table;
    MovementFieldsOfTest fields;
    const char* history;
};
const CashScreenOfTest cashScreensOfTest[] = {
    {enterCashReceipts, &receber::table, receiptFields(), "Historico "},
    {enterCashPayments, &apagar::table, paymentFields(), "Histórico "},
};

/// The day holds AAA 10,00 and BBB 20,00, and another station takes AAA out while this one is at work on it.
class CashScreensOfTwoStations : public CashScreens {
protected:
    void openOverTwoRows(const CashScreenOfTest& test, const std::string& bbbValue = "20") {
        shop.empty(*test.table);
        shop.add(*test.table,
                 "emp|codigo|historico|valor|pago|tipo|dt_emissao|dt_venc|dt_pag\n"
                 "00|CAIXA|AAA|10|10|D|20260310|20260310|20260310\n"
                 "00|CAIXA|BBB|" +
                     bbbValue + "|" + bbbValue + "|D|20260310|20260310|20260310\n");
        open(test.screen).expectFocus(test.history);
        ASSERT_EQ(cashier.currentRow().front(), "AAA");
    }
    /// The day's AAA 10,00 among rows that the day leaves out, stored in the order given: OLD 5,00 of the day before
    /// and FIL 7,00 of another branch.
    void openOverTheDayAmong(const CashScreenOfTest& test, const std::vector<std::string_view>& stored) {
        shop.empty(*test.table);
        std::string rows = "emp|codigo|historico|valor|pago|tipo|dt_emissao|dt_venc|dt_pag\n";
        for (const std::string_view row : stored) (rows += row) += '\n';
        shop.add(*test.table, rows);
        open(test.screen).expectFocus(test.history);
        ASSERT_EQ(cashier.currentRow().front(), "AAA");
    }
    static constexpr std::string_view aaaRow = "00|CAIXA|AAA|10|10|D|20260310|20260310|20260310";
    static constexpr std::string_view oldRow = "00|CAIXA|OLD|5|5|D|20260309|20260309|20260309";
    static constexpr std::string_view filRow = "01|CAIXA|FIL|7|7|D|20260310|20260310|20260310";

    void removeAaaElsewhere(const CashScreenOfTest& test) {
        tables::Table theirs = other->open(*test.table);
        theirs.remove(theirs.read(1).value()).orThrow();
    }
    void changeAaaElsewhere(const CashScreenOfTest& test) {
        tables::Table theirs = other->open(*test.table);
        theirs.update(theirs.read(1).value(), [&](tables::Row& row) { row.set(test.fields.valor, 99); }).orThrow();
    }
    /// F2 on the row on show, `meanwhile` done by the other station while the question is open, then "Sim".
    void deleteAfter(const std::function<void()>& meanwhile) {
        cashier.press(Key::f2).expectMessage("Confirma excluir registro");
        meanwhile();
        cashier.press(Key::tab).answer(Answer::yes);
    }
    /// The live rows as history and value.
    std::vector<std::string> left(const CashScreenOfTest& test) {
        std::vector<std::string> rows;
        for (const tables::Row& row : shop.rows(*test.table)) {
            if (!row.deleted())
                rows.push_back(trim(row[test.fields.historico]) + " " + row[test.fields.valor].toString());
        }
        return rows;
    }
    /// BBB is shown where AAA was, and leaving offers its receipt.
    void leaveOnBbb() {
        EXPECT_EQ(cashier.currentRow().front(), "BBB");
        cashier.press(Key::escape).expectMessage("Imprimir Recibo").answer(Answer::no).expectFinished();
    }

    const std::unique_ptr<common::Station> other = shop.terminal("02");
};

/// The deletion asked of AAA holds to AAA: when another station took it out while the question was on show, and the
/// screen beneath was drawn again meanwhile, "Sim" is told so and BBB, which the grid shows now, stays.
TEST_F(CashScreensOfTwoStations, ADeletionAskedOfARowTakenOutMeanwhileDeletesNoOther) {
    for (const CashScreenOfTest& test : cashScreensOfTest) {
        SCOPED_TRACE(test.table->name);
        openOverTwoRows(test);
        deleteAfter([&] { removeAaaElsewhere(test); });
        cashier.expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.");
        leaveOnBbb();
        EXPECT_THAT(left(test), ElementsAre("BBB 20"));
    }
}

/// What was half typed over AAA goes nowhere once AAA is gone: the next key tells so, and what was typed after it
/// reaches no other row.
TEST_F(CashScreensOfTwoStations, KeysTypedOverARowTakenOutMeanwhileGoNowhere) {
    for (const CashScreenOfTest& test : cashScreensOfTest) {
        SCOPED_TRACE(test.table->name);
        openOverTwoRows(test);
        cashier.type("Q");
        removeAaaElsewhere(test);
        cashier.type("RST\n77\n");
        cashier.expectMessage("Registro excluido em outro terminal. Não foi possível fazer alteração.");
        EXPECT_THAT(cashier.currentRow(), testing::ElementsAreArray({"BBB", "20,00", "D", "10/03/2026", ""}));
        leaveOnBbb();
        EXPECT_THAT(left(test), ElementsAre("BBB 20"));
    }
}

/// What the cashier types on after the notice that AAA went or changed, as a cashier types ahead, reaches no row: not
/// BBB, which the grid shows in AAA's place, nor AAA as changed, until he aims at a row again with a move key. So after
/// a deletion refused for AAA having gone while it was asked.
TEST_F(CashScreensOfTwoStations, KeysTypedOnAfterTheNoticeReachNoRowUntilTheCashierAimsAgain) {
    struct Case {
        bool asksDeletion;
        bool removes;
        const char* told;
        std::vector<std::string> left;
        std::vector<std::string> leftAfterAiming;
    };
    const Case cases[] = {
        {false, true, "Registro excluido em outro terminal. Não foi possível fazer alteração.", {"BBB 20"}, {"LL 20"}},
        {false,
         false,
         "Registro alterado em outro terminal. Não foi possível fazer alteração.",
         {"AAA 99", "BBB 20"},
         {"LL 99", "BBB 20"}},
        {true, true, "Registro excluido em outro terminal. Não foi possível fazer alteração.", {"BBB 20"}, {"LL 20"}},
    };
    for (const CashScreenOfTest& test : cashScreensOfTest) {
        for (const Case& typing : cases) {
            SCOPED_TRACE(std::string{test.table->name} + (typing.asksDeletion ? " F2" : " typing") +
                         (typing.removes ? " removed" : " changed"));
            openOverTwoRows(test);
            const auto meanwhile = [&] { typing.removes ? removeAaaElsewhere(test) : changeAaaElsewhere(test); };
            if (typing.asksDeletion) {
                deleteAfter(meanwhile);
            } else {
                cashier.type("Q");
                meanwhile();
                cashier.type("X");
            }
            EXPECT_EQ(cashier.screen().message, typing.told);
            // The Enter typed on closes the notice; what follows it was typed blind.
            for (const Key key : forms::keysOf(typing.asksDeletion ? "\n55\n" : "Y\n55\n")) cashier.press(key);
            cashier.expectFocus(test.history);
            EXPECT_THAT(left(test), testing::ElementsAreArray(typing.left));
            EXPECT_NE(cashier.currentRow().front(), "55");

            cashier.press(Key::up).type("LL\n");
            EXPECT_THAT(left(test), testing::ElementsAreArray(typing.leftAfterAiming));
            cashier.press(Key::escape).expectMessage("Imprimir Recibo").answer(Answer::no).expectFinished();
        }
    }
}

/// The deletion asked of AAA and keys typed over it hold to AAA as it was on show: when another station changes AAA
/// meanwhile, the act is told as a change and neither AAA nor BBB is deleted or written over; when the other station
/// takes out BBB instead, the deletion takes AAA alone.
TEST_F(CashScreensOfTwoStations, AnActOnARowChangedOrBesideARowTakenOutMeanwhileHoldsToIt) {
    const auto removeBbbElsewhere = [this](const CashScreenOfTest& test) {
        tables::Table theirs = other->open(*test.table);
        theirs.remove(theirs.read(2).value()).orThrow();
    };
    for (const CashScreenOfTest& test : cashScreensOfTest) {
        SCOPED_TRACE(test.table->name);
        openOverTwoRows(test);
        deleteAfter([&] { changeAaaElsewhere(test); });
        cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
        EXPECT_THAT(left(test), ElementsAre("AAA 99", "BBB 20"));
        cashier.press(Key::escape).expectMessage("Imprimir Recibo").answer(Answer::no).expectFinished();

        openOverTwoRows(test);
        cashier.type("Q");
        changeAaaElsewhere(test);
        cashier.type("RST\n").expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
        EXPECT_THAT(left(test), ElementsAre("AAA 99", "BBB 20"));
        cashier.press(Key::escape).expectMessage("Imprimir Recibo").answer(Answer::no).expectFinished();
        EXPECT_THAT(left(test), ElementsAre("AAA 99", "BBB 20"));

        openOverTwoRows(test);
        deleteAfter([&] { removeBbbElsewhere(test); });
        cashier.press(Key::escape).expectFinished();
        EXPECT_THAT(left(test), testing::IsEmpty());
    }
}

/// Esc on AAA, which another station took out or changed just before, closes the day as the station saw it: BBB, of
/// no value yet and never on show as the current row, is not deleted, and no receipt is offered of AAA, which the day
/// no longer holds as it was shown.
TEST_F(CashScreensOfTwoStations, LeavingARowTakenOutOrChangedMeanwhileTakesNoOtherRowNorGivesItsReceipt) {
    struct Case {
        bool removed;
        const char* told;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {true, "Registro excluido em outro terminal. Não foi possível fazer alteração.", {"BBB 0"}},
        {false, "Registro alterado em outro terminal. Não foi possível fazer alteração.", {"AAA 99", "BBB 0"}},
    };
    for (const CashScreenOfTest& test : cashScreensOfTest) {
        for (const Case& leaving : cases) {
            SCOPED_TRACE(test.table->name);
            openOverTwoRows(test, "0");
            leaving.removed ? removeAaaElsewhere(test) : changeAaaElsewhere(test);
            cashier.press(Key::escape).expectMessage(leaving.told);
            cashier.expectFinished();
            EXPECT_THAT(left(test), testing::ElementsAreArray(leaving.left));
        }
    }
}

/// In a day narrowed from a table of other days' rows, F2 takes only the day's row on show: the other days' rows stay
/// whatever is asked, and a deletion on no row leaves a row of the day to type into.
TEST_F(CashScreensOfTwoStations, ADeletionInANarrowedDayTakesNoRowOfAnotherDay) {
    for (const CashScreenOfTest& test : cashScreensOfTest) {
        SCOPED_TRACE(test.table->name);
        openOverTheDayAmong(test, {oldRow, aaaRow, filRow});
        cashier.press(Key::f2).answer(Answer::yes);
        EXPECT_THAT(left(test), ElementsAre("OLD 5", "FIL 7"));
        // The grid has no row left; a second F2 removes nothing of the others and leaves one of the day.
        cashier.press(Key::f2).answer(Answer::yes);
        EXPECT_THAT(left(test), ElementsAre("OLD 5", "FIL 7", " 0"));
        cashier.press(Key::escape).expectFinished();
        EXPECT_THAT(left(test), ElementsAre("OLD 5", "FIL 7"));
    }
}

/// The day's only row, the first of the file, goes while other days' and another branch's rows follow it: what is
/// left is judged by the grid, which gets the day's own row to type into, on show and current, and Esc at once takes
/// it away again as the day's opening row. The others stay as they were.
TEST_F(CashScreensOfTwoStations, DeletingTheDaysOnlyRowBeforeOthersOfTheTableLeavesARowOfTheDayOnShow) {
    for (const CashScreenOfTest& test : cashScreensOfTest) {
        SCOPED_TRACE(test.table->name);
        openOverTheDayAmong(test, {aaaRow, oldRow, filRow});
        cashier.press(Key::f2).answer(Answer::yes);

        EXPECT_THAT(left(test), ElementsAre("OLD 5", "FIL 7", " 0"));
        const tables::Row added = shop.rows(*test.table).back();
        EXPECT_EQ(added.value("emp").text(), "00");
        EXPECT_EQ(added.value("codigo").text(), "CAIXA");
        EXPECT_EQ(added.value("dt_emissao").date(), station.clock().today());
        ASSERT_EQ(cashier.rows().size(), 1U);
        EXPECT_EQ(cashier.currentRow(), cashier.rows().front());
        EXPECT_EQ(cashier.currentRow().front(), "");
        cashier.expectFocus(test.history).press(Key::escape).expectFinished();
        EXPECT_THAT(left(test), ElementsAre("OLD 5", "FIL 7"));
    }
}

/// Down on the day's last row adds a row to the day's view, and the other days' rows stay out of it.
TEST_F(CashScreensOfTwoStations, ARowAddedIsShownInTheDayAlone) {
    for (const CashScreenOfTest& test : cashScreensOfTest) {
        SCOPED_TRACE(test.table->name);
        openOverTheDayAmong(test, {aaaRow, oldRow});
        cashier.press(Key::down);
        std::vector<std::string> shown;
        for (const std::vector<std::string>& row : cashier.rows()) shown.push_back(row.front());
        EXPECT_THAT(shown, ElementsAre("AAA", ""));
        EXPECT_EQ(cashier.currentRow().front(), "");
        cashier.press(Key::escape).expectFinished();
        EXPECT_THAT(left(test), ElementsAre("AAA 10", "OLD 5"));
    }
}

/// A row that this station added and left blank goes at Esc only as this station knows it: one that another station
/// has typed into since is told and kept.
TEST_F(CashScreensOfTwoStations, ARowAddedHereAndTypedIntoElsewhereStaysWhenTheScreenIsLeft) {
    for (const CashScreenOfTest& test : cashScreensOfTest) {
        SCOPED_TRACE(test.table->name);
        openOverTwoRows(test);
        cashier.press(Key::down).press(Key::down);
        tables::Table theirs = other->open(*test.table);
        const tables::RecordNumber added = theirs.recordCount();
        ASSERT_EQ(added, 3);
        theirs.update(theirs.read(added).value(), [&](tables::Row& row) { row.set(test.fields.historico, "S2H"); })
            .orThrow();
        cashier.press(Key::escape)
            .expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
        cashier.expectFinished();
        EXPECT_THAT(left(test), ElementsAre("AAA 10", "BBB 20", "S2H 0"));
    }
}

/// F2 on no row, or on the only row of the table, leaves the screen's own row to type into: of the day, on show, and
/// taken away at Esc like the row that the day opens with. No row of no branch, account or date is left.
TEST_F(CashScreens, ADeletionThatEmptiesTheDayLeavesARowOfTheDayOnShow) {
    for (const CashScreenOfTest& test : cashScreensOfTest) {
        SCOPED_TRACE(test.table->name);
        shop.empty(*test.table);
        open(test.screen).expectFocus(test.history);
        for (int deletion = 1; deletion <= 3; ++deletion) {
            cashier.press(Key::f2).answer(Answer::yes);
            for (const tables::Row& row : shop.rows(*test.table)) {
                if (row.deleted()) continue;
                EXPECT_EQ(row.value("emp").text(), "00") << "after deletion " << deletion;
                EXPECT_EQ(row.value("codigo").text(), "CAIXA") << "after deletion " << deletion;
                EXPECT_EQ(row.value("dt_emissao").date(), station.clock().today()) << "after deletion " << deletion;
            }
            // The row left to type into is the grid's current one; where none is left, the grid has none.
            const auto live =
                std::ranges::count_if(shop.rows(*test.table), [](const tables::Row& row) { return !row.deleted(); });
            EXPECT_EQ(cashier.rows().size(), static_cast<std::size_t>(live)) << "after deletion " << deletion;
        }
        cashier.press(Key::escape).expectFinished();
        EXPECT_TRUE(std::ranges::all_of(shop.rows(*test.table), &tables::Row::deleted));
    }
}

TEST_F(CashScreens, AClosedDayTakesNoCashMovement) {
    shop.set(data::filial::table, data::filial::dataf, station.day());
    for (const auto screen : {enterCashPayments, enterCashReceipts, enterCashBalance, editCashBook}) {
        open(screen).expectMessageWith("Fechamento de hoje ja foi feito").expectFinished();
    }
}

TEST(CashReceipt, HoldsTheValueInWordsInPiecesOfFifty) {
    const std::string receipt = cashReceipt(Date{2026, 3, 10}, "00", "1234.5"_d, "D ", "Troco");
    EXPECT_TRUE(receipt.starts_with("\x0F\r\n\r\n R E C E B I M E N T O   DATA 10/03/2026 Filial 00\r\n"));
    EXPECT_THAT(receipt, HasSubstr("\r\nUM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CIN-///QUENTA CENTAVOS" +
                                   std::string(35, '/') + "\r\n"));
    EXPECT_TRUE(receipt.ends_with(std::string(59, '=') + "\r\n\r\n\r\n"));
}

/// The account list opened on AAA's account belongs to AAA: taken out by another station meanwhile, the grid shows BBB
/// in its place and what is chosen reaches no row; with only its neighbour BBB taken out, the choice lands on AAA.
TEST_F(CashScreensOfTwoStations, AnAccountChosenForARowTakenOutMeanwhileReachesNoOther) {
    shop.add(data::plano::table, "codigo|descricao\n10100001|ALUGUEL");
    for (const CashScreenOfTest& test : cashScreensOfTest) {
        const tables::TextField account = test.table == &receber::table ? receber::conta : apagar::conta;
        for (const tables::RecordNumber gone : {1, 2}) {
            SCOPED_TRACE(std::string{test.table->name} + " row " + std::to_string(gone) + " taken out");
            openOverTwoRows(test);
            cashier.press(Key::right, 3).expectFocus("Conta").press(Key::f2).expectScreen("tbcusto");
            tables::Table theirs = other->open(*test.table);
            theirs.remove(theirs.read(gone).value()).orThrow();
            cashier.focusWindow("tbcusto").press(Key::end).enter();
            std::vector<std::string> accounts;
            for (const tables::Row& row : shop.rows(*test.table)) {
                if (!row.deleted()) accounts.push_back(trim(row[test.fields.historico]) + " " + row[account]);
            }
            EXPECT_THAT(accounts, ElementsAre(gone == 1 ? "BBB " : "AAA 10100001"));
            cashier.stop();
        }
    }
}

}  // namespace
}  // namespace orvak::finance
