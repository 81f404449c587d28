/*
 * Drives the sending of notes, events, mails and slips against a scripted monitor and checks what
 * reaches it and what stays behind in the shop. A test makes a sale, which sets `key` and `nota`,
 * scripts answers by command word, runs the sender or an `acbr` function, then looks at the
 * outcome, the stored protocol, the commands in their order and what the clerk was told. Sale,
 * scripts, commands and messages live in one fixture and pile up within a test, so indexes into
 * `monitor.commands` count from the test's start. Scripts run when the command arrives, so they
 * can change files or take locks in the middle of a send.
 */
#include "common/day/day_guards.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "fiscal/senders/acbr/notes.h"
#include "fiscal/senders/acbr/printer.h"
#include "fiscal/senders/acbr/services.h"
#include "support/senders/sender_test.h"

namespace orvak::senders {
namespace {

using namespace data;
using support::someProtocol;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Sets up a shop whose send is authorised and whose note PDF gets made, so a test scripts just the
// answer it wants to differ. The helpers that use `key` speak of the latest sale, so they have to
// be called after `sell` or `sellAuthorised`.
class MonitorRoad : public support::SenderTest {
protected:
    MonitorRoad() : SenderTest{"A"} {
        shop.set(filial::table, filial::email, "loja@exemplo.br");
        // The two batch counters start apart, so the number in a send command tells which table it
        // came from: 41 for an NFC-e, 7 for an NF-e.
        shop.set(notanfce::table, notanfce::loteenv, 41);
        shop.set(notaf::table, notaf::loteenv, 7);
        // A function and not a fixed text: no note is sold yet, and the reply has to carry the key
        // of whatever note is current when the command arrives.
        monitor.script["NFE.ENVIARNFE"] = [this] { return authorising(); };
        makesPdf("NFe.ImprimirDANFEPDF", [this] { return key + "-nfe.pdf"; });
    }

    // Takes the file name as a function because it is asked for only when the monitor gets the
    // command, after the sale has set the key. The PDF is put in place before the OK goes back, so
    // the road finds it as soon as it looks.
    void makesPdf(const std::string& word, const std::function<std::string()>& name) {
        monitor.script[word] = [this, name] {
            shop.root.put(monitor.folder / "PDF" / name(), support::somePdf);
            return "OK\r\n";
        };
    }
    /// The authorisation of the note sold last.
    std::string authorising() const {
        // The heading, the key line, the status and the protocol stand together in one section, so
        // the reply settles the note by its own key. Tests take out or alter one of these to see
        // the authorisation refused.
        return format("OK: Lote\r\n[RETORNO]\r\nChNFe={}\r\nCStat=100\r\nXMotivo=Autorizado\r\nNProt={}\r\n", key,
                      someProtocol);
    }
    /// A batch reply in which another note is authorised and the note sold last has that status, with no protocol.
    std::string deniedInBatch(const std::string& status) const {
        // The other note comes first and is authorised with a whole protocol. A reader that took
        // the first `CStat` or the first `NProt` of the reply would find 100 and a protocol, and
        // pass a denied note for an authorised one.
        return format(
            "OK: Lote\r\n[RETORNO]\r\nVersao=4.00\r\n[NFE1]\r\nChNFe={}\r\nCStat=100\r\nNProt={}\r\n[NFE2]\r\n"
            "ChNFe={}\r\nCStat={}\r\nXMotivo=Uso Denegado\r\nNProt=\r\n",
            std::string(44, '9'), someProtocol, key, status);
    }
    // The copy that is signed, validated and sent. Its presence is also what makes
    // `wasAuthorisedEarlier` ask the monitor, so tests put it there to stand for an earlier try.
    std::string sendCopy() const { return "C:\\ORVAK-E\\ACBRENVIO\\" + key + "-nfe.xml"; }
    // The month in the path has to agree with the station's day, 10 March 2026, as the correction
    // letter's `dhEvento` shows. The name may begin with a subfolder, such as "Cancelamento\"
    // before the event's number, key and sequence.
    os::Path filedEvent(const std::string& name) const {
        return monitor.folder / "Arqs\\11222333000181\\NFe\\202603\\Evento" / (name + "-procEventoNFe.XML");
    }
};

// The whole road of an NFC-e with nothing going wrong: one batch number used, nothing told and the
// status line left empty.
TEST_F(MonitorRoad, AnNfceIsSignedSentPrintedArchivedAndMailed) {
    sell(Model::nfce);
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);

