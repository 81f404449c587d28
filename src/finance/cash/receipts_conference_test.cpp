#include "finance/cash/receipts_conference.h"

#include "data/tables/config.h"
#include "data/tables/receber.h"
#include "data/tables/vissenh.h"
#include "platform/base/encoding.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using forms::Key;
using testing::HasSubstr;
namespace receber = data::receber;

class ReceiptsConference : public support::ShopTest {
protected:
    ReceiptsConference() {
        shop.add(data::vissenh::table, "usuario|codnom\nMARIA|0007");
        shop.add(receber::table,
                 "emp|operador|dt_emissao|numero|pedido|codigo|valor|obsc|historico|tipo|vend|pago\n"
                 "00|0007|20260310|0100001/10|0100001|0100001|1234,5|velha|Venda|CR|012|1234,5\n"
                 "00|0007|20260310|0100002/1|0100002|0100002|10|obs|Outra|||\n"
                 "00|0008|20260310|0100003/1|0100003|0100003|20|||||");
    }
    support::Operator& open() {
        return cashier.start([this] { checkOperatorReceipts(station); });
    }
};

TEST_F(ReceiptsConference, AnUnknownOperatorIsRefused) {
    open().expectScreen("audrec").enter("0009").expectMessage("Operador Inválido").expectFocus("Operador");
}

TEST_F(ReceiptsConference, TheGridShowsItsColumnsInOrderAndNoneCutShort) {
    open().enter("0007").enter();
    const forms::Snapshot screen = cashier.screen();
    const auto grid =
        std::ranges::find(screen.controls, forms::ControlSnapshot::Kind::grid, &forms::ControlSnapshot::kind);
    ASSERT_NE(grid, screen.controls.end());
    EXPECT_THAT(grid->headers, testing::ElementsAre("Conferido", "Data", "Titulo", "N. Fiscal", "Dt. Venc.", "OP",
                                                    "Banco", "Ag./Cheque", "Valor", "Dt. Pagto", "TP", "( * ) p/Npg",
                                                    "Val. Pago", "Vend.", "Conta", "OBS", "Filial"));
    EXPECT_THAT(grid->rows.front(), testing::Contains("CR"));
    EXPECT_THAT(grid->headersCutShort, testing::IsEmpty());
}

TEST_F(ReceiptsConference, ATickWritesOnlyTheMarkAndWhatWasEditedHere) {
    open().enter("0007").enter().enter();
    EXPECT_EQ(cashier.rows().size(), 2U);
    // Another station changes the history meanwhile: the tick must not undo it.
    shop.set(receber::table, receber::byNumero, {"0100001/10"}, receber::historico, "Mudou");
    cashier.clickCell(0, "Conferido");
    const tables::Row stored = shop.rows(receber::table).front();
    EXPECT_TRUE(stored[receber::checado]);
    EXPECT_EQ(stored[receber::numero], "0100001/10");
    EXPECT_EQ(stored[receber::historico], "Mudou");
    EXPECT_EQ(stored[receber::obsc], "velha");
}

/// A tick writes over the mark and the remarks only as they were read: another station's is told and shown, and then
/// the tick holds to it; this station's own ticks follow one another.
TEST_F(ReceiptsConference, ATickOverWhatAnotherStationWroteSinceIsToldAndKept) {
    open().enter("0007").enter().enter();
    shop.set(receber::table, receber::byNumero, {"0100001/10"}, receber::obsc, "outra");
    const auto stored = [this] { return shop.rows(receber::table).front(); };

    cashier.clickCell(0, "Conferido")
        .expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.")
        .press(Key::enter);
    EXPECT_FALSE(stored()[receber::checado]);
    EXPECT_EQ(stored()[receber::obsc], "outra");
    EXPECT_THAT(cashier.rows().front(), testing::Contains("outra"));

    cashier.clickCell(0, "Conferido");
    EXPECT_TRUE(stored()[receber::checado]);
    EXPECT_EQ(stored()[receber::obsc], "outra");
    cashier.clickCell(0, "Conferido");
    EXPECT_FALSE(stored()[receber::checado]);
}

