// What follows a sale, from the main screen, through every integration type and against the stand-ins.
#include "data/tables/config.h"
#include "data/tables/mensagem.h"
#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/sdexclui.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/counters/nfe_clerk.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using forms::Snapshot;
using support::Answer;
using support::Key;
using support::Mode;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Ne;

// The number under which a test's single sale is stored; `shop.header` finds it by this.
constexpr char sale[] = "0100001";
constexpr char mainScreen[] = "DRAVO";

// The parameter is the integration type, handed to the base as the sender. A test sells first:
// `leaveCounter` fills `key`, and the reprint, query, cancellation and voiding steps all compare
// against it.
class EventJourney : public support::ProgramTest, public ::testing::WithParamInterface<std::string> {
protected:
    EventJourney() : ProgramTest{{.sender = GetParam()}} { shop.config(config::gimpressao, "A"); }

    /// Dismisses every message, and answers their texts.
    std::string readMessages(Answer toQuestions = Answer::yes) {
        std::string told;
        // At the twenty-first box it throws with the texts so far, so messages that keep returning
        // fail with their wording instead of looping for ever.
        for (int count = 0; cashier.screen().kind == Snapshot::Kind::message; ++count) {
            if (count == 20) throw std::runtime_error{"The messages do not end:\n" + told};
            const Snapshot box = cashier.screen();
            told += box.message + "\n";
            // This question gets a yes even when the caller wants no for the others, as
            // `leaveCounter` does. A box without a "Sim" button is no question and gets an ok.
            const bool endsTheSend = box.message == "deseja encerrar";
            cashier.answer(!box.find("Sim") ? Answer::ok : endsTheSend ? Answer::yes : toQuestions);
        }
        return told;
    }

    // Escape is pressed only when no message is in front; messages are answered with no, so that
    // leaving a screen does not confirm anything. After five levels the final check reports where
    // it got stuck.
    void backToMainScreen() {
        for (int level = 0; level < 5 && cashier.screen().id != mainScreen; ++level) {
            if (cashier.screen().kind != Snapshot::Kind::message) cashier.press(Key::escape);
            readMessages(Answer::no);
        }
        cashier.expectScreen(mainScreen);
    }

    /// Three of product 1001, in one bill.
    void sellWithNfe() {
        logIn().click("MENUNFE");
        clerk.beginSale();
        clerk.ringUp("1001", "3");
        clerk.closeItems();
        clerk.saveNoteData();
        clerk.pay("U").expectMessage("Confirma Gerar NF-e?").answer(Answer::yes);
        leaveCounter();
    }

    /// The same, in cash.
    void sellWithNfce() {
        logIn().enter().expectMessage("Nova NFC-e").answer(Answer::yes).enter().enter("0100001");
        cashier.enter("1001").enter("3").press(Key::escape).enter().enter().expectScreen("dnfce").enter().enter();
        cashier.expectFocus("vezes").enter("1").enter().enter().enter("D").enter().expectScreen("troco").enter();
        leaveCounter();
    }

    // Both ways of selling end here. The key is taken from the sale's header, where it stands even
    // if the authority rejected the note, and 1000 - 3 leaves a stock of 997.
    void leaveCounter() {
        readMessages(Answer::no);
        backToMainScreen();
        key = shop.header(sale)[notasaid::chavenf];
        ASSERT_EQ(shop.stockOf("1001"), 997);
    }

    // Starts from the main screen whatever the step before left open, so callers need not close
    // anything first.
    support::Operator& openEvents(const std::string& button, const std::string& action) {
        backToMainScreen();
        return cashier.click("Operações Fiscal").click(button).click(action);
    }