    const os::Path xml = archived(key + "-nfe.xml");
    // The full list is compared, so an extra command or another order fails. Signing, validating
    // and sending name the send copy, while printing and mailing name the archived file, which
    // therefore has to be archived before the first print.
    EXPECT_EQ(monitor.commands,
              (Texts{format("NFE.ASSINARNFE(\"{}\")", sendCopy()), format("NFE.VALIDARNFE(\"{}\")", sendCopy()),
                     format("NFE.ENVIARNFE(\"{}\",41)", sendCopy()), format("NFE.IMPRIMIRDANFE(\"{}\")", xml),
                     format("NFe.ImprimirDANFEPDF(\"{}\")", xml),
                     format("NFE.ENVIAREMAIL(\"cliente@exemplo.br\",\"{}\",\"1\")", xml),
                     format("NFE.ENVIAREMAIL(\"loja@exemplo.br\",\"{}\",\"1\")", xml)}));
    EXPECT_EQ(protocol(), someProtocol);
    EXPECT_THAT(shop.files().read(xml), HasSubstr(key));
    EXPECT_THAT(shop.shell.documents, ElementsAre(archived(key + "-nfe.pdf")));
    // The send carried 41 and the counter now stands at 42, so the next batch gets a number of its
    // own.
    EXPECT_THAT(shop.column(notanfce::table, notanfce::loteenv), ElementsAre(42));
    EXPECT_THAT(clerk.told, IsEmpty());
    EXPECT_EQ(clerk.statusLine, "");
}

// Escape is down from before the issue starts, yet the authorised note keeps its outcome, its
// protocol and its send copy. The third command is the send, after signing and validating, and its
// 7 comes from the NF-e counter.
TEST_F(MonitorRoad, EscAfterTheAuthorisationLosesNothing) {
    sell(Model::nfe);
    clerk.holdsEscape = true;
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(protocol(), someProtocol);
    EXPECT_TRUE(has(sendCopy()));
    EXPECT_THAT(monitor.commands[2], testing::EndsWith(",7)"));
}

// Calls `acbr::send` directly with a finished XML. The list holds a single mail command, and the
// last command goes to the customer, so the shop's own address gets none, unlike in the full issue
// of an NFC-e.
TEST_F(MonitorRoad, AComplementaryNoteIsMailedToTheCustomerAlone) {
    sell(Model::nfe);
    Job sending = job();
    Note complement = note();
    EXPECT_EQ(acbr::send(sending, complement, {.xml = "<NFe/>", .complementary = true}), Outcome::done);
    EXPECT_THAT(monitor.words(), ElementsAre("NFE.ASSINARNFE", "NFE.VALIDARNFE", "NFE.ENVIARNFE",
                                             "NFe.ImprimirDANFEPDF", "NFE.ENVIAREMAIL"));
    EXPECT_THAT(monitor.commands.back(), HasSubstr("cliente@"));
}

TEST_F(MonitorRoad, NoFailureOfTheSendPassesForSuccess) {
    struct Case {
        std::string reply;
        Outcome outcome;
        std::string message;
    };
    // One sale serves all the cases: none of them may leave a protocol behind, which the last
    // check of each round confirms, so the same note can be issued again.
    sell(Model::nfce);
    // The expected message is a piece of what is told; the form feed in "CStat=539\fXMotivo=Dup"
    // is the one `display` puts after each line. A bare "OK: Lote recebido" has no status, so it
    // counts as broken off, not as success. "NProt=1322" is too short to be a protocol, and a key
    // cut to 43 digits names no note, so neither gives the note its protocol although the status
    // is 100.
    for (const auto& [reply, outcome, message] : std::vector<Case>{
             {"ERRO: TOKEN ausente\r\n", Outcome::failed, "ERRO: TOKEN ausente"},
             {"OK\r\n[RETORNO]\r\nCStat=539\r\nXMotivo=Duplicidade\r\n", Outcome::rejected, "CStat=539\fXMotivo=Dup"},
             {"OK: Lote recebido\r\n", Outcome::failed, "veio incompleta"},
             {"", Outcome::abandoned, "Operacao Cancelada pelo operador"},
             {"OK\r\n[RETORNO]\r\nCStat=100\r\nNProt=1322", Outcome::failed, "ficou sem protocolo"},
             // An authorisation belongs to the note whose key it gives, and to no other.
             {replaceAll(authorising(), "ChNFe=" + key + "\r\n", ""), Outcome::failed, "ficou sem protocolo"},
             {replaceAll(authorising(), key, left(key, 43)), Outcome::failed, "ficou sem protocolo"},
             // In a batch, the note's own section says what became of it, denied beside another's authorisation.
             {deniedInBatch("302"), Outcome::rejected, "CStat=302"},
             {deniedInBatch("110"), Outcome::rejected, "CStat=110"}}) {
        // Emptied in each round, so that `ElementsAre` with one matcher demands exactly one
        // message per case.
        clerk.told.clear();
        monitor.answer("NFE.ENVIARNFE", reply);
        EXPECT_EQ(sender().issue(nota).outcome, outcome) << reply;
        EXPECT_THAT(clerk.told, ElementsAre(HasSubstr(message)));
        EXPECT_EQ(protocol(), "");
    }
}

// The monitor may take the focus while it works: the program's window comes back before each outcome is told, of a
// send as of a resend.
TEST_F(MonitorRoad, TheOutcomeIsToldOverTheProgramsWindow) {
    // Held by reference and taken before anything is told: the counts are added as messages come,
    // and a copy made here would stay empty.
    const std::vector<std::ptrdiff_t>& fronts = countFrontsAtEachMessage();
    sell(Model::nfe);
    monitor.answer("NFE.ENVIARNFE", "ERRO: TOKEN ausente\r\n");
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::failed);
    monitor.answer("NFE.ENVIARNFE", "ERRO: TOKEN ausente\r\n");
    EXPECT_EQ(sender().resend(nota, false), Outcome::failed);
    EXPECT_THAT(clerk.told, ElementsAre(HasSubstr("TOKEN"), HasSubstr("TOKEN")));
    // The window had come to the front once by the first message and twice by the second, so the
    // resend brings it back by itself and doesn't rest on what the send did.
    EXPECT_THAT(fronts, ElementsAre(1, 2));
}

TEST_F(MonitorRoad, ARepetitionToldInTheNotesOwnSectionOfABatchIsQueried) {
    sell(Model::nfce);
    // The first status after "[RETORNO]" is the batch's 104; the repetition, 204, stands in the
    // note's own section. `NProt` is empty there, so the protocol checked below can come only from
    // the query's answer.
    const std::string repeated = format(
        "OK: Lote\r\n[RETORNO]\r\nCStat=104\r\nXMotivo=Lote processado\r\n[NFE1]\r\nChNFe={}\r\nCStat=204\r\n"
        "XMotivo=Duplicidade de NF-e\r\nNProt=\r\n",
        key);
    monitor.answer("NFE.ENVIARNFE", repeated);
    monitor.answer("NFE.CONSULTARNFE", authorising());
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(protocol(), someProtocol);
}

