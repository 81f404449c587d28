/*
 * Drives the two ways of closing a store's day, closeStoreDay and closeStoreDayByPayment, through
 * a scripted cashier against one shared day of sales. Each test sets up tables, starts a closing,
 * reads the printed report while its screen is up, and then answers the question that confirms the
 * closing. What matters afterwards is the state left behind: dates in headers and branch, amounts
 * paid, payment types and index files. The last test goes below the screens and cuts the
 * preparation of the closing at each of its writes.
 */
#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/est_ante.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/ordem.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/segfech.h"
#include "data/tables/tbpag.h"
#include "finance/cash/closing.h"
#include "platform/base/encoding.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using forms::Key;
using testing::HasSubstr;
using testing::Not;
namespace nt = data::notasaid;
namespace filial = data::filial;

/// A store's day: cash, a cheque paid today and due in ten days, a card, a pending note, a new customer and an open
/// service order.
class StoreClosing : public support::ShopTest {
protected:
    // Sales are numbered in order from 0100001, so the expected totals depend on the order of
    // these calls. They sell 2, 1, 3 and 1 pieces at 10 each: the card sale of 3 is the 30,00 in
    // the report, and the 7 pieces enter the outputs counted further down.
    StoreClosing() {
        shop.sale({.items = {{.quantidade = 2}}, .tipo = "D"});
        shop.sale({.tipo = "C"});
        shop.sale({.items = {{.quantidade = 3}}, .tipo = "A"});
        const std::string pending = shop.sale({.tipo = "P"});
        shop.set(nt::table, nt::byNota, {pending}, nt::tipo1, "P");
        // The cheque is the second sale, hence receivable 0100002/01. Paid on 10 March but due on
        // the 20th, it separates the two forms: closeStoreDay reports its 10,00 as a sale on term,
        // closeStoreDayByPayment as a sale at sight.
        shop.set(data::receber::table, data::receber::byNumero, {"0100002/01"}, data::receber::dt_venc,
                 station.day() + 10);
        shop.set(data::receber::table, data::receber::byNumero, {"0100002/01"}, data::receber::dt_pag, station.day());
        // The second row has a blank code on purpose: preparing the closing must remove it, and
        // several tests look for exactly that.
        shop.add(data::tbpag::table, "codigo|desc\nX|Pix\n|Sem codigo");
        // With this CAIXA row in place the form by payment date goes straight to its report; the
        // test that empties the table gets a warning about the till balance first.
        shop.add(data::apagar::table, "emp|codigo|tipo|valor|dt_emissao\n00|CAIXA|S|50|20260310");
        shop.set(data::cliente::table, data::cliente::byCodigo, {"0100001"}, data::cliente::ocorre, "NOVO");
        shop.set(data::cliente::table, data::cliente::byCodigo, {"0100001"}, data::cliente::data, station.day());
        // Dated the day before the closing, so the report has to list orders that are still open
        // and not just those of the day.
        shop.add(data::ordem::table, "codigo|dt_emissao|tecnico|problema\n0100002|20260309|001|Tela quebrada");
    }

    // Decodes the report's bytes so that they compare with the UTF-8 literals of the tests. The
    // file is rewritten by each closing, so read it while the closing under test is at its report
    // or later.
    std::string report() { return fromWindows1252(shop.files().read(station.folders().textReport())); }
};

