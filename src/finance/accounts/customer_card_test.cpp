/*
 * Plays the operator at the customer card with keys, answers and expected focus, then checks the
 * tables, the audit log and the printed receipt behind it. The fixture fills a shop with a sale in
 * three instalments, and its helpers open the card and lead to a title's value field, where
 * several tests take over. Plain tests further down call the numbering of remainders and the
 * receipt text directly, without a form. The last two cut the disk off at one write after another
 * and check that what belongs together was saved together or not at all.
 */
#include <algorithm>

#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/histre1.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "finance/accounts/account_cards.h"
#include "finance/accounts/partial_settlement.h"
#include "finance/accounts/payment_receipt.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using forms::Key;
using tables::Row;
using testing::HasSubstr;
namespace receber = data::receber;
namespace notasaid = data::notasaid;

class CustomerCardTest : public support::ShopTest {
protected:
    // Customer 0000001 owns three open titles of 100 from sale 0100001, and customer 0000002 one
    // of 50. Grid counts, totals and remainder numbers in the tests build on these rows.
    CustomerCardTest() {
        shop.customer("0000001");
        // The card refuses a type that is not in this table, so the titles' C and the D typed
        // later must both be here.
        shop.add(data::tbpag::table, "codigo\nC\nD");
        const std::string day = station.day().ymd();
        shop.add(receber::table, "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp|nf_fiscal|pedido\n" + day +
                                     "|0100001/1|" + day + "|100|C|0000001|00|0000123|0100001\n" + day + "|0100001/2|" +
                                     day + "|100|C|0000001|00|0000123|0100001\n" + day + "|0100001/3|" + day +
                                     "|100|C|0000001|00|0000123|0100001\n" + day + "|0200001/1|" + day +
                                     "|50|C|0000002|00||0200001");
        // The sale's header mirrors its three titles, so a fourth instalment made by a settlement
        // in part can be seen in it.
        shop.add(notasaid::table, "nota|n_vezes|valor1|valor2|valor3\n0100001|3|100|100|100");
        shop.config(data::config::mncarne, "S");
    }

    support::Operator& open() {
        return cashier.start([this] { openCustomerCard(station, "0000001"); }).expectScreen("movicli");
    }

    /// From the grid to the title's value, answering yes to the alteration.
    support::Operator& alter(const std::string& number) {
        // The date is passed blank, which the card allows for an existing title. The four Enters
        // then go through due date, OP, bank and cheque to reach the value.
        cashier.press(Key::escape).expectFocus("vdt_emissao").enter();
        cashier.enter(number).expectMessage("Deseja Alterar?                ").answer(Answer::yes);
        return cashier.expectFocus("vdt_venc").enter().enter().enter().enter().expectFocus("vvalor");
    }

    // Dereferences the result without a check, so the title must exist; ask the table with
    // contains where it may be gone.
    Row stored(const std::string& number) { return *station.open(receber::table).find(receber::byNumero, {number}); }
    std::vector<std::string> audits() { return shop.column(data::mensagem::table, data::mensagem::mensagem); }
};

// The title itself holds 1,500,000, so it is the paid amount's field that refuses the number and
// not the value's.
TEST_F(CustomerCardTest, APaidValueTooWideForItsFieldIsRefusedAndNeverCut) {
    const std::string day = station.day().ymd();
    shop.add(receber::table,
             "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp\n" + day + "|0300001/1|" + day + "|1500000|C|0000001|00");
    open();
    alter("0300001/1").enterUntil("vdt_pag").enter(station.day().toString()).expectFocus("vvpago");
    cashier.enter("1500000,00").expectMessage("O valor 1500000,00 não cabe no campo 'Valor Pago'.");
    // Esc leads back to the date without passing the last field, so nothing is saved and the
    // stored title must still be unpaid.
    cashier.expectFocus("vvpago").press(Key::escape).expectFocus("vdt_emissao");
    EXPECT_EQ(stored("0300001/1")[receber::pago], Decimal{});
    EXPECT_TRUE(stored("0300001/1")[receber::dt_pag].empty());
}