/// The service status shows the authority's reason, or, without one, the whole reply, line by line.
TEST_F(MonitorRoad, TheServiceStatusShowsItsReasonOrTheWholeReply) {
    // With 107 the `XMotivo` line alone is shown. The second reply has no reason, so its three
    // lines are shown, trimmed and each closed by a form feed: "OK: " becomes "OK:\f".
    for (const auto& [reply, outcome, shown] : std::vector<std::tuple<std::string, Outcome, std::string>>{
             {"OK: \r\nCStat=107\r\nXMotivo=Servico em Operacao\r\n", Outcome::done, "XMotivo=Servico em Operacao\f"},
             {"OK: \r\nCStat=108\r\nVersao=4.00\r\n", Outcome::failed, "OK:\fCStat=108\fVersao=4.00\f"}}) {
        clerk.told.clear();
        monitor.answer("NFe.StatusServico", reply);
        EXPECT_EQ(sender().serviceStatus(), outcome) << reply;
        EXPECT_THAT(clerk.told, ElementsAre(shown));
    }
}

/// The text in UTF-16, little-endian, with or without the mark that says so.
std::string utf16(const std::string& text, bool marked) {
    std::string bytes = marked ? "\xFF\xFE" : "";
    // The braces build a string of two characters, the letter and a zero byte, low byte first.
    // Parentheses would mean a count of zero bytes instead. Widening byte by byte is right for
    // ASCII text, which the replies encoded here must therefore be.
    for (const char letter : text) bytes += std::string{letter, '\0'};
    return bytes;
}

TEST_F(MonitorRoad, AReplyInUtf16IsReadAndOneThatCannotBeReadLeavesTheNoteToBeQueried) {
    sell(Model::nfce);
    monitor.encode = [](const std::string& text) { return utf16(text, true); };
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(protocol(), someProtocol);

    // A second sale, because the first note already has its protocol, and the check at the end
    // needs a header without one.
    sell(Model::nfce);
    clerk.told.clear();
    // Only a reply that holds "NProt" is written as UTF-16 without its mark. The answers to
    // signing and validating stay readable, so the road gets as far as the send, and it is the
    // authorisation itself that can't be read.
    monitor.encode = [](const std::string& text) {
        return contains(text, "NProt") ? utf16(text, false) : toWindows1252(text);
    };
    // The outcome is failed and not rejected: the note may stand authorised, so the clerk is told
    // that it was issued but has no protocol.
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::failed);
    EXPECT_THAT(clerk.told, ElementsAre(HasSubstr("A NFC-e foi emitida, mas ficou sem protocolo")));
    EXPECT_EQ(protocol(), "");
}