TEST_F(StoreClosing, ReportsForTheDotMatrixPrinterAndHandsOverToTheStoreClosing) {
    cashier.start([this] { closeStoreDay(station); }).expectScreen("reltela").expectText("Nota de Saida");
    const std::string shown = report();
    for (const char* part : {
             "\r\n\x0F"
             "Filial:00/01 10/03/2026 10:30:00 No.Ct.000000\r\n",
             "\r\n\x12\x1B"
             "E   VENDAS DO DIA\x0F\x1B"
             "F\r\n",
             "\r\n VENDA A PRAZO CHEQUE       :(C)  10,00\r\n",
             // Only the letters that the store form adds, L, I and K, take its own spacing; A keeps the common one.
             "\r\n Credito Loja                          :(A)   30,00\r\n",
             "\r\n Pix                            :(X)   0,00\r\n",
             "\r\n       CHEQUE :        (C)        10,00\r\n",
             "\r\nValor Total de Promissorias        10,00\r\n",
             "\r\n000      10,00  QT Nota->0001\r\n",
             "\r\nCLIENTES CADASTRADOS/NOVOS/ALTERADOS",
             "TRANSFERENCIAS DE SAIDA",
             " TRANSF.DE SAIDA :",
             "\x1B"
             "E****** Ordem de Servi\u2021os abertas ******\x1B"
             "F",
             "Tela quebrada 001",
         }) {
        EXPECT_THAT(shown, HasSubstr(part)) << part;
    }
    cashier.press(Key::escape).expectMessage("Confirma Fechar o Caixa?").answer(Answer::yes);
    cashier.expectMessage("Fechamento da loja: função não disponível nesta versão.").expectFinished();
    // The name carries day and month, 10/03. The next checks show that handing over does not
    // complete the day: the log's last row says so, and the branch's closing date stays before
    // today.
    EXPECT_TRUE(shop.files().exists(station.folders().company / "fech1003"));
    EXPECT_EQ(shop.rows(data::segfech::table).back()[data::segfech::descricao], "NAO COMPLETOU");
    EXPECT_TRUE(station.filial()[filial::dataf] < station.day());
    EXPECT_THAT(shop.column(data::tbpag::table, data::tbpag::codigo), Not(testing::Contains("")));
    // Gone for good, not only marked.
    EXPECT_EQ(station.open(data::tbpag::table).recordCount(), shop.rows(data::tbpag::table).size());
}

TEST_F(StoreClosing, EndsTheProgramWhenTheStockDiffersFromTheLastClosing) {
    // A last closing of 5 pieces for product 1001 disagrees with the stock on hand, so the closing
    // stops after the report, before any question. With msalzero on, the same difference no longer
    // stops it and the confirmation is reached.
    shop.add(data::est_ante::table, "emp|codigo|quant\n00|1001|5");
    cashier.start([this] { closeStoreDay(station); }).expectScreen("reltela").press(Key::escape);
    cashier.expectMessage("Existe uma diferença de saldo/Estoque sistema serar finalizado").expectFinished();
    shop.switches().msalzero = true;
    cashier.start([this] { closeStoreDay(station); }).press(Key::escape).expectMessage("Confirma Fechar o Caixa?");
}

TEST_F(StoreClosing, ByPaymentDateCountsTheChequesReceivedAndClosesTheDayItself) {
    // Takes away the fixture's CAIXA row, which brings up the warning about the balance left for
    // the next day and leaves the previous balance out of the report.
    shop.empty(data::apagar::table);
    cashier.start([this] { closeStoreDayByPayment(station); })
        .expectMessageWith("Aviso: O saldo Deixado no Caixa para o proximo dia esta")
        .expectScreen("reltela");
    EXPECT_THAT(report(), HasSubstr("\r\n VENDA A VISTA CHEQUE      :(C)  10,00\r\n"));
    EXPECT_THAT(report(), HasSubstr("\r\nRelacao de Cheques do dia \r\n"));
    EXPECT_THAT(report(), Not(HasSubstr(" SALDO ANTERIOR  :")));
    cashier.press(Key::escape).answer(Answer::yes).expectFinished();
    // Here a yes dates the branch with the day itself, whereas closeStoreDay leaves that date
    // behind and passes on to the store closing.
    EXPECT_EQ(station.filial()[filial::dataf], station.day());
    EXPECT_FALSE(shop.files().exists(shop.files().absolute("\\LER\\FEC0110")));
}

TEST_F(StoreClosing, ByPaymentDateMayShowTheReportInWordPad) {
    shop.switches().envendausarwordpadparaimprimirnota = true;
    // The external program takes the place of the report screen, so an empty message is the first
    // thing the cashier meets. The launch is asserted before back(), which is undefined on an
    // empty vector.
    cashier.start([this] { closeStoreDayByPayment(station); }).expectMessage("");
    ASSERT_FALSE(shop.shell.programs.empty());
    EXPECT_EQ(shop.shell.programs.back().program.text(), "WORDPAD.EXE");
    cashier.expectMessage("Confirma Fechar o Caixa?").answer(Answer::no).expectFinished();
}