TEST_F(CustomerCardTest, TitlesAndTotalsWiderThanTheCardsPicturesAreShownWhole) {
    // A sale's titles keep more than the card's "999.999,99": the card hides none behind asterisks.
    const std::string day = station.day().ymd();
    // The open title joins the fixture's three: 987,654,321.99 + 300 = 987,654,621.99. The two
    // paid ones make 2 x 9,999,999.99 = 19,999,999.98.
    shop.add(receber::table, "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp|dt_pag|pago\n" + day + "|0300001/1|" +
                                 day + "|987654321.99|C|0000001|00||\n" + day + "|0300001/2|" + day +
                                 "|9999999.99|C|0000001|00|" + day + "|9999999.99\n" + day + "|0300001/3|" + day +
                                 "|9999999.99|C|0000001|00|" + day + "|9999999.99");
    open().expectValue("Valor a Receber:", "987.654.621,99").expectValue("Valor  Pago:", "19.999.999,98");
    bool shown = false;
    // One cell of one row has to hold the whole amount; the position of the row does not matter.
    for (const auto& row : cashier.rows()) shown = shown || std::ranges::count(row, "987.654.321,99") == 1;
    EXPECT_TRUE(shown);
}

TEST_F(CustomerCardTest, ATitlePaidOnAnotherStationWhileItWasOpenHereIsNotUndone) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    open();
    alter("0100001/2").enter("80");
    // The payment falls between the loading of the line here and its confirmation, while the line
    // still holds the values from before.
    tables::Table theirs = other->open(receber::table);
    ASSERT_TRUE(theirs.update(*theirs.find(receber::byNumero, {"0100001/2"}),
                              [&](Row& title) { title.set(receber::pago, 100).set(receber::dt_pag, other->day()); }));
    cashier.enterUntil("lobs").enter().expectMessage("Confirma Alteração?                ").answer(Answer::yes);
    cashier.expectMessageWith("Registro alterado em outro terminal");

    const Row kept = stored("0100001/2");
    EXPECT_EQ(kept[receber::valor], Decimal{100});
    EXPECT_EQ(kept[receber::pago], Decimal{100});
    EXPECT_EQ(kept[receber::dt_pag], other->day());
    EXPECT_EQ(audits(), std::vector<std::string>{});
}

TEST_F(CustomerCardTest, ATitleThatAnotherStationDeletedAndIncludedAgainWhileItWasOpenHereIsNotOverwritten) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    open();
    alter("0100001/2").enter("80");
    tables::Table theirs = other->open(receber::table);
    // The number comes back on a newly appended row with other values, so the number alone does
    // not tell that it is a different title.
    ASSERT_TRUE(theirs.remove(*theirs.find(receber::byNumero, {"0100001/2"})));
    Row again = theirs.blank();
    again.set(receber::numero, "0100001/2").set(receber::codigo, "0000001").set(receber::emp, "00");
    theirs.append(again.set(receber::valor, 70).set(receber::pago, 70).set(receber::dt_pag, other->day()));
    cashier.enterUntil("lobs").enter().expectMessage("Confirma Alteração?                ").answer(Answer::yes);
    cashier.expectMessageWith("Registro alterado em outro terminal");

    const Row kept = stored("0100001/2");
    EXPECT_EQ(kept[receber::valor], Decimal{70});
    EXPECT_EQ(kept[receber::pago], Decimal{70});
    EXPECT_EQ(audits(), std::vector<std::string>{});
}