TEST_F(MonitorRoad, AStatusIsAWholeNumberAndAReplyIsANotesOnlyByItsKeyLine) {
    sell(Model::nfce);
    // The protocol is whole and the status begins with 100, so just the comparison of the whole
    // number keeps 1000 from passing for an authorisation.
    monitor.answer("NFE.ENVIARNFE", "OK: Lote\r\nCStat=1000\r\nXMotivo=Outro\r\nNProt=" + someProtocol + "\r\n");
    EXPECT_NE(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(protocol(), "");

    const std::string otherKey(key.size(), '9');
    // The sold note's key appears only inside the reason, while the key line gives another note. A
    // search for the key anywhere in the reply would store the other note's protocol here.
    monitor.script["NFE.ENVIARNFE"] = [&] {
        return format("OK: Lote\r\n[RETORNO]\r\nChNFe={}\r\nCStat=100\r\nXMotivo=Autorizado {}\r\nNProt={}\r\n",
                      otherKey, key, someProtocol);
    };
    clerk.holdsEscape = true;
    EXPECT_NE(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(protocol(), "");
}

TEST_F(MonitorRoad, AProtocolWaitsForAHeaderThatAnotherTerminalHolds) {
    sell(Model::nfce);
    std::optional<tables::LockedRow> held;
    // The header is locked while the monitor answers the send. The checks before it find the row
    // free, and it is the writing of the protocol that meets the lock.
    monitor.script["NFE.ENVIARNFE"] = [&] {
        held = shop.hold(notasaid::table, notasaid::byNota, nota);
        return authorising();
    };
    // The first message frees the row, and the clerk's prepared answer is yes, so the protocol is
    // written after all. Giving up at the lock would leave an authorised note without its
    // protocol.
    clerk.onMessage = [&] { held.reset(); };
    clerk.answers = {true};
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(protocol(), someProtocol);
}

TEST_F(MonitorRoad, NothingIsSentAfterACheckOrTheBuilderRefuses) {
    // `monitor.commands` is not emptied between refusals, so a command sent by an earlier case
    // would fail the later ones too. Just the first message is compared, which also shows which
    // check speaks first.
    const auto expectRefusal = [&](bool closes, const std::string& message) {
        clerk.told.clear();
        const IssueResult result = sender().issue(nota);
        EXPECT_EQ(result.outcome, Outcome::notSent);
        EXPECT_EQ(result.closesCounter, closes) << message;
        EXPECT_THAT(clerk.told.at(0), HasSubstr(message));
        EXPECT_THAT(monitor.commands, IsEmpty());
    };
    // An earlier note's file lies in the company folder. If a refusal did not stop the road, there
    // would be an old note at hand to send in place of the new one.
    shop.root.put(station.folders().company / "NOTADOS.TXT", "<NFe>earlier</NFe>");
    sell(Model::nfe);
    setHeader(notasaid::data, station.day() - 1);
    expectRefusal(false, "data de emissao");
    // The same wrong tax code closes the counter for an NFC-e and leaves it open for an NF-e.
    for (const Model kind : {Model::nfe, Model::nfce}) {
        sell(kind);
        shop.set(saida::table, saida::byNota, nota, saida::st, "060");
        expectRefusal(kind == Model::nfce, "CSOSN Invalido NO Item->    1 Codigo do Produto->1001");
    }
    sell(Model::nfe);
    // Seven digits, one short of the eight that an NCM has.
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::classi, "1234567");
    expectRefusal(true, "NCM DO PRODUTO ->1001           INVALIDO");
    // The product's short NCM from the step before is still in place, yet the first message is
    // about the postal code: the customer is checked before the items.
    shop.set(cliente::table, cliente::byCodigo, "0100001", cliente::cep_cli, "");
    expectRefusal(true, "Cep do Cliente invalido");
}

TEST_F(MonitorRoad, ANoteWhoseReplyWasLostGetsItsProtocolWithoutAFiledCopy) {
    sell(Model::nfce);
    // Without a send copy there was no earlier try to ask about, so the answer is no and the
    // monitor gets no command.
    EXPECT_FALSE(sender().wasAuthorisedEarlier(nota));
    EXPECT_THAT(monitor.commands, IsEmpty());

    shop.root.put(sendCopy());
    monitor.answer("NFE.CONSULTARNFE", "OK\r\nCStat=217\r\n");
    EXPECT_FALSE(sender().wasAuthorisedEarlier(nota));
    // The status is 100 and the protocol is whole, but the key line is empty. The reply names no
    // note, so it proves nothing of this one and its protocol is not taken.
    monitor.answer("NFE.CONSULTARNFE", replaceAll(authorising(), "ChNFe=" + key, "ChNFe="));
    EXPECT_FALSE(sender().wasAuthorisedEarlier(nota));
    EXPECT_EQ(protocol(), "");
    clerk.told.clear();
    monitor.script["NFE.CONSULTARNFE"] = [this] { return authorising(); };
    // With the key line in place the protocol is stored, and the note counts as authorised even
    // though its file can't be found, which is told as a second message.
    EXPECT_TRUE(sender().wasAuthorisedEarlier(nota));
    EXPECT_EQ(protocol(), someProtocol);
    EXPECT_THAT(clerk.told, ElementsAre("NFC-e ja se encontra na base de dados do SEFAZ", "Arquivo não encontrado"));
}

// The counter asks after an earlier try before it issues the note: a monitor's folder that is one of ours is told once
// for the two, naming the folder as typed, and nothing is written there.
TEST_F(MonitorRoad, AFolderOfOursIsToldOnceForTheQuestionAndTheIssueOfOneNote) {
    sell(Model::nfce);
    shop.config(data::config::monitor, "C:\\ORVAK-e\\DADOS\\.");
    // In the first round there is no send copy, so the question has nothing to ask and the issue
    // tells of the folder. In the second the question tells of it and the issue keeps quiet. Both
    // rounds end with one message.
    for (const bool triedBefore : {false, true}) {
        SCOPED_TRACE(triedBefore);
        if (triedBefore) shop.root.put(sendCopy());
        clerk.told.clear();
        // One sender is used for both calls because it remembers that the folder was told; a new
        // one for the issue would tell it a second time.
        senders::Sender forTheSale = sender();
        EXPECT_FALSE(forTheSale.wasAuthorisedEarlier(nota));
        EXPECT_NE(forTheSale.issue(nota).outcome, Outcome::done);
        EXPECT_THAT(clerk.told,
                    ElementsAre("Pasta do monitor (config.monitor): a pasta C:\\ORVAK-e\\DADOS\\. é a deste "
                                "sistema ou guarda os seus dados e configurações, e não será usada. "
                                "Informe outra pasta."));
        EXPECT_THAT(monitor.commands, IsEmpty());
        // Asked again, it is told again.
        EXPECT_FALSE(forTheSale.wasAuthorisedEarlier(nota));
        // The second round holds two messages now, since the repeated question tells again. The
        // first still holds one, as without a send copy the question doesn't get as far as the
        // folder.
        EXPECT_EQ(clerk.told.size(), triedBefore ? 2U : 1U);
    }
}

TEST_F(MonitorRoad, AQueriedNfeIsArchivedFromTheMonitorsCopyAndPrinted) {
    sell(Model::nfe);
    // The query's reply below has no `NProt` line, so the protocol that ends up in the header is
    // the one in this copy.
    shop.root.put(station.monthFolders().outrocaminho / (key + "-nfe.xml"), support::authorisedXml());
    monitor.answer("NFE.CONSULTARNFE", format("OK\r\nChNFe={}\r\nCStat=100\r\nXMotivo=Autorizado\r\n", key));
    EXPECT_EQ(sender().query(header()), Standing::authorised);
    EXPECT_EQ(protocol(), someProtocol);
    EXPECT_TRUE(has(archived(key + "-nfe.xml")));
    EXPECT_THAT(shop.shell.documents, ElementsAre(archived(key + "-nfe.pdf")));

    Job logged = job();
    acbr::queryLoggedNfe(logged, note());
    EXPECT_THAT(monitor.commands.back(), HasSubstr("c:\\ACBrNFeMonitor\\logs\\"));
    EXPECT_THAT(clerk.told, ElementsAre("XMotivo=Autorizado"));
}

TEST_F(MonitorRoad, ACorrectedNfeIsResentAndKeepsItsProtocol) {
    sell(Model::nfe);
    const os::Path folder = station.config()[config::enviorp];
    // The receipt of batch 7 names the processing answer through its `nRec`: 1 leads to
    // "1-pro-rec.xml", an old refusal with status 225.
    shop.root.put(folder / "7-rec.xml", "<r><nRec>1</nRec></r>");
    shop.root.put(folder / "1-pro-rec.xml", support::batchXml(225, "Antiga"));
    monitor.script["NFE.ENVIARNFE"] = [&] {
        // The old receipt has to be gone before the send. If it stayed, the road could follow it
        // to the old 225 instead of waiting for the new receipt, whose 2 leads to the
        // authorisation.
        EXPECT_FALSE(has(folder / "7-rec.xml"));
        shop.root.put(folder / "7-rec.xml", "<r><nRec>2</nRec></r>");
        shop.root.put(folder / "2-pro-rec.xml", support::batchXml(100, "Autorizado", someProtocol));
        return "OK\r\n";
    };
    EXPECT_EQ(sender().resend(nota, true), Outcome::done);
    EXPECT_EQ(protocol(), someProtocol);
    EXPECT_THAT(clerk.told, ElementsAre("Autorizado"));
}

TEST_F(MonitorRoad, AResentNoteTakesOnlyTheProtocolOfAReplyThatNamesIt) {
    sell(Model::nfe);
    const os::Path folder = station.config()[config::enviorp];
    const std::string stranger = "132260000000999";
    // Without a key line the reply's protocol is passed over and the one from the processing
    // answer is stored. With the note's key line the reply's own protocol is taken.
    for (const auto& [keyLine, taken] :
         std::vector<std::pair<std::string, std::string>>{{"", someProtocol}, {"ChNFe=" + key + "\r\n", stranger}}) {
        shop.set(notasaid::table, notasaid::nprot, "");
        // The counter moves on with the sends, so it is read anew in each round: the receipt has
        // to bear the number of the batch about to go out.
        const std::int64_t batch = shop.column(notaf::table, notaf::loteenv).front().toInt64();
        monitor.script["NFE.ENVIARNFE"] = [&] {
            shop.root.put(folder / format("{}-rec.xml", batch), "<r><nRec>2</nRec></r>");
            shop.root.put(folder / "2-pro-rec.xml", support::batchXml(100, "Autorizado", someProtocol));
            return "OK\r\n[RETORNO]\r\nCStat=100\r\n" + keyLine + "NProt=" + stranger + "\r\n";
        };
        // The processing answer decides; a reply that does not name the note gives it nothing.
        EXPECT_EQ(sender().resend(nota, true), Outcome::done) << keyLine;
        EXPECT_EQ(protocol(), taken) << keyLine;
    }
}

TEST_F(MonitorRoad, AResentNoteTakesItsStatusAndProtocolFromItsOwnPartOfTheResult) {
    using support::protocolXml;
    sell(Model::nfe);
    const os::Path folder = station.config()[config::enviorp];
    const std::string other(44, '9');
    const std::string own = "132260000000123";
    // The other note comes first in both lists, with the opposite status, so taking the first
    // entry would give the wrong result both times. An empty second value means that the note is
    // rejected. The rejected case runs first, while the header has no protocol yet.
    const std::pair<std::string, std::string> cases[] = {
        {support::listedXml(
             {protocolXml(other, 100, "Autorizado", someProtocol), protocolXml(key, 539, "Duplicidade")}),
         ""},
        {support::listedXml({protocolXml(other, 539, "Duplicidade"), protocolXml(key, 100, "Autorizado", own)}), own},
    };
    for (const auto& [result, taken] : cases) {
        const std::int64_t batch = shop.column(notaf::table, notaf::loteenv).front().toInt64();
        monitor.script["NFE.ENVIARNFE"] = [&] {
            shop.root.put(folder / format("{}-rec.xml", batch), "<r><nRec>2</nRec></r>");
            shop.root.put(folder / "2-pro-rec.xml", result);
            return "OK\r\n";
        };
        EXPECT_EQ(sender().resend(nota, true), taken.empty() ? Outcome::rejected : Outcome::done) << result;
        EXPECT_EQ(protocol(), taken) << result;
    }
}

TEST_F(MonitorRoad, AResentNoteIsAuthorisedOnlyByTheWholeCode) {
    sell(Model::nfe);
    const os::Path folder = station.config()[config::enviorp];
    // A comparison by beginning would let all three pass, and a number read up to the first
    // character that doesn't fit would let "100x" and "100.0" pass.
    for (const char* code : {"100x", "1000", "100.0"}) {
        const std::int64_t batch = shop.column(notaf::table, notaf::loteenv).front().toInt64();
        monitor.script["NFE.ENVIARNFE"] = [&] {
            shop.root.put(folder / format("{}-rec.xml", batch), "<r><nRec>2</nRec></r>");
            shop.root.put(folder / "2-pro-rec.xml", replaceAll(support::batchXml(100, "Autorizado", someProtocol),
                                                               "<cStat>100<", format("<cStat>{}<", code)));
            return "OK\r\n";
        };
        EXPECT_EQ(sender().resend(nota, true), Outcome::rejected) << code;
        EXPECT_EQ(protocol(), "") << code;
    }
}

TEST_F(MonitorRoad, OnlyLeavingTheSignatureOfAResendIsAnswered) {
    sell(Model::nfe);
    // An empty answer stands for the operator leaving the wait. At the signature this is told; at
    // the validation, further down, it ends the resend just as well but without a word.
    monitor.answer("NFE.ASSINARNFE", "");
    EXPECT_EQ(sender().resend(nota, true), Outcome::abandoned);
    EXPECT_THAT(clerk.told, ElementsAre("Operacao Cancelada pelo operador"));

    clerk.told.clear();
    monitor.script.erase("NFE.ASSINARNFE");
    monitor.answer("NFE.VALIDARNFE", "");
    EXPECT_EQ(sender().resend(nota, true), Outcome::abandoned);
    EXPECT_THAT(clerk.told, IsEmpty());
    // Neither try reached the send, so the batch number 7 is still unused.
    EXPECT_THAT(shop.column(notaf::table, notaf::loteenv), ElementsAre(7));
    EXPECT_EQ(protocol(), "");
}

TEST_F(MonitorRoad, NothingIsSentWhileADayClosingCutShortWaitsToBePutBack) {
    sell(Model::nfe);
    // The folder's mere presence marks a day closing that was cut short; making and removing it
    // switches the guard on and off.
    const os::Path journal = station.folders().network / std::string{common::dayClosingJournal};
    shop.files().makeFolder(journal);
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::notSent);
    // The note as another day authorised it: nobody can write it while the day waits to be put back.
    shop.files().removeFolder(journal, journal.parent());
    setHeader(notasaid::nprot, support::someProtocol);
    shop.files().makeFolder(journal);
    EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::notSent);
    EXPECT_THAT(monitor.commands, IsEmpty());
    EXPECT_TRUE(saleStands());
    EXPECT_THAT(clerk.told, ElementsAre(std::string{common::dayClosingCutShortMessage},
                                        std::string{common::dayClosingCutShortMessage}));

    shop.files().removeFolder(journal, journal.parent());
    monitor.answer("NFE.CANCELARNFE", "OK\r\nCStat=573\r\nXMotivo=Duplicidade de evento\r\n");
    // With the folder gone the same cancellation reaches the monitor and comes back rejected, so
    // it was the journal alone that had held it back.
    EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::rejected);
}

