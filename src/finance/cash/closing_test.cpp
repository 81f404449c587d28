/*
 * Drives closeCashDay as a cashier would, through screens, keys and answers, then checks the
 * report text, the filed copies and the rows left in the tables. The fixture builds the same day
 * before each of its tests, which add or change rows first and then start a run through close().
 * The report can be read once the screen reltela is up, while the copies under \LER and in the
 * company folder appear after a yes. A no leaves the day open, so several tests close it
 * repeatedly and compare the results. The last test calls the numbering and naming functions
 * directly, without a shop.
 */
#include "finance/cash/closing.h"

#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/tvendas.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using forms::Key;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
namespace filial = data::filial;
namespace apagar = data::apagar;

/// A day at the three counters with some cash moved by hand: 20,00 in cash, 10,00 in a cheque, 30,00 on a card.
class CashClosing : public support::ShopTest {
protected:
    // Goods sell at 10,00 apiece here, so the sales give 2 + 1 + 3 = 6 units and 60,00. The dates
    // matter: 20260310 is the day being closed, so the S row of 100 from the 9th is its opening
    // balance and the S row of 50 the balance it ends with. Later tests count on exactly these
    // rows and on the notes 0100001 to 0100003.
    CashClosing() {
        shop.sale({.items = {{.quantidade = 2}}, .tipo = "D"});
        shop.sale({.tipo = "C"});
        shop.sale({.items = {{.quantidade = 3}}, .tipo = "A", .modelo = "65"});
        shop.add(data::receber::table, "emp|codigo|tipo|valor|dt_emissao|historico\n00|CAIXA|D|5|20260310|Troco");
        shop.add(apagar::table,
                 "emp|codigo|tipo|valor|dt_emissao|historico|conta\n"
                 "00|CAIXA|D|3|20260310|Cafe|\n"
                 "00|CAIXA|S|100|20260309|Saldo de Caixa|\n"
                 "00|CAIXA|S|50|20260310|Saldo de Caixa|");
    }

    // Returns the operator so that a test can chain the screens and messages it expects. Calling
    // it again runs the whole closing from the start.
    support::Operator& close() {
        return cashier.start([this] { closeCashDay(station); });
    }

    // The file is read afresh at each call, so the moment matters: before the confirmation it
    // holds the report as shown, after it the padded text that was filed.
    std::string report() { return fromWindows1252(shop.files().read(station.folders().textReport())); }
    std::string closingFile(const std::string& name) {
        return fromWindows1252(shop.files().read(shop.files().absolute("\\LER") / name));
    }
};