    /// What the stand-ins were asked while `work` ran.
    template <typename Work>
    std::string trafficOf(Work work) {
        // The ledger keeps growing, so the count taken before `work` marks where its own requests
        // begin: with 12 before and 15 after, the last three are joined. The result is in
        // capitals, and callers must search for capitals.
        const std::size_t before = peers.ledger().requests().size();
        work();
        const std::vector<std::string> all = peers.ledger().requests();
        return upper(join(std::span{all}.subspan(before), "\n"));
    }

    // Needs the sale still in `notasaid`, so it has to come before `cancel`.
    void reprintAndQuery(const std::string& button, const std::string& kind) {
        const std::string printing = trafficOf([&] {
            openEvents(button, "Imprimir " + kind).press(Key::f2).enter().expectFocus("mnotafiscal").enter();
            EXPECT_THAT(lower(readMessages()), ::testing::Not(HasSubstr("encontrad")));
        });
        EXPECT_THAT(printing, HasSubstr("DANF"));

        // Blanks the protocol that the sale stored; otherwise the comparison below would hold even
        // if the query brought nothing back.
        shop.set(notasaid::table, notasaid::nprot, "");
        openEvents(button, "Consulta " + kind).enter("1");
        readMessages();
        EXPECT_EQ(shop.header(sale)[notasaid::nprot], peers.authority().protocolOf(key));
    }

    // Afterwards the sale has left `notasaid`, `saida` and `receber`, and its note and line stand
    // in `ntexclui` and `sdexclui` marked "CAN", so `shop.header(sale)` is of no more use. The
    // stock returns from 997 to 1000.
    void cancel(const std::string& button, const std::string& kind) {
        openEvents(button, "Cancelar " + kind).enter("1").expectValue("chave", key);
        cashier.enter("Cliente desistiu da compra").click("Confirmar Cancelamento");
        cashier.expectMessage("Confirmar cancelamento?").answer(Answer::yes);
        readMessages();
        cashier.expectScreen(mainScreen);

        EXPECT_TRUE(peers.authority().isCancelled(key));
        EXPECT_EQ(shop.stockOf("1001"), 1000);
        EXPECT_THAT(shop.rows(notasaid::table), IsEmpty());
        EXPECT_THAT(shop.rows(saida::table), IsEmpty());
        EXPECT_THAT(shop.rows(receber::table), IsEmpty());
        EXPECT_THAT(shop.column(ntexclui::table, ntexclui::chavenf), ElementsAre(key));
        EXPECT_THAT(shop.column(ntexclui::table, ntexclui::cancelada), ElementsAre("CAN"));
        EXPECT_THAT(shop.column(sdexclui::table, sdexclui::cancelada), ElementsAre("CAN"));
        EXPECT_THAT(shop.column(sdexclui::table, sdexclui::dt_alt), ElementsAre(station.day()));
        EXPECT_THAT(shop.column(mensagem::table, mensagem::data), ElementsAre(station.day())) << "one for each item";
    }

    /// Number 1 is the cancelled note's, and 2 was skipped.
    void voidTheSkippedNumber(const std::string& button, const std::string& kind, const tables::TableDef& counter) {
        // The query must still find number 1, although its rows have moved to the tables of
        // excluded notes.
        openEvents(button, "Consulta " + kind).enter("1");
        EXPECT_THAT(lower(readMessages()), ::testing::Not(HasSubstr("encontrad")));

        // Moves the counter from 1 to 2 without a sale, which leaves 2 as a number that no note
        // carries. Both counter tables are set through the column of `notaf`, so they must share
        // that field.
        shop.set(counter, notaf::nfiscal, 2);
        // First and last number of the range. 1 to 1 is refused because a note used it, even a
        // cancelled one; 2 to 2 goes through.
        openEvents(button, "Inutilizar " + kind).enter("1").enter("1");
        cashier.expectMessage("Numeração de nota não pode ser inutilizado.");
        openEvents(button, "Inutilizar " + kind).enter("2").enter("2");
        cashier.expectMessage("Confirmar inutililzação?").answer(Answer::yes);
        readMessages();
        cashier.expectScreen(mainScreen);
        EXPECT_TRUE(peers.authority().isVoided(peers::AccessKey{key}.book(), 2));
        EXPECT_FALSE(peers.authority().isVoided(peers::AccessKey{key}.book(), 1));
    }