TEST_F(MonitorRoad, OnlyARegisteredCancellationUndoesTheSale) {
    sellAuthorised(Model::nfe);
    // Status 573 says that the event exists already, but no registered cancellation is filed for
    // the note, so the sale stands.
    monitor.answer("NFE.CANCELARNFE", "OK\r\nCStat=573\r\nXMotivo=Duplicidade de evento\r\n");
    EXPECT_EQ(sender().cancel(header(), " cliente \"desistiu\" "), Outcome::rejected);
    // The reason is trimmed and its double quotes become single ones, since a double quote would
    // end the command's argument early.
    EXPECT_EQ(monitor.commands[0], format("NFE.CANCELARNFE(\"{}\",\"cliente 'desistiu'\",\"11222333000181\")", key));
    EXPECT_TRUE(saleStands());

    monitor.script["NFE.CANCELARNFE"] = [&] {
        shop.root.put(filedEvent("Cancelamento\\110111" + key + "01"), support::answerXml(135, "Registrado"));
        return "OK\r\nCStat=135\r\n";
    };
    {
        // Another terminal holds the product's row, so the authority has registered the
        // cancellation but the stock can't be put back. The outcome is failed and the sale waits
        // to be undone; the lock ends with this block.
        const auto held = shop.hold(estoque::table, estoque::byCodigo, "1001");
        EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::failed);
        EXPECT_THAT(clerk.told.back(), HasSubstr("não foi desfeita"));
    }
    // The same 573 as at the start now leads to done: the event filed by the earlier try, with its
    // 135, shows that this note's cancellation is registered, so only the undoing of the sale is
    // left.
    monitor.answer("NFE.CANCELARNFE", "OK\r\nCStat=573\r\nXMotivo=Duplicidade de evento\r\n");
    makesPdf("NFe.ImprimirEventoPDF", [&] { return "110111" + key + "01-procEventoNFe.PDF"; });
    EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::done);
    EXPECT_FALSE(saleStands());
    EXPECT_THAT(shop.shell.documents, ElementsAre(archived("110111" + key + "01-procEventoNFe.PDF")));
}