TEST_F(StoreClosing, BothFormsReindexWhenTheClosingIsNotConfirmed) {
    const os::Path index = station.folders().company / "ESTOQU00.idx";
    for (void (*close)(common::Station&) : {closeStoreDay, closeStoreDayByPayment}) {
        // Removed on each pass, since the first form has already rebuilt it; otherwise the second
        // form would pass without reindexing.
        shop.files().remove(index);
        cashier.start([&] { close(station); }).expectScreen("reltela").press(Key::escape);
        cashier.expectMessage("Confirma Fechar o Caixa?").answer(Answer::no).expectFinished();
        EXPECT_TRUE(shop.files().exists(index));
    }
}

// A complement's lines repeat the goods of the note that it complements: neither form counts them.
TEST_F(StoreClosing, AComplementaryNoteCountsNoGoodsInEitherForm) {
    for (void (*close)(common::Station&) : {closeStoreDay, closeStoreDayByPayment}) {
        // Each form starts from the same goods: old lines go, and one sale of 2 pieces comes in.
        // The report is then taken without and with the complement's lines.
        shop.empty(data::saida::table);
        shop.sale({.items = {{.quantidade = 2}}, .tipo = "D"});
        std::vector<std::string> reports;
        for (const bool withComplement : {false, true}) {
            if (withComplement) {
                shop.add(data::saida::table,
                         "emp|nota|cliente|codigo|tipo_c_d|quantidade|unitario|datal|vendedor\n"
                         "00|C100001|0100003|1001|C|2|10|20260310|001\n00|C100001|0100003|1003|D|1|7.5|20260310|001");
            }
            cashier.start([&] { close(station); }).expectScreen("reltela");
            reports.push_back(report());
            // Answering no keeps the day open, so the same form can report it a second time for
            // the comparison.
            cashier.press(Key::escape).expectMessage("Confirma Fechar o Caixa?").answer(Answer::no).expectFinished();
        }
        EXPECT_EQ(reports.back(), reports.front());
    }
}

TEST_F(StoreClosing, OnlyTheClosingByPaymentDateKeepsANoteClosedOnTheDayOfItsSaleAndSoOutOfTheDaysNotes) {
    // The day's sales are closed on the day of their sale, as the counters close them; one more is still open.
    shop.add(nt::table,
             "emp|nota|data|datal|cliente|valor1\n00|0100007|20260310|20260310|0100001|4\n"
             "00|0100008|20260310||0100001|6");
    shop.add(data::saida::table,
             "emp|nota|codigo|tipo_c_d|quantidade|datal\n00|0100007|1001|C|5|20260310\n00|0100008|1001|C|4|20260310");
    // The order of the two closings matters. This form leaves the closing dates of the day's notes
    // in place, while closeStoreDay blanks them; run after it, this one would find those notes
    // open and count them. Only 0100008, with its 4 pieces, has no closing date now.
    cashier.start([this] { closeStoreDayByPayment(station); }).expectScreen("reltela");
    EXPECT_THAT(report(), HasSubstr("\r\n   1 NOTA(S) DE: 0100008  A   0100008\r\n"));
    // Nor are the pieces of the closed notes among the day's outputs: only those of the note still open.
    EXPECT_THAT(report(), HasSubstr("\r\n SAIDAS DO DIA   :        4\r\n"));
    cashier.press(Key::escape).answer(Answer::no).expectFinished();
    EXPECT_EQ(shop.header("0100007")[nt::datal], station.day());

    cashier.start([this] { closeStoreDay(station); }).expectScreen("reltela");
    EXPECT_THAT(report(), HasSubstr("\r\n   6 NOTA(S) DE: 0100001  A   0100008\r\n"));
    // All six notes count here: 2 + 1 + 3 + 1 pieces from the fixture, plus 5 and 4 from the two
    // added notes, make 16.
    EXPECT_THAT(report(), HasSubstr("\r\n SAIDAS DO DIA   :       16\r\n"));
    cashier.press(Key::escape).answer(Answer::no).expectFinished();
    EXPECT_EQ(shop.header("0100007")[nt::datal], Date{});
}