TEST_F(CustomerCardTest, AnAccountOfTheChartIsStoredAsItsEightDigits) {
    shop.add(data::plano::table, "codigo|descricao\n10100002|Clientes");
    open();
    // The field shows the account with dots, but digits alone are typed and stored. 99999999 is
    // missing from the chart, which holds just 10100002, so the focus stays in the field until
    // that one is entered.
    alter("0100001/2").enterUntil("vconta").enter("99999999").expectMessage("Conta não cadastrada no plano de conta");
    cashier.expectFocus("vconta").enter("10100002").enterUntil("lobs").enter();
    cashier.expectMessage("Confirma Alteração?                ").answer(Answer::yes);
    EXPECT_EQ(stored("0100001/2")[receber::conta], "10100002");
}

TEST_F(CustomerCardTest, ASettlementInPartLeavesTheRestOpenAndPrintsTheReceipt) {
    open();
    EXPECT_EQ(cashier.rows().size(), 3U);
    // Lowers 100 to 60 and pays it today. The last Enter accepts the paid amount that the card has
    // proposed from the new value.
    alter("0100001/1").enter("60").enter(station.day().toString()).expectFocus("vvpago").enter();
    cashier.enterUntil("lobs").enter().expectMessage("Confirma Alteração?                ").answer(Answer::yes);
    cashier.expectMessageWith("baixa parcial").answer(Answer::yes);
    cashier.expectMessage("Imprimir Recibo ? ").answer(Answer::yes).expectFocus("vdt_emissao");

    const Row settled = stored("0100001/1");
    EXPECT_EQ(settled[receber::valor], Decimal{60});
    EXPECT_EQ(settled[receber::pago], Decimal{60});
    EXPECT_EQ(settled[receber::dt_pag], station.day());
    // Instalments 1 to 3 are taken, so the rest of 40 becomes number 4.
    const Row remainder = stored("0100001/4");
    EXPECT_EQ(remainder[receber::valor], Decimal{40});
    EXPECT_TRUE(remainder[receber::dt_pag].empty());
    // The table keeps the type, although the card blanks it in its own copy of the remainder.
    EXPECT_EQ(remainder[receber::tipo], "C");
    EXPECT_EQ(remainder[receber::nf_fiscal], "0000123");
    EXPECT_EQ(cashier.rows().size(), 4U);
    // The settled title shows green, the remainder and the others white.
    cashier.press(Key::f7);
    const forms::Snapshot shown = cashier.screen();
    const auto grid =
        std::ranges::find(shown.controls, forms::ControlSnapshot::Kind::grid, &forms::ControlSnapshot::kind);
    ASSERT_NE(grid, shown.controls.end());
    // The settled title keeps its place at the top, and the remainder is appended as the fourth
    // row.
    EXPECT_THAT(grid->rowTones,
                testing::ElementsAre(forms::Tone::good, forms::Tone::normal, forms::Tone::normal, forms::Tone::normal));

    const Row header = shop.header("0100001");
    // The first instalment drops to 60 and a fourth of 40 is added, so the sale still adds up to
    // 300.
    EXPECT_EQ(header[notasaid::n_vezes], Decimal{4});
    EXPECT_EQ(header[notasaid::valor1], Decimal{60});
    EXPECT_EQ(header[notasaid::valor4], Decimal{40});

    const auto history = shop.rows(data::histre1::table);
    // The history has the value from before and the signed change: 60 - 100 = -40.
    ASSERT_EQ(history.size(), 1U);
    EXPECT_EQ(history[0][data::histre1::valor], Decimal{100});
    EXPECT_EQ(history[0][data::histre1::valor_alt], Decimal{-40});
    // Only the change of value is logged: the title had no earlier payment date and the new one is
    // today's, so neither of the date entries applies.
    ASSERT_EQ(audits().size(), 1U);
    // The full text would run past 100 characters, so the log holds exactly its width and the end
    // is cut off.
    EXPECT_EQ(audits()[0].size(), 100U);
    // The number is padded to ten characters, and so is the amount, which is why 100,00 stands
    // behind a run of blanks.
    EXPECT_THAT(audits()[0], testing::StartsWith(", Tit. valor alterado 0100001/1 Vl. anterior     100,00 Vl. Atual "));

    const std::string receipt = fromWindows1252(shop.files().read(station.folders().textReport()));
    EXPECT_THAT(receipt, HasSubstr("\r\nVALOR : R$       60,00\r\n"));
    EXPECT_THAT(receipt, HasSubstr("SESSENTA REAIS"));
    EXPECT_THAT(receipt, HasSubstr("\r\nREFERENTE AO DOC.:0100001/1  \r\n"));
    EXPECT_EQ(shop.shell.batches.size(), 1U);
}