TEST_F(MonitorRoad, AnEventCountsOnlyByTheSectionOfTheNotesOwnEvent) {
    const std::string other = "26260311222333000181550010000009991000009990";
    sellAuthorised(Model::nfe);
    // The 135 that comes first belongs to the other note; the sold note's own section says 573.
    monitor.answer("NFE.CANCELARNFE", format("OK\r\n[CANCELAMENTO1]\r\nCStat=135\r\nXMotivo=Registrado\r\nChNFe={}\r\n"
                                             "[CANCELAMENTO2]\r\nCStat=573\r\nXMotivo=Duplicidade\r\nChNFe={}\r\n",
                                             other, key));
    EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::rejected);
    EXPECT_TRUE(saleStands());

    const auto letter = [&](const std::string& named, int sequence, int status) {
        return format("[EVENTO00{}]\r\nchNFe={}\r\nnSeqEvento={}\r\ncStat={}\r\nxMotivo=Motivo\r\n", sequence, named,
                      sequence, status);
    };
    // The filed letter for sequence 2 is there before any reply, and its presence alone doesn't
    // make the correction done.
    shop.root.put(filedEvent("CCe\\110110" + key + "02"));
    // The first reply has the right note and sequence but status 573, beside another note's 135.
    // The second has the right note and 135, but for sequence 1 while 2 was sent. The batch's own
    // 128 settles nothing in either.
    for (const std::string& reply : {letter(key, 2, 573) + letter(other, 2, 135), letter(key, 1, 135)}) {
        monitor.answer("NFe.CartadeCorrecao", "OK: [CCe]\r\ncStat=128\r\nxMotivo=Lote processado\r\n" + reply);
        EXPECT_EQ(sender().correct(header(), 2, "Peso"), Outcome::rejected) << reply;
    }
    monitor.answer("NFe.CartadeCorrecao", "OK: [CCe]\r\ncStat=128\r\n" + letter(other, 2, 573) + letter(key, 2, 135));
    EXPECT_EQ(sender().correct(header(), 2, "Peso"), Outcome::done);
}