TEST_F(StoreClosing, ByPaymentDateGivesEveryBookletItsAmountPaidAsItCountsItEvenWhenTheDayStaysOpen) {
    // The amount paid is value plus interest: 50 + 0 = 50 for the first booklet and 30 + 2 = 32
    // for the second. The first is dated five days after the closing and still gets its amount.
    shop.add(data::carne::table,
             "emp|codigo|numero|tipo|valor|juros|dt_pag\n"
             "00|0100001|0000001/01|C |50|0|20260315\n"
             "00|0100002|0000002/01|D |30|2|20260310");
    cashier.start([this] { closeStoreDayByPayment(station); }).expectScreen("reltela");
    EXPECT_THAT(report(), HasSubstr("\r\n         Ch.Pre   50,00\r\n"));
    EXPECT_THAT(report(), HasSubstr("\r\nCARNE  - Dinheiro 32,00\r\n"));
    cashier.press(Key::escape).expectScreen("reltela").expectText("Movimentação de carnê").press(Key::escape);
    cashier.expectMessage("Confirma Fechar o Caixa?").answer(Answer::no).expectFinished();
    // The question was answered no, so these amounts can only have been written while the report
    // was being counted.
    EXPECT_EQ(shop.column(data::carne::table, data::carne::pago), (std::vector<Decimal>{50, 32}));
}

TEST_F(StoreClosing, LeavesThePaymentTypesAsTheyAreWhileTheyAreOpenElsewhere) {
    const std::vector<std::string> codes = shop.column(data::tbpag::table, data::tbpag::codigo);
    {
        // Holding the table open is what blocks the closing, so the inner block must end before
        // the codes are read again. The closing stops at the message without showing a report.
        const tables::Table elsewhere = station.open(data::tbpag::table);
        cashier.start([this] { closeStoreDay(station); }).expectMessageWith("tbpag.dbf está em uso").expectFinished();
    }
    EXPECT_EQ(shop.column(data::tbpag::table, data::tbpag::codigo), codes);
    EXPECT_THAT(codes, testing::Contains(""));
}

/// The store's preparation, cut at each of its writes: every table that it compacts opens whole afterwards, the payment
/// type without a code is there or gone, and preparing again leaves it gone for good.
TEST(StoreClosingCrash, LeavesThePaymentTypesWholeAndTheTypeWithoutACodeThereOrGone) {
    // A fixture of its own rather than a TEST_F, because every cut needs a fresh shop. The empty
    // TestBody is there since googletest declares it pure virtual and Run could not be created
    // otherwise.
    struct Run : StoreClosing {
        void TestBody() override {}

        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] { prepare(); });
        }

        // Calls the preparation without any screen; orThrow turns a failed result into an
        // exception, so a failure cannot pass unnoticed.
        void prepare() {
            DayClosing closing{station, {station.day(), station.emp(), station.terminal(), "", storeClosing}};
            closing.prepare([](const std::string&) {}).orThrow();
        }

        void expectWholeOrNone() {
            std::vector<std::string> codes = shop.column(data::tbpag::table, data::tbpag::codigo);
            // After a cut the blank code may or may not be there, so it is dropped from the
            // expectation. The second preparation must then give exactly the remaining codes, and
            // an equal record count proves that no row is left merely marked deleted.
            std::erase(codes, "");
            EXPECT_THAT(codes, testing::Contains("X"));
            prepare();
            EXPECT_EQ(shop.column(data::tbpag::table, data::tbpag::codigo), codes);
            EXPECT_EQ(station.open(data::tbpag::table).recordCount(), codes.size());
        }
    };
    // Guards against an empty success: if hardly any write were cut, the checks above would prove
    // little.
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 20U);
}

}  // namespace
}  // namespace orvak::finance