// The expected sums hang together: cash is 100 + 20 + 5 - 3 - 50 = 72, and the total is 72 + 10 in
// cheques + 30 on the card = 112. Changing an amount in the fixture means working these out again.
TEST_F(CashClosing, TheReportAgreesWithTheDayAndTheConfirmationClosesIt) {
    close().expectScreen("reltela");
    const std::string shown = report();
    for (const char* line : {
             "\r\nFilial:00/01 10/03/2026 10:30:00\r\n",
             "\r\n SALDO ANTERIOR       :           100,00\r\n",
             ":(D)  20,00\r\n",
             "\r\n VENDA A VISTA CHEQUE   :(C)  10,00\r\n",
             ":(A)   30,00\r\n",
             "\r\n          TOTAL VENDA             60,00\r\n",
             "\r\n       DINHEIRO       :(D)        72,00\r\n",
             "\r\nCHEQUE :        (C)        10,00\r\n",
             "\r\n       TOTAL                      112,00\r\n",
             "\r\nSALDO DE CAIXA                     50,00\r\n",
             "\r\nRecebimentos dia\r\nTroco                           5,00 D \r\n",
             "\r\n  Total de Pagamentos               3,00\r\n",
             "\r\n   3 NOTA(S) DE: 0100001  A   0100003\r\n",
             "\r\n SAIDAS DO DIA   :        6\r\n",
             " ----------F I M   D O   F E C H A M E N T O-----------",
         }) {
        // The line breaks inside the expected strings pin a text to the start or end of its line,
        // so a shifted column or a trailing blank fails the match.
        EXPECT_THAT(shown, HasSubstr(line));
    }
    // The three notes leave no gap in the numbering and no product is on promotion, so both lines
    // are left out instead of showing zero.
    EXPECT_THAT(shown, Not(HasSubstr("NOTAS CANCELADAS")));
    EXPECT_THAT(shown, Not(HasSubstr("SAIDAS DE PROMOCAO")));

    cashier.press(Key::escape).expectMessage("Confirma Fechar o Caixa?").answer(Answer::yes);
    cashier.expectMessage("Fim do Fechamento").expectFinished();

    EXPECT_EQ(station.filial()[filial::dataf], station.day());
    // The name is made of the terminal, 01, and the day, 10. In this copy each line is filled up
    // to 60 characters, so the blank first line becomes 60 spaces while the number of lines stays
    // that of the report shown.
    const std::vector<std::string> kept = splitLines(closingFile("FEC0110"));
    EXPECT_EQ(kept.size(), splitLines(shown).size());
    EXPECT_EQ(kept.front(), std::string(60, ' '));
    for (const std::string& line : kept) EXPECT_EQ(length(line), 60U) << line;
    // Confirming also replaces the report text with the padded copy, which is why `shown` had to
    // be read beforehand.
    EXPECT_EQ(report(), closingFile("FEC0110"));
    // This copy is named by day and month, 10 and 03, and lies in two folders with the same
    // content. It keeps the blank line at the top but ends without a line break.
    const std::string printed = closingFile("fech1003");
    EXPECT_EQ(printed, fromWindows1252(shop.files().read(station.folders().company / "fech1003")));
    EXPECT_TRUE(printed.starts_with("\r\n"));
    EXPECT_FALSE(printed.ends_with("\r\n"));
    // Yesterday's balance was spent; today's is tomorrow's opening balance.
    EXPECT_EQ(shop.column(apagar::table, apagar::valor), (std::vector<Decimal>{3, 50}));
}