/// Standing on the first title, another station deletes it or changes its value: the next key, a tick, a move, Enter or
/// a letter typed into "OP", goes nowhere but tells it, and so does what is typed on after the notice until the user
/// aims again; the list shows the title as it stands now, or no more, and the report counts it so.
TEST_F(ReceiptsConference, AKeyOnATitleChangedElsewhereSinceItWasShownIsToldAndGoesNowhere) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    struct Case {
        std::string column;  ///< where the cursor stands
        Key key;
        bool removed;
    };
    const Case cases[] = {{"Conferido", Key::space, false}, {"Conferido", Key::down, true},
                          {"Conferido", Key::enter, true},  {"OP", forms::keyOf(U'Z'), false},
                          {"OBS", Key::up, false},          {"OBS", forms::keyOf(U'Z'), true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.column + " " + forms::nameOf(test.key) + (test.removed ? " removed" : " changed"));
        cashier.stop();
        shop.empty(receber::table);
        shop.add(receber::table,
                 "emp|operador|dt_emissao|numero|codigo|valor|obsc\n"
                 "00|0007|20260310|0100001/1|0100001|10|uma\n"
                 "00|0007|20260310|0100002/1|0100002|20|outra");
        // A click on the mark ticks it: the cursor comes to it from "OP".
        open().enter("0007").enter().clickCell(0, test.column == "Conferido" ? "OP" : test.column);
        if (test.column == "Conferido") cashier.press(Key::left);
        const std::string notice =
            support::changeElsewhere(other->open(receber::table), shop.rows(receber::table).front(), test.removed,
                                     [](tables::Row& row) { row.set(receber::valor, Decimal{15}); });
        cashier.press(test.key).expectMessage(notice).press(Key::enter);
        // Typed on after the notice: no tick and no letter lands, on this title or its neighbour.
        cashier.press(Key::space).type("Y").press(Key::enter);
        for (const tables::Row& title : shop.rows(receber::table)) EXPECT_FALSE(title[receber::checado]);
        const auto rows = cashier.rows();
        ASSERT_EQ(rows.size(), test.removed ? 1U : 2U);
        EXPECT_THAT(rows.front(), testing::Contains(test.removed ? "0100002/1" : "0100001/1"));
        if (!test.removed) {
            EXPECT_THAT(rows.front(), testing::Contains("15,00"));
        }
        for (const auto& row : rows) EXPECT_THAT(row, testing::Not(testing::Contains(testing::HasSubstr("Y"))));
        for (const auto& row : rows) EXPECT_THAT(row, testing::Not(testing::Contains(testing::HasSubstr("Z"))));

        // Aimed again, a tick lands on the title on show.
        cashier.clickCell(0, "Conferido");
        for (const tables::Row& title : shop.rows(receber::table)) {
            EXPECT_EQ(title[receber::checado], title[receber::numero] == (test.removed ? "0100002/1" : "0100001/1"));
        }
        cashier.press(Key::escape).expectMessage("Confirma impressão de relatorio de caixa por operador");
        cashier.answer(Answer::yes).expectFinished();
        const std::string report = fromWindows1252(shop.files().read(station.folders().textReport()));
        EXPECT_THAT(report, HasSubstr(test.removed ? "Total Geral->       20,00" : "Total Geral->       35,00"));
    }
}

TEST_F(ReceiptsConference, LoadingTheDayAgainDoublesNothingAndTheReportFitsLargeTitles) {
    open().enter("0007").enter().clickCell(1, "OBS").enter("nova");
    // A title recorded meanwhile joins the list; those listed already keep what was typed in them.
    shop.add(receber::table,
             "emp|operador|dt_emissao|numero|pedido|codigo|valor\n00|0007|20260310|0100004/1|0100004|0100004|0");
    cashier.click("vdt1").enter();
    ASSERT_EQ(cashier.rows().size(), 3U);
    EXPECT_THAT(cashier.rows()[1], testing::Contains("nova"));
    EXPECT_THAT(cashier.rows()[2], testing::Contains("0100004/1"));
    cashier.press(Key::escape).expectMessage("Confirma impressão de relatorio de caixa por operador");
    cashier.answer(Answer::yes).expectFinished();
    const std::string report = fromWindows1252(shop.files().read(station.folders().textReport()));
    EXPECT_THAT(report, HasSubstr("RELATORIO CONFERENCIA DE CAIXA"));
    EXPECT_THAT(report, HasSubstr("0100001/10   1234,50  CR  "));
    EXPECT_THAT(report, HasSubstr("0100002/1     10,00  "));
    EXPECT_THAT(report, HasSubstr("Total Geral->    1.244,50"));
}

TEST_F(ReceiptsConference, TheReportTakesTheRowsInTheOrderOfTheirDayAsTheyWereLoaded) {
    shop.add(data::vissenh::table, "usuario|codnom\nJOAO|0008");
    shop.set(data::config::table, data::config::nlr, 7);
    open().enter("0008").enter().click("Operador").enter("0007").enter();
    cashier.press(Key::escape).answer(Answer::yes).expectFinished();
    // One row a page: the other operator's row, loaded first, takes the first place of the first page.
    const std::string report = fromWindows1252(shop.files().read(station.folders().textReport()));
    const std::size_t second = report.find("Pagina:   2");
    ASSERT_NE(second, std::string::npos);
    EXPECT_THAT(report.substr(0, second), HasSubstr("0100001/10"));
    EXPECT_THAT(report.substr(0, second), HasSubstr("Total Parcial->  1.234,50"));
    EXPECT_THAT(report.substr(second), HasSubstr("0100002/1"));
}

}  // namespace
}  // namespace orvak::finance