TEST_F(CustomerCardTest, ARowHeldElsewhereIsRefusedAndNothingIsWritten) {
    tables::Table other = shop.terminal()->open(receber::table);
    // The lock lives as long as this object, so it must stay in scope through the whole dialogue
    // below.
    auto held = other.lock(stored("0100001/2")).value();
    open();
    alter("0100001/2").enter("60").enter(station.day().toString()).enter();
    cashier.enterUntil("lobs").enter().expectMessage("Confirma Alteração?                ").answer(Answer::yes);
    // The card goes back to the date even though nothing was saved, because finish clears the line
    // after a refusal too.
    cashier.expectMessage("Registro em uso em outro terminal").expectFocus("vdt_emissao");
    EXPECT_EQ(stored("0100001/2")[receber::valor], Decimal{100});
    EXPECT_TRUE(shop.rows(data::histre1::table).empty());
    EXPECT_TRUE(audits().empty());
}

TEST_F(CustomerCardTest, AnotherCustomersTitleIsNotLoaded) {
    open().press(Key::escape).enter();
    // The card asks about altering before it compares the customers, so the answer has to be yes
    // to reach the refusal.
    cashier.enter("0200001/1").expectMessage("Deseja Alterar?                ").answer(Answer::yes);
    cashier.expectMessage("Titulo Pertence ao cliente do codigo 0000002");
    // This is the grid's first column and not the date of the entry line, which goes by
    // vdt_emissao.
    cashier.expectFocus("Data");
    EXPECT_EQ(stored("0200001/1")[receber::codigo], "0000002");
}

TEST_F(CustomerCardTest, ANewTitleIsIncludedAndAnUnpaidOneDeleted) {
    // The date is typed this time, since a new title is refused without one.
    open().press(Key::escape).enter(station.day().toString());
    cashier.enter("AVULSO1").expectMessage("Titulo não Cadastrado Confirma Inclusão?                ");
    // Four Enters pass due date, OP, bank and cheque up to the value. The Enter after 25 leaves
    // the payment date blank, which keeps the paid amount closed and leads straight to the type.
    cashier.answer(Answer::yes).enter().enter().enter().enter().enter("25").enter().enter("D");
    cashier.enterUntil("lobs").enter("balcao").expectMessage("Confirma Inclusão?                ");
    cashier.answer(Answer::yes).expectFocus("vdt_emissao");
    EXPECT_EQ(stored("AVULSO1")[receber::valor], Decimal{25});
    EXPECT_EQ(stored("AVULSO1")[receber::codigo], "0000001");
    // An inclusion leaves a row in the history as well, not just a change of value.
    EXPECT_EQ(shop.rows(data::histre1::table).size(), 1U);
    EXPECT_EQ(cashier.rows().size(), 4U);

    cashier.enter().enter("AVULSO1").expectMessage("Deseja Alterar?                ").answer(Answer::yes);
    // F4 deletes from the due date, where the focus lands once the title is loaded.
    cashier.expectFocus("vdt_venc").press(Key::f4).expectMessage("Confirma Exclusão de Titulo?                ");
    // Enter alone takes the proposed answer, which is no, so the title must survive it and the
    // focus stays put.
    cashier.press(Key::enter).expectFocus("vdt_venc");
    EXPECT_TRUE(station.open(receber::table).contains(receber::byNumero, {"AVULSO1"})) << "Enter answers Não here";
    cashier.press(Key::f4).expectMessage("Confirma Exclusão de Titulo?                ").answer(Answer::yes);
    EXPECT_FALSE(station.open(receber::table).contains(receber::byNumero, {"AVULSO1"}));
    EXPECT_EQ(cashier.rows().size(), 3U);
    ASSERT_EQ(audits().size(), 1U);
    // The number is padded to ten characters and the amount right-aligned in ten, which accounts
    // for the blanks on either side of "Vl.".
    EXPECT_EQ(audits()[0],
              ", Tit. Excluido AVULSO1   Vl.      25,00Cl. Codigo 0000001 Operador " + station.user().code);
}