    /// From the sale to the voiding of the number after it.
    void workAnNfce() {
        // The order matters: the reprint and query need the live sale, and the voiding relies on
        // number 1 being cancelled already.
        sellWithNfce();
        openEvents("Eventos NFC-e", "Status Servicos");
        // Cut before the accented letters, so the match does not depend on how `lower` treats
        // them.
        EXPECT_THAT(lower(readMessages()), HasSubstr("em opera"));
        reprintAndQuery("Eventos NFC-e", "NFC-e");
        cancel("Eventos NFC-e", "NFC-e");
        voidTheSkippedNumber("Eventos NFC-e", "NFC-e", notanfce::table);
    }

    support::ShopPeers peers{shop};
    support::NfeClerk clerk{cashier};
    std::string key;
};

TEST_P(EventJourney, AnNfceIsReprintedQueriedAndCancelledAndASkippedNumberVoided) {
    workAnNfce();
}

TEST_P(EventJourney, AnNfeAlsoGetsTwoCorrectionLetters) {
    sellWithNfe();
    reprintAndQuery("Eventos NF-e", "NF-e");
    // Each letter goes out under its own sequence number, and the count of 2 shows that the second
    // did not replace the first. The cancellation that follows must still work on a note with
    // letters.
    for (const std::string sequence : {"1", "2"}) {
        openEvents("Eventos NF-e", "Carta de Correcao").enter(sequence).enter("1").expectValue("chave", key);
        cashier.type("Onde se lê 3 volumes, leia-se " + sequence).click("Gerar Carta");
        readMessages();
        cashier.expectScreen("nfeEVENTO");
    }
    EXPECT_EQ(peers.authority().letterCount(key), 2U);
    cancel("Eventos NF-e", "NF-e");
    voidTheSkippedNumber("Eventos NF-e", "NF-e", notaf::table);
}

TEST_P(EventJourney, ARejectedNfeIsCorrectedAndAuthorised) {
    peers.setMode(Mode::reject);
    sellWithNfe();
    // Makes sure that the rejection took hold; with a protocol already stored, the correction
    // would have nothing to prove.
    ASSERT_EQ(shop.header(sale)[notasaid::nprot], "");
    peers.setMode(Mode::normal);

    const std::string entry = "Operações Fiscais > Acertar Itens da nota e imprimir";
    cashier.menu(entry).enter("1").expectScreen("itens").enter().enter("5101").click("Finalizar");
    cashier.expectFocus("Emitir NFE").enter();
    readMessages();

    const std::string protocol = peers.authority().protocolOf(key);
    EXPECT_EQ(protocol.size(), 15U);
    EXPECT_EQ(shop.header(sale)[notasaid::nprot], protocol);
    // Exactly one file carries this key, and it holds both the new CFOP and the protocol, so what
    // is archived is the corrected note as authorised.
    const auto archived = shop.files().list(station.monthFolders().novodiretorio / (key + "*.xml"));
    ASSERT_THAT(archived, ::testing::SizeIs(1));
    EXPECT_THAT(shop.files().read(archived[0]), ::testing::AllOf(HasSubstr("<CFOP>5101<"), HasSubstr(protocol)));
    // The same menu entry that corrected the note must now turn it away, since it has its
    // protocol.
    cashier.expectScreen(mainScreen).menu(entry).enter("1").expectMessage("NF-e Homologada, Nao pode ser Editada");
}