TEST_F(MonitorRoad, VoidsInTheNfceSeriesAndSendsLettersFromTheEmittersState) {
    shop.config(config::serienfce, "2");
    monitor.answer("NFE.INUTILIZARNFE", "OK\r\nCStat=102\r\nXMotivo=Homologado\r\n");
    EXPECT_EQ(sender().voidNumbers(15, 15), Outcome::done);
    EXPECT_EQ(monitor.commands.back(),
              R"(NFE.INUTILIZARNFE("11222333000181","Pulou numeracao senquencial","26","65","2","15","15"))");

    sellAuthorised(Model::nfe);
    // The letter's `cOrgao` follows the emitter's state: MG gives 31 in the command below.
    shop.set(filial::table, filial::uf, "MG");
    monitor.answer("NFe.CartadeCorrecao", "OK\r\ncStat=135\r\n");
    shop.root.put(filedEvent("CCe\\110110" + key + "02"));
    // The line break typed in the correction becomes a blank. Left as it is, "chNFe=1" would start
    // a line of its own in the command and read as a second key.
    EXPECT_EQ(sender().correct(header(), 2, "Peso\r\nchNFe=1"), Outcome::done);
    EXPECT_EQ(monitor.commands.at(1), "NFe.CartadeCorrecao(\"[CCE]\r\nidLote=8\r\n[EVENTO001]\r\nchNFe=" + key +
                                          "\r\ncOrgao=31\r\nCNPJ=11222333000181\r\ndhEvento=10/03/2026 10:30:00\r\n"
                                          "nSeqEvento=2\r\nxCorrecao=Peso chNFe=1\")");
    EXPECT_THAT(clerk.told, ElementsAre("XMotivo=Homologado", "Arquivo não gerou pdf"));
}

/// The monitor may answer before its PDF is all on disk: only a whole one is archived and shown, and one that stays
/// torn for the whole pause is told as not made.
TEST_F(MonitorRoad, OnlyAWholePdfIsArchived) {
    const std::string pdf = "%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\r\n";
    const auto made = [&] { return monitor.folder / "PDF" / (key + "-nfe.pdf"); };
    int looksToWhole = 0;
    int looksAfterAnswer = 0;
    // Runs while the road waits. With a count of 2, the first look lowers it to 1 and the second
    // to 0, which puts the whole PDF in place; with 0 nothing is ever written. `monitor.step()`
    // has to stay in here, or the monitor would not get on with its answer.
    clerk.peers = [&] {
        if (looksToWhole > 0 && --looksToWhole == 0) shop.root.put(made(), pdf);
        monitor.step();
    };
    monitor.script["NFe.ImprimirDANFEPDF"] = [&] {
        shop.root.put(made(), pdf.substr(0, pdf.size() / 2));
        // The count starts with the answer, so looks made while the command was still waiting
        // don't use it up.
        looksToWhole = looksAfterAnswer;
        return "OK\r\n";
    };
    for (const int looks : {2, 0}) {
        // Each round needs a note of its own: the second expects no archived PDF under its key,
        // where the first has just left one.
        sellAuthorised(Model::nfe);
        clerk.told.clear();
        looksAfterAnswer = looks;
        Job printing = job();
        acbr::Printer{printing}.printNote(note(), "C:\\n.xml");
        if (looks > 0) {
            EXPECT_EQ(shop.files().read(archived(key + "-nfe.pdf")), pdf);
            EXPECT_THAT(clerk.told, IsEmpty());
        } else {
            EXPECT_FALSE(has(archived(key + "-nfe.pdf")));
            EXPECT_THAT(clerk.told, ElementsAre("Nota fiscal nao existe "));
        }
    }
}

TEST_F(MonitorRoad, LooksUpAPostalCodeOnlyWhereTheMonitorIsInstalled) {
    Job lookUp = job();
    // No program file is in the monitor's folder yet, so the lookup ends without a command, as the
    // single command counted below confirms.
    EXPECT_FALSE(acbr::lookUpPostalCode(lookUp, "29010-000"));
    shop.root.put(monitor.folder / "ACBrMonitor.exe");
    // This reply has no `CEP` line and is accepted. The street joins its kind and its name, "RUA"
    // and "SETE", and the city loses its accent.
    monitor.answer("CEP.BuscarPorCEP",
                   "OK: 1\r\nIBGE_Municipio=3205309\r\nIBGE_UF=32\r\nTipo_Logradouro=RUA\r\n"
                   "Logradouro=SETE\r\nBairro=CENTRO\r\nMunicipio=VITÓRIA\r\nUF=ES\r\n");
    const PostalAddress found = acbr::lookUpPostalCode(lookUp, "29010-000").value();
    EXPECT_EQ((Texts{found.street, found.district, found.city, found.state}),
              (Texts{"RUA SETE", "CENTRO", "VITORIA", "ES"}));
    EXPECT_THAT(monitor.commands, ElementsAre("CEP.BuscarPorCEP(\"29010-000\")"));

    // An address of another postal code answers another lookup.
    monitor.answer("CEP.BuscarPorCEP", "OK: 1\r\nCEP=01001-000\r\nLogradouro=SE\r\nMunicipio=SAO PAULO\r\nUF=SP\r\n");
    EXPECT_FALSE(acbr::lookUpPostalCode(lookUp, "29010-000"));
    // The postal code comes back without its hyphen and still matches "29010-000".
    monitor.answer("CEP.BuscarPorCEP", "OK: 1\r\nCEP=29010000\r\nLogradouro=SETE\r\nMunicipio=VITORIA\r\nUF=ES\r\n");
    EXPECT_EQ(acbr::lookUpPostalCode(lookUp, "29010-000").value().state, "ES");
}