TEST(RemainderNumber, TakesTheNextInstalmentThatNoTitleBeginsWith) {
    support::Shop shop;
    shop.add(receber::table, "numero\n0100001/1\n0100001/2\n0100001/30\n0100002\\1");
    const tables::Table receivables = shop.station().open(receber::table);
    // After 1 comes 2, which is taken, and 3 is passed over because 0100001/30 begins with it, so
    // 4 is the first free one. Starting from 2 gives the same result.
    EXPECT_EQ(remainderNumber(receivables, "0100001/1"), "0100001/4");
    EXPECT_EQ(remainderNumber(receivables, "0100001/2"), "0100001/4");
    // The separator of the title is kept, be it a slash or a backslash.
    EXPECT_EQ(remainderNumber(receivables, "0100002\\1"), "0100002\\2");
    // A number without an instalment part has no next one; the card then reports that no partial
    // settlement can be made.
    EXPECT_EQ(remainderNumber(receivables, "AVULSO"), std::nullopt);
}

TEST(PaymentReceipt, IsTwoCopiesOfThirtyThreeLinesEachAfterItsLineEnd) {
    support::Shop shop;
    Row title{receber::table};
    title.set(receber::numero, "0100001/1").set(receber::pago, "1234.56"_d);
    Row customer{data::cliente::table};
    customer.set(data::cliente::nm_cli, "MARIA").set(data::cliente::codigo, "0000001").set(data::cliente::uf_cli, "ES");
    const std::string text = paymentReceipt("LOJA", Date{2026, 3, 10}, title, customer);
    // The text opens with a control character and a line end. These three characters are taken off
    // first, so that the indexes below count the lines of the copies.
    ASSERT_EQ(text.substr(0, 3), "\x0F\r\n");
    const std::vector<std::string> lines = split(text.substr(3), '\n');
    // Splitting at the line feed leaves the carriage return on the lines, which is why the
    // expected texts end in one. The second copy begins at index 33 with the same heading as index
    // 0, and the last piece is empty because nothing follows the final line feed.
    ASSERT_EQ(lines.size(), 66U);
    EXPECT_EQ(lines[0], "LOJA\r");
    EXPECT_EQ(lines[2], " R E C I B O         DATA 10/03/2026\r");
    EXPECT_EQ(lines[11], "VALOR : R$    1.234,56\r");
    EXPECT_EQ(lines[13].size(), 49U);
    EXPECT_EQ(lines[16], "REFERENTE AO DOC.:0100001/1  \r");
    EXPECT_EQ(lines[20], "      ASSINATURA\r");
    EXPECT_EQ(lines[33], "LOJA\r");
    EXPECT_EQ(lines[65], "");
    // The parts are joined without separators, and the amount has no padding here, unlike on the
    // receipt.
    EXPECT_EQ(authenticationLine("00", Date{2026, 3, 10}, "10:11:12", title),
              "00Data10/03/2026HS10:11:120100001/1R$1.234,56");
}