TEST_P(EventJourney, TheItemListLeftOpenOverTheCorrectionClosesWithItOnceTheNoteIsAuthorised) {
    peers.setMode(Mode::reject);
    sellWithNfe();
    peers.setMode(Mode::normal);

    // The list is left open, half a CFOP typed in it, while the note is sent from the screen beneath.
    cashier.menu("Operações Fiscais > Acertar Itens da nota e imprimir").enter("1").expectScreen("itens");
    cashier.enter().type("61");
    // Goes to the screen beneath without closing the list, so the unfinished "61" is still in its
    // field when the note is sent.
    cashier.focusWindow("itensnf").expectFocus("Emitir NFE").enter();
    readMessages();
    ASSERT_EQ(shop.header(sale)[notasaid::nprot].size(), 15U);
    cashier.expectScreen(mainScreen);
    // `focusWindow` throws when there is no such window, which shows that the list closed along
    // with its parent. The half-typed CFOP must not have reached any line either.
    EXPECT_THROW(cashier.focusWindow("itens"), std::runtime_error);
    EXPECT_THAT(shop.column(saida::table, saida::codfisc), Each(Ne("61")));
}

/// UniNFe's SAT conversion issues the NFC-e, and UniNFe queries, cancels and voids it. There is no NF-e that way.
class SatEventJourney : public EventJourney {};

TEST_P(SatEventJourney, AnNfceIsReprintedQueriedAndCancelledAndASkippedNumberVoided) {
    workAnNfce();
}

// A separate suite, because a value added to `EventJourney` would run all of its tests, those for
// the NF-e included.
INSTANTIATE_TEST_SUITE_P(Types, SatEventJourney, ::testing::Values("S"), [](const auto& type) { return type.param; });

class PrintJourney : public support::ProgramTest {
protected:
    // The file is in Windows-1252; it is converted so that it can be compared with the UTF-8
    // literals of this source.
    std::string printed() { return fromWindows1252(shop.files().read(station.folders().company / "TESTE.txt")); }

    support::NfeClerk clerk{cashier};
};

TEST_F(PrintJourney, TheNfeCounterPrintsAnOrderOnTheRollAndThenItsBooklet) {
    switchTo("[0008]", "S");
    shop.profile(124);
    logIn().menu("Gerencial > Faturamento");
    clerk.beginSale();
    clerk.ringUp("1001", "3");
    // The 10 entered here comes off the sale: 3 at 10,00 make 30,00, and the booklet shows the
    // remaining 20,00.
    cashier.press(Key::escape).enter("10").answer(Answer::no);
    clerk.pay("U").expectMessage("Confirma Imprimir Orçamento?").answer(Answer::yes);
    cashier.expectScreen("menurel").click("Bobina 8MM").expectScreen("mensagem").enter("Entregar amanhã");
    cashier.expectScreen("preview").expectText("PEDIDO Nº 0100001").expectText("Entregar amanhã").press(Key::escape);
    cashier.expectMessage("Imprimir Carnê").answer(Answer::yes);

    // The doubled backslash is a single one in the text: sale number, backslash, instalment 1.
    EXPECT_THAT(printed(), AllOf(HasSubstr("ANA PAULA RIBEIRO"), HasSubstr("0100001\\1"), HasSubstr("20,00")));
    EXPECT_EQ(shop.shell.batches.size(), 1U);
    // The message typed once on the way to the preview is kept both in the sale's header and in
    // its receivable. The empty `nf_fiscal` shows that the order was not given a fiscal number.
    EXPECT_EQ(shop.header(sale)[notasaid::mensagem], "Entregar amanhã");
    EXPECT_THAT(shop.column(receber::table, receber::obsc), ElementsAre("Entregar amanhã"));
    EXPECT_EQ(shop.header(sale)[notasaid::nf_fiscal], "");
}

// The last argument names each run after its letter, so a failure shows the integration type; the
// names must be distinct.
INSTANTIATE_TEST_SUITE_P(Types, EventJourney, ::testing::Values("A", "U", "T", "N"),
                         [](const auto& type) { return type.param; });

}  // namespace
}  // namespace orvak