TEST_F(MonitorRoad, MailsToSupportOneCommandAtATime) {
    shop.setting("suporte.destinatarios", "a@s.br;b@s.br");
    shop.root.put(monitor.folder / "ACBrMonitor.exe");
    Job mail = job();
    // The "OK" stands at the end of an error. A reply is accepted by how a line begins, so this
    // one counts as a failure and is told.
    monitor.answer("EMAIL.Enviar", "ERRO: sem conta OK\r\n");
    // As the error handler writes a report: its description closes with two blanks, which the text keeps.
    acbr::mailError(mail, "erro \"x\"  ");
    EXPECT_THAT(monitor.words(), ElementsAre("EMAIL.Novo", "EMAIL.AdicionaPara", "EMAIL.AdicionaPara", "EMAIL.Assunto",
                                             "EMAIL.TextoAlternativo", "EMAIL.ConfirmarLeitura", "EMAIL.Enviar"));
    EXPECT_THAT(monitor.commands[4], HasSubstr("(\"erro 'x'  \r\n\r\nEmpresa:"));

    // The support's CNPJ is not set to this shop's yet, so nothing is sent and the count stays at
    // the error mail's seven commands.
    acbr::mailBackup(mail);
    EXPECT_EQ(monitor.commands.size(), 7U) << "only the support's own site mails its backup";
    shop.setting("suporte.cnpj", shop.station().filial()[data::filial::cgc]);
    shop.setting("suporte.destinatario.backup", "copia@s.br;outra@s.br");
    acbr::mailBackup(mail);
    // The backup's commands begin at index 7, after those of the error mail: a recipient stands at
    // 8, the subject at 10 and the attached file at 13.
    EXPECT_THAT(monitor.commands.at(8), HasSubstr("copia@s.br"));
    EXPECT_THAT(monitor.commands.at(10), HasSubstr("\"BACKUP DO SISTEMA DRAVO APOS FECHAMENTO\""));
    EXPECT_THAT(monitor.commands.at(13), testing::EndsWith("\\SALVE.zip\",\"copia\")"));
    acbr::mailTest(mail);
    EXPECT_THAT(monitor.commands.at(15), testing::EndsWith("Porta=465\r\nExigeSSL=0\r\nExigeTLS=1\")\r\n"));
    EXPECT_THAT(clerk.told, ElementsAre(HasSubstr("não conseguiu enviar")));
}

TEST_F(MonitorRoad, ASupportRequestGoesOutAsItWasTypedAndItsReplyComesBack) {
    shop.setting("suporte.destinatarios", "a@s.br;b@s.br;c@s.br;d@s.br");
    Job mail = job();
    monitor.answer("EMAIL.Enviar", "OK: mensagem enviada\r\n");
    // The contact's outer blanks are dropped and the subject's double quotes turned into single
    // ones, while the line break inside the message is kept.
    const auto reply = acbr::mailSupportRequest(mail, {.contact = " Ana ",
                                                       .mail = "ana@loja.br",
                                                       .telephone = "2733334444",
                                                       .subject = "Impressora \"parada\"",
                                                       .message = "Não imprime\r\ndesde ontem"});
    // Stops the test when there is no reply, since the next line reads through it.
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->accepted());
    EXPECT_THAT(monitor.words(), ElementsAre("EMAIL.Novo", "EMAIL.AdicionaPara", "EMAIL.AdicionaPara",
                                             "EMAIL.AdicionaPara", "EMAIL.AdicionaPara", "EMAIL.Assunto",
                                             "EMAIL.TextoAlternativo", "EMAIL.ConfirmarLeitura", "EMAIL.Enviar"));
    EXPECT_EQ(monitor.commands[5], "EMAIL.Assunto(\"Impressora 'parada'\")") << "typed text cannot end a command";
    EXPECT_THAT(monitor.commands[6], HasSubstr("(\"Nome do contato :Ana\r\nE-mail para Contato :ana@loja.br\r\n"
                                               "Telefone para Contato :2733334444\r\nCorpo da mensagem :Não "
                                               "imprime\r\ndesde ontem\r\nEmpresa:"));
}

TEST_F(MonitorRoad, MakesBankSlipsAndPrintsManifestsThroughTheGeneralFiles) {
    tables::Row title{receber::table};
    // The slip's number loses its leading zeros and the part from the slash on: "0000567/1"
    // becomes 567. The amount 89.5 is written as "89,50", and the due date with the day first.
    title.set(receber::numero, "0000567/1").set(receber::valor, "89.5"_d).set(receber::dt_venc, Date{2026, 4, 1});
    Job general = job();
    acbr::makeBankSlip(general, title, shop.row(cliente::table, cliente::byCodigo, "0100001"));
    EXPECT_THAT(monitor.words(), ElementsAre("Boleto.LimparLista", "BOLETO.ConfigurarDados", "Boleto.GerarPDF"));
    EXPECT_THAT(monitor.commands[1], HasSubstr("(\"\r\n[Titulo1]\r\nNumeroDocumento=567\r\nNossoNumero=567\r\n"
                                               "Carteira=20\r\nValorDocumento=89,50\r\nVencimento=01/04/2026\r\n"));
    EXPECT_THAT(monitor.commands[1], HasSubstr("Sacado.CEP=29.010-000\r\n"));

    // The PDF is there for the manifest but not for its event, so the first is archived and shown
    // and the second is told as missing.
    shop.root.put(station.monthFolders().pdfmdfe / "m.pdf", support::somePdf);
    acbr::printMdfe(general, "C:\\m.xml", "m.pdf");
    acbr::printMdfeEvent(general, "C:\\e.xml", "e.pdf");
    EXPECT_THAT(shop.shell.documents, ElementsAre(archived("m.pdf")));
    EXPECT_THAT(clerk.told, ElementsAre("Nota fiscal nao existe "));
}

}  // namespace
}  // namespace orvak::senders