/// The disk dies at each write of a title settled in part, in turn: after the restart the title, its history, its
/// open rest and the sale's new instalment are there together, or none of them is.
TEST(PartialSettlementCrash, TheTitleItsRestAndTheSaleMoveTogether) {
    // Derives from the fixture to get its shop and helpers. TestBody is pure virtual in
    // GoogleTest's base class, so an empty one is needed before the struct can be created by hand.
    struct Run : CustomerCardTest {
        void TestBody() override {}

        bool crashesAt(std::size_t write) {
            // Prepared outside the lambda, so that only the work inside it runs while the disk may
            // fail.
            Row history{data::histre1::table};
            history.set(data::histre1::numero, "0100001/1").set(data::histre1::valor, 100);
            const Alteration alteration{
                .history = history, .inPart = true, .previousValue = 100, .previousInvoice = "0000123"};
            // The title is held once the disk may die, so that its own write is struck too.
            return support::crashesAtWrite(shop.files(), write, [&] {
                tables::Table titles = station.open(receber::table);
                tables::LockedRow title = titles.lock(receber::byNumero, {"0100001/1"}).value();
                // Copied before the changes, because writeAlteration is given the title both as it
                // was and as it is to be.
                const Row before = title;
                title.set(receber::valor, 60).set(receber::pago, 60).set(receber::dt_pag, station.day());
                ASSERT_TRUE(writeAlteration(station, title, before, alteration).value());
            });
        }

        void expectWholeOrNone() {
            // Has to come first: it finishes or takes back what the interruption left behind, and
            // the checks below hold only after that. No journal may remain.
            settleInterruptedAlteration(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            // The title's own value tells which of the two outcomes happened; the count of titles,
            // the history and the header must then agree with it.
            const bool settled = stored("0100001/1")[receber::valor] == 60;
            Decimal owed = 0;
            std::size_t titles = 0;
            for (const Row& title : shop.rows(receber::table)) {
                // Leaves out the other customer's title, which is no part of this sale.
                if (!title[receber::numero].starts_with("0100001")) continue;
                owed += title[receber::valor];
                ++titles;
            }
            // The same sum in both outcomes: 3 x 100 untouched, or 60 + 40 + 100 + 100 after the
            // settlement.
            EXPECT_EQ(owed, 300);
            EXPECT_EQ(titles, settled ? 4U : 3U);
            EXPECT_EQ(shop.rows(data::histre1::table).size(), settled ? 1U : 0U);
            const Row header = shop.header("0100001");
            EXPECT_EQ(header[notasaid::n_vezes], Decimal{settled ? 4 : 3});
            // Either 100 + 0 or 60 + 40, so a header that took only one of the two changes would
            // show.
            EXPECT_EQ(header[notasaid::valor1] + header[notasaid::valor4], 100);
        }
    };
    // The lower bound keeps the test from passing when hardly any write was struck.
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 3U);
}

/// The disk dies at each write of a title included on the card, in turn: after the restart the title and its row in
/// the history are there together, or neither is.
TEST(TitleInclusionCrash, TheTitleAndItsHistoryMoveTogether) {
    // Built like the run above, but for a title that does not exist beforehand, so the untouched
    // state is an empty history.
    struct Run : CustomerCardTest {
        void TestBody() override {}

        bool crashesAt(std::size_t write) {
            Row title = station.open(receber::table).blank();
            title.set(receber::numero, "AVULSO9").set(receber::valor, 40).set(receber::codigo, "0000001");
            title.set(receber::dt_emissao, station.day()).set(receber::dt_venc, station.day());
            return support::crashesAtWrite(shop.files(), write, [&] { writeInclusion(station, title); });
        }

        void expectWholeOrNone() {
            settleInterruptedAlteration(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const bool included = station.open(receber::table).contains(receber::byNumero, {"AVULSO9"});
            const std::vector<Row> history = shop.rows(data::histre1::table);
            // An assertion rather than an expectation, because the first history row is read below
            // and must exist.
            ASSERT_EQ(history.size(), included ? 1U : 0U);
            if (included) {
                // Trimmed because the stored number may carry its padding.
                EXPECT_EQ(trim(history[0][data::histre1::numero]), "AVULSO9");
                EXPECT_EQ(history[0][data::histre1::valor], 40);
            }
        }
    };
    EXPECT_GT(support::crashAtEveryWrite<Run>(), 1U);
}

}  // namespace
}  // namespace orvak::finance