/// A day's figure wider than its picture is printed whole, in the report shown and in every text that keeps it.
TEST_F(CashClosing, AFigureWiderThanItsPictureIsKeptWholeInEveryText) {
    // Two sales of 749.970,00 make 1.499.940,00, and the fixture's 60,00 brings the net to exactly
    // 1.500.000,00.
    for (int sale = 0; sale < 2; ++sale) shop.sale({.items = {{.unitario = 749'970}}, .tipo = "C"});
    close().expectScreen("reltela");
    constexpr std::string_view net = "\r\n     Liquido       1.500.000,00";
    EXPECT_THAT(report(), HasSubstr(net));
    cashier.press(Key::escape).expectMessage("Confirma Fechar o Caixa?").answer(Answer::yes);
    cashier.expectMessage("Fim do Fechamento").expectFinished();
    for (const std::string& kept : {closingFile("FEC0110"), closingFile("fech1003"),
                                    fromWindows1252(shop.files().read(station.folders().company / "fech1003"))}) {
        EXPECT_THAT(kept, HasSubstr(net));
        EXPECT_THAT(kept, Not(HasSubstr("*.***")));
    }
}

// A complement's lines repeat the goods of the note that it complements: the day counts none of them, in its stock or
// in its goods.
// An NFC-e sold at a terminal "C" is no complement: its goods count.
TEST_F(CashClosing, AComplementaryNoteCountsNoGoods) {
    // Both headers go in before the first report, so the two reports compared below differ by the
    // item lines alone. Both numbers begin with C; modelo 55 against 65 tells the complement from
    // the NFC-e.
    shop.add(data::notasaid::table,
             "emp|nota|modelo|data|datal|cliente\n"
             "00|C100001|55|20260310|20260310|0100003\n"
             "00|C100002|65|20260310|20260310|0100003");
    close().expectScreen("reltela").press(Key::escape).answer(Answer::no).expectFinished();
    const std::string without = report();
    shop.add(data::saida::table,
             "nota|cliente|codigo|quantidade|unitario|total1|datal|tipo_c_d|emp|vendedor\n"
             "C100001|0100003|1001|2|10|20|20260310|C|00|001\n"
             "C100001|0100003|1003|2|7.5|15|20260310|C|00|001\n"
             "C100003|0100003|1003|1|7.5|7.5|20260310|C|00|001");
    close().expectScreen("reltela").press(Key::escape).answer(Answer::no).expectFinished();
    EXPECT_EQ(report(), without) << "a complement's lines, and those of a note whose header is gone";
    EXPECT_THAT(report(), HasSubstr("\r\n SAIDAS DO DIA   :        6\r\n"));

    // These two units belong to the NFC-e, so the day's exits rise from 6 to 8.
    shop.add(data::saida::table,
             "nota|cliente|codigo|quantidade|unitario|total1|datal|tipo_c_d|emp|vendedor\n"
             "C100002|0100003|1001|2|10|20|20260310|C|00|001");
    close().expectScreen("reltela");
    EXPECT_THAT(report(), HasSubstr("\r\n SAIDAS DO DIA   :        8\r\n"));
}

TEST_F(CashClosing, NoLeavesTheDayOpenAndWritesNoClosingFile) {
    close().expectScreen("reltela").press(Key::escape).expectMessage("Confirma Fechar o Caixa?");
    cashier.answer(Answer::no).expectFinished();
    EXPECT_TRUE(station.filial()[filial::dataf] < station.day());
    EXPECT_FALSE(shop.files().exists(shop.files().absolute("\\LER\\FEC0110")));
    EXPECT_FALSE(shop.files().exists(station.folders().company / "fech1003"));
    // The opening balance of the 9th is removed by a confirmed closing; after a no, all three
    // payables of the fixture are still there.
    EXPECT_EQ(shop.rows(apagar::table).size(), 3U);

    // Closing again repeats every step and finds the same sums.
    close().expectScreen("reltela");
    EXPECT_THAT(report(), HasSubstr("\r\n       DINHEIRO       :(D)        72,00\r\n"));
}

TEST_F(CashClosing, ANoteClosedOnTheDayOfItsSaleIsOpenedAgainEvenWhenTheClosingIsRefused) {
    namespace nt = data::notasaid;
    // The first two notes have the same date in `data` and `datal`, so `datal` is emptied, even
    // for the one from the day before. The third was sold on the 9th and closed on the 10th, and
    // keeps its date.
    shop.add(nt::table,
             "emp|nota|data|datal|cliente|valor1\n"
             "00|0100007|20260310|20260310|0100001|4\n"
             "00|0100008|20260309|20260309|0100001|4\n"
             "00|0100009|20260309|20260310|0100001|4");
    close().expectScreen("reltela").press(Key::escape).answer(Answer::no).expectFinished();
    EXPECT_EQ(shop.header("0100007")[nt::datal], Date{});
    EXPECT_EQ(shop.header("0100008")[nt::datal], Date{});
    EXPECT_EQ(shop.header("0100009")[nt::datal], station.day());
}

TEST_F(CashClosing, RefusesOnATerminalAClosedDayAndADayWithoutMovement) {
    const auto terminal = shop.terminal();
    cashier.start([&] { closeCashDay(*terminal); })
        .expectMessage("Fechamento de caixa deve ser no servidor e não no Terminal de Rede")
        .expectFinished();

    shop.set(filial::table, filial::dataf, station.day());
    close()
        .expectMessage("Fechamento de hoje ja foi feito\nnão é permitido lancamento hoje, so amanha")
        .expectFinished();
    // With this switch off, the same closed day is refused with a shorter message.
    shop.switches().mterm = false;
    close().expectMessage("Fechamento ja foi feito").expectFinished();

    // The day is set open again, or the check for a closed day would answer first. The fixture's
    // receivable and payables of today stay in place, which shows that they do not count as
    // movement.
    shop.set(filial::table, filial::dataf, station.day() - 1);
    shop.empty(data::notasaid::table);
    shop.empty(data::entra::table);
    close().expectMessageWith("ATENÇÃO: Não existe nenhum movimento feito hoje").expectFinished();
}

TEST_F(CashClosing, ASecondClosingOfTheDayOpensANewMovementFirstWhereADayMayBeClosedMoreThanOnce) {
    shop.switches().sistematrabalhacommaisdeumfechamento = true;
    shop.set(filial::table, filial::dataf, station.day());
    // With 2 stored, the next closing is the third, hence the final 3 in the file names FEC01103
    // and fech10033.
    shop.set(filial::table, filial::fechanum, "2");
    close().expectMessageWith("Deseja abrir uma nova movimentação").answer(Answer::no).expectFinished();
    EXPECT_EQ(station.filial()[filial::dataf], station.day());

    // Yes reopens the day without closing it; the closing is then run again, as the third of the day.
    close().expectMessageWith("Deseja abrir uma nova movimentação").answer(Answer::yes).expectFinished();
    // Reopening works by setting the last closed day back to yesterday, which lets the next run
    // pass the check for a closed day.
    EXPECT_EQ(station.filial()[filial::dataf], station.day() - 1);
    EXPECT_FALSE(shop.files().exists(shop.files().absolute("\\LER\\FEC01103")));
    close().expectScreen("reltela").press(Key::escape).expectMessage("Confirma Fechar o Caixa?").answer(Answer::yes);
    cashier.expectMessage("Fim do Fechamento").expectFinished();
    EXPECT_EQ(station.filial()[filial::dataf], station.day());
    EXPECT_TRUE(shop.files().exists(shop.files().absolute("\\LER\\FEC01103")));
    EXPECT_TRUE(shop.files().exists(station.folders().company / "fech10033"));
}

TEST_F(CashClosing, ALastPossibleNoteNumberStopsTheRunAfterThePendingMarks) {
    shop.set(data::notasaid::table, data::notasaid::byNota, {"0100002"}, data::notasaid::nota, "0399999");
    // The P gives the run something to mark. Finding it in `situacao` afterwards shows that the
    // marking came before the stop and is not undone by it.
    shop.set(data::notasaid::table, data::notasaid::byNota, {"0100001"}, data::notasaid::tipo1, "P");
    close().expectMessage("Caixa com problema favor verifica nota=> 0399999").expectFinished();
    EXPECT_THAT(shop.column(data::saida::table, data::saida::situacao), Contains("P"));
    EXPECT_TRUE(station.filial()[filial::dataf] < station.day());
}

TEST_F(CashClosing, RepairsOnlyThisBranchAndKeepsTheBookletsThatAreNotPaidToday) {
    // The three rows cover separate repairs: a total missing an instalment together with an empty
    // branch, a note with neither customer nor value, and a sound note of branch 01.
    shop.add(data::notasaid::table,
             "emp|nota|data|cliente|valor1|valor13\n"
             "|0100009|20260310|0100001|0|7\n"
             "01|0100010|20260310||0|0\n"
             "01|0100011|20260310|0100001|5|0");
    // Only the first booklet is paid today, so it alone gets a paid amount: 40 + 2 of interest =
    // 42. The second has no payment date and the third was paid on the 1st, so both stay at 0.
    shop.add(data::carne::table,
             "emp|codigo|tipo|valor|juros|dt_pag\n"
             "00|0100001|D|40|2|20260310\n"
             "00|0100001|D|40|0|\n"
             "00|0100002|C|25|0|20260301");
    close().expectScreen("reltela");
    EXPECT_THAT(report(), HasSubstr("\r\nCARNE  - Dinheiro 42,00\r\n"));
    cashier.press(Key::escape).answer(Answer::yes).expectMessage("Fim do Fechamento").expectFinished();

    // The thirteenth instalment counts; the note without a branch takes this one, another branch's keeps its own
    // (a store's, which the server read), the empty one is gone.
    const tables::Row repaired = shop.header("0100009");
    EXPECT_EQ(repaired[data::notasaid::total], 7);
    EXPECT_EQ(repaired[data::notasaid::emp], "00");
    EXPECT_EQ(shop.header("0100011")[data::notasaid::emp], "01");
    EXPECT_EQ(shop.column(data::notasaid::table, data::notasaid::nota),
              (std::vector<std::string>{"0100001", "0100002", "0100003", "0100009", "0100011"}));
    EXPECT_EQ(shop.column(data::carne::table, data::carne::pago), (std::vector<Decimal>{42, 0, 0}));
}

TEST_F(CashClosing, FinishesWhatAClosingCutShortAfterClosingItsDayLeftUndone) {
    // The booklet was paid on the 9th, the last closed day, yet has no paid amount. The run fills
    // in 42 even though the answer is no, and leaves it out of today's report because it is not
    // today's money.
    shop.set(filial::table, filial::dataf, station.day() - 1);
    shop.add(data::carne::table, "emp|codigo|tipo|valor|juros|dt_pag\n00|0100001|D|40|2|20260309");
    close().expectScreen("reltela");
    EXPECT_THAT(report(), Not(HasSubstr("CARNE")));
    cashier.press(Key::escape).answer(Answer::no).expectFinished();
    EXPECT_EQ(shop.column(data::carne::table, data::carne::pago), (std::vector<Decimal>{42}));
}

TEST_F(CashClosing, TheLastNoteNumberIsOnlyEverRaised) {
    // The day's highest note is 0100003; only the sequence counts, whatever the terminal.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0100002", "0100003"}, {"0100900", "0100900"}, {"0200001", "0100003"}, {"0199999", "0199999"}};
    for (const auto& [stored, kept] : cases) {
        // Each round ends in no, so the day stays open for the next one, and the number is stored
        // all the same. 0200001 is the larger text, but its sequence 1 is below 3, so 0100003
        // replaces it.
        shop.set(filial::table, filial::ultnota, stored);
        close().expectScreen("reltela").press(Key::escape).answer(Answer::no).expectFinished();
        EXPECT_EQ(station.filial()[filial::ultnota], kept) << stored;
    }
}

TEST_F(CashClosing, ThePromotionLineCountsOnlyTheProductsStillOnPromotion) {
    // A promotion that ends today still counts, so all 6 units sold appear in the line.
    shop.set(data::estoque::table, data::estoque::byCodigo, {"1001"}, data::estoque::dtvalid, station.day());
    close().expectScreen("reltela");
    EXPECT_THAT(report(), HasSubstr("\r\n SAIDAS DE PROMOCAO:                 6\r\n"));
}

TEST_F(CashClosing, RefusesANumberOfTheDayThatNoClosingHasBeforeItWritesAnything) {
    // One closing a day files under the stored number; several step it, unless the day was reopened.
    for (const bool several : {false, true}) {
        SCOPED_TRACE(several);
        shop.switches().sistematrabalhacommaisdeumfechamento = several;
        station.change(data::filial::table, [](tables::Row& row) {
            // Marking the day as reopened keeps the stored number from being stepped, so both
            // rounds meet the same invalid value.
            row.set(data::filial::fechanum, "*").set(data::filial::desfezfec, "S");
        });
        // Comparing the file's whole content, not chosen columns, shows that the refusal comes
        // before any repair of the notes.
        const std::string sales = shop.files().read(station.file(data::notasaid::table).path());
        close().expectMessageWith("(vazio, ou 1 a 5)").expectFinished();
        EXPECT_FALSE(shop.files().exists(station.folders().textReport()));
        EXPECT_EQ(shop.files().read(station.file(data::notasaid::table).path()), sales);
    }
}

TEST(ClosingNumbers, StepUpToFiveWhereADayMayBeClosedMoreThanOnce) {
    // Blanks around the number are dropped, an empty number counts as none before the first, 5 is
    // the ceiling, and a text that is no number comes back unchanged.
    const std::vector<std::tuple<std::string, bool, std::string>> cases{
        {"", false, ""},  {" 2", false, "2"}, {"", true, "1"},  {"2", true, "3"},
        {"4", true, "5"}, {"5", true, "5"},   {"X", true, "X"},
    };
    for (const auto& [stored, several, next] : cases) {
        EXPECT_EQ(nextClosingNumber(stored, several), next) << stored << several;
    }
    // Day, month and terminal all differ, so a swapped part would show: the reading copy takes
    // terminal 01, day 07 and number 3, the printed one day 07, month 03 and number 3.
    const ClosingDay day{.day = Date{2026, 3, 7}, .company = "00", .terminal = "01", .number = "3"};
    EXPECT_EQ(readingCopyName(day), os::Path{"\\LER\\FEC01073"});
    EXPECT_EQ(printedCopyName(day), "fech07033");
}

}  // namespace
}  // namespace orvak::finance
