#include "common/settings/sealed_settings.h"
#include "data/tables/email.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "fiscal/senders/components/certificate.h"
#include "fiscal/senders/components/mail.h"
#include "fiscal/senders/components/recovery.h"
#include "fiscal/senders/components/sending.h"
#include "support/basics/fiscal_check.h"
#include "support/notes/sample_note.h"
#include "support/senders/sender_test.h"

namespace orvak::senders {
namespace {

using namespace data;
using support::answerXml;
using support::batchXml;
using support::ScriptedComponent;
using support::someProtocol;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Arguments = ScriptedComponent::Arguments;

// One scripted object is installed under both program names, so calls for either model land in the
// same list and tests can compare their order.
class ComponentRoad : public support::SenderTest {
protected:
    ComponentRoad() : SenderTest{"N"} {
        shop.components.installed = {{"NFeX.spdNFeX", object}, {"NFCeX.spdNFCeX", object}};
        shop.set(email::table, email::impressora, "CUPOM");
        object->script["AssinarNota"] = [](Arguments& arguments) { return arguments[0]; };
        // Files the authorised XML as well as answering, since printing and archiving look for
        // that file after the send.
        object->script["EnviarNFSincrono"] = [this](Arguments&) {
            shop.root.put(filed(), "<nfeProc/>");
            return batchXml(100, "Autorizado", someProtocol);
        };
        // Copies the batch named in the second argument to the path in the fourth. The rebuilt XML
        // therefore shows which batch log was chosen.
        const auto recreate = [this](Arguments& arguments) {
            shop.root.put(arguments[3].text(), shop.files().read(arguments[1].text()));
            return os::Variant{};
        };
        object->script["gerarxmlenviodestinatario"] = object->script["geraxmlenviodestinatario"] = recreate;
        object->answer("inutilizarnf", answerXml(102, "Homologado"));
    }

    // Without a suffix this is the authorised XML of the current model; with one, such as
    // -caneve.xml, it is an event file of the same key.
    std::string filed(const std::string& suffix = {}) const {
        const std::string own = model == Model::nfce ? "-nfce.xml" : "-nfe.xml";
        return "C:\\ORVAK-e\\tecDEST\\" + key + (suffix.empty() ? own : suffix);
    }
    // The order goes into the name between the date and the key, so a test can place one log
    // before or after another: order 1 gives 2026-03-10-1-KEY followed by the suffix.
    void log(const std::string& order, const std::string& suffix, const std::string& text) {
        shop.root.put(format("C:\\ORVAK-e\\{}\\Arquivos\\Log\\2026-03-10-{}-{}{}",
                             model == Model::nfce ? "NFCe" : "NFe", order, key, suffix),
                      text);
    }
    // The log is written during the call and not beforehand, because the query begins by clearing
    // old query logs. The key is read at that moment too, so a later sale is covered.
    void answersQueries(const std::string& answer) {
        object->script["consultarnf"] = [this, answer](Arguments&) {
            log("9", "-sit.xml", answer);
            return answer;
        };
    }

    std::shared_ptr<ScriptedComponent> object = std::make_shared<ScriptedComponent>();
};

TEST(Roads, TypeTIsTheComponentForNfceButFoldersForNfe) {
    EXPECT_EQ(roadOf("T", documents::Model::nfce), Road::component);
    EXPECT_EQ(roadOf("T", documents::Model::nfe), Road::folders);
    EXPECT_EQ(roadOf("S", documents::Model::nfe), Road::none);
}

// Follows an authorised NFC-e to its end: the protocol is stored and the last four calls are
// print, export, preview and mail, in that order. The mail names the archived PDF and the XML
// beside it, and no question comes first.
TEST_F(ComponentRoad, AnNfceIsPrintedFromItsPathAndMailedUnasked) {
    sell(Model::nfce);
    const IssueResult result = sender().issue(nota);
    EXPECT_EQ(result.outcome, Outcome::done);
    EXPECT_FALSE(result.closesCounter);
    EXPECT_EQ(protocol(), someProtocol);
    EXPECT_THAT(clerk.screens, ElementsAre("mensanfce"));
    const os::Path pdf = archived(key + "-nfce.pdf");
    EXPECT_THAT(
        std::vector(object->calls.end() - 4, object->calls.end()),
        ElementsAre(format("ImprimirDanfce(0001|{}||CUPOM)", filed()),
                    format("ExportarDanfce(1|{}||1|{})", filed(), pdf), format("VisualizarDanfce(0001|{}|)", filed()),
                    format("enviarnotadestinatarioanexos({}|{}|)", pdf, pdf.withExtension(".xml"))));
    EXPECT_EQ(object->properties["emaildestinatario"], "cliente@exemplo.br");
    EXPECT_TRUE(has("C:\\TEC\\TECRETORNO.XML"));
}

// The mail password and the certificate's PIN lie sealed in the company's mail settings: the component is given each
// opened.
TEST_F(ComponentRoad, TheComponentIsGivenTheMailPasswordAndTheCertificatesPinOpened) {
    // Both values must be in place before the note is issued, because the object reads its
    // settings when it is created and is then kept.
    shop.set(email::table, email::em7, common::sealSetting(shop.files(), "senha-do-email"));
    shop.set(email::table, email::pincode, common::sealSetting(shop.files(), "4321"));
    sell(Model::nfce);
    ASSERT_EQ(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(object->properties["SenhaEmail"], "senha-do-email");
    EXPECT_EQ(object->properties["PinCode"], "4321");
}

// A failure at the printer comes after the authorisation, so the outcome stays done, the protocol
// is kept and the XML is still archived. The message repeats the second argument, which shows that
// the NF-e object receives the XML text and not a path.
TEST_F(ComponentRoad, AnNfeKeepsItsProtocolWhenThePrinterFails) {
    sell(Model::nfe);
    object->script["ImprimirDANFE"] = [](Arguments& arguments) -> os::Variant {
        throw Error{ErrorNumber::componentFailed, "Sem papel para " + arguments[1].text()};
    };
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(protocol(), someProtocol);
    EXPECT_TRUE(has(archived(key + "-nfe.xml")));
    EXPECT_THAT(clerk.told, ElementsAre("Sem papel para <nfeProc/>"));
}

TEST_F(ComponentRoad, AnAuthorisedNfeIsMailedOnlyWhenTheCounterIsAnsweredYes) {
    std::string whileMailed;
    object->script["enviarnotadestinatarioanexos"] = [&](Arguments&) {
        // Captured inside the call, to check what the clerk sees while the mail is on its way.
        whileMailed = clerk.statusLine;
        return os::Variant{};
    };
    // No comes first because recorded calls add up over both rounds: the count must still be 0
    // after No and become 1 after Yes.
    for (const bool yes : {false, true}) {
        sell(Model::nfe);
        clerk.answers = {yes};
        clerk.asked.clear();
        EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);
        EXPECT_THAT(clerk.asked, ElementsAre("Deseja enviar nota para o cliente?" + std::string(38, ' ')));
        EXPECT_EQ(object->callsOf("enviarnotadestinatarioanexos").size(), yes ? 1U : 0U);
    }
    EXPECT_EQ(whileMailed, "Um momento enviando email da NF-e para o cliente");
}

TEST_F(ComponentRoad, AComplementaryNfeIsWrittenWithItsOwnItemAndNotSent) {
    // A sale of a terminal whose number begins with "C", with its item.
    sell(Model::nfe);
    // The sale is found by its old number, so nota takes the new one only after the sale and the
    // header have been changed.
    shop.set(saida::table, saida::byNota, nota, saida::nota, "C100001");
    setHeader(notasaid::nota, "C100001");
    nota = "C100001";
    setHeader(notasaid::etipo1, "2");
    setHeader(notasaid::chaveref, std::string{support::sampleReferencedKey});

    EXPECT_EQ(sender().issue(nota).outcome, Outcome::notSent);
    EXPECT_THAT(clerk.told, ElementsAre(HasSubstr("nota complementar")));
    // The note is not sent and gets no protocol, yet its XML is written; the checks below read
    // that file and expect the complementary item as its sole product.
    EXPECT_THAT(object->callsOf("EnviarNFSincrono"), IsEmpty());
    EXPECT_EQ(protocol(), "");
    const std::string xml = shop.files().read(station.folders().company / "NOTAXML.XML");
    const auto document = xml::parse(xml);
    EXPECT_EQ(support::valuesOf(*document, "det/prod/xProd"), "NOTA FISCAL COMPLEMENTAR");
    EXPECT_EQ(support::valuesOf(*document, "finNFe"), "2");
    EXPECT_EQ(support::fiscalFaults(xml), "");
}

// Goes through three failures with one note: no object installed, a rejection that names the note,
// and a general status without a protocol. They give rejected for 539 and failed for 108, and the
// note is still pending at the end.
TEST_F(ComponentRoad, AnNfceThatIsNotAuthorisedStaysPending) {
    sell(Model::nfce);
    // Emptied for one attempt and then restored. The failed creation leaves no object kept, so the
    // next issue creates one.
    const auto installed = std::exchange(shop.components.installed, {});
    EXPECT_FALSE(sender().issue(nota).closesCounter);
    shop.components.installed = installed;
    object->answer("EnviarNFSincrono", batchXml(539, "Duplicidade"));
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::rejected);
    object->answer("EnviarNFSincrono", answerXml(108, "Paralisado"));
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::failed);
    EXPECT_THAT(clerk.told, ElementsAre(HasSubstr("NFCeX"), "->539 DUPLICIDADE", "108 Paralisado"));
    EXPECT_EQ(sender().pendingNote().value()[notasaid::nota], nota);
}

// The component may take the focus while it works: the program's window comes back before each outcome is told.
TEST_F(ComponentRoad, TheOutcomeIsToldOverTheProgramsWindow) {
    const std::vector<std::ptrdiff_t>& fronts = countFrontsAtEachMessage();
    sell(Model::nfce);
    object->answer("EnviarNFSincrono", batchXml(539, "Duplicidade"));
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::rejected);
    EXPECT_THAT(clerk.told, ElementsAre("->539 DUPLICIDADE"));
    // One message was told, and by then the window had been brought forward once.
    EXPECT_THAT(fronts, ElementsAre(1));
}

// Each case lists the protocols in one answer, with the protocol to be stored and the outcome
// expected. A status or number counts only if it carries this note's key.
TEST_F(ComponentRoad, ASendTakesOnlyTheStatusAndProtocolThatNameItsNote) {
    using support::protocolXml;
    const std::string other = "26260311222333000181650010000009991000009990";
    const std::string own = "126260000000123";
    struct Case {
        // A function and not a fixed list, because each sale may change the key and the answer
        // must be built with the current one.
        std::function<std::vector<std::string>()> protocols;
        std::string stored;
        Outcome outcome;
    };
    const std::vector<Case> cases{
        {[&] { return std::vector{protocolXml(other, 100, "Autorizado", someProtocol)}; }, "", Outcome::failed},
        {[&] {
             // This note's 539 stands beside another note's authorisation: the rejection wins and
             // no protocol is stored.
             return std::vector{protocolXml(key, 539, "Duplicidade"), protocolXml(other, 100, "Autorizado", own)};
         },
         "", Outcome::rejected},
        {[&] {
             // The other note's protocol comes first, so taking the first one in the list would
             // store the wrong number.
             return std::vector{protocolXml(other, 100, "Autorizado", someProtocol),
                                protocolXml(key, 100, "Autorizado", own)};
         },
         own, Outcome::done},
        {[&] {
             // The same protocol given twice for the note is no contradiction and is accepted.
             return std::vector{protocolXml(key, 100, "Autorizado", own), protocolXml(key, 100, "Autorizado", own)};
         },
         own, Outcome::done},
        {[&] {
             // Two different protocols for one key contradict each other, so neither is stored and
             // the send counts as failed.
             return std::vector{protocolXml(key, 100, "Autorizado", someProtocol),
                                protocolXml(key, 100, "Autorizado", own)};
         },
         "", Outcome::failed},
    };
    for (const Case& each : cases) {
        sell(Model::nfce);
        object->script["EnviarNFSincrono"] = [&](Arguments&) {
            shop.root.put(filed(), "<nfeProc/>");
            return support::listedXml(each.protocols());
        };
        clerk.told.clear();
        EXPECT_EQ(sender().issue(nota).outcome, each.outcome) << each.protocols().size();
        EXPECT_EQ(protocol(), each.stored);
        if (each.outcome == Outcome::rejected) {
            EXPECT_THAT(clerk.told, ElementsAre("->539 DUPLICIDADE"));
        }
    }
}

// Three batches are logged and the middle one is expected back, so taking the first or the last of
// them would fail. Both models go through the same steps.
TEST_F(ComponentRoad, ALostNoteIsMadeAgainFromTheBatchThatWasAuthorised) {
    answersQueries(support::authorisedXml());
    for (const Model kind : {Model::nfce, Model::nfe}) {
        sell(kind);
        for (const std::string digest : {"A", "B", "C"}) {
            log(digest, "-env-sinc-lot.xml", format("<DigestValue>{}</DigestValue>", digest));
        }
        // Runs at each message, so it catches a protocol that is stored only after the clerk has
        // been shown something.
        clerk.onMessage = [&] { EXPECT_EQ(protocol(), someProtocol) << "stored before anything is shown"; };
        EXPECT_EQ(sender().query(header()), Standing::authorised);
        EXPECT_EQ(shop.files().read(filed()), "<DigestValue>B</DigestValue>");
    }
    // Both questions come from the NFC-e; the NF-e is recovered without asking any.
    EXPECT_THAT(clerk.asked, ElementsAre("Imprimir NFC-e?", "Enviar nota para cliente?"));
}

// Takes one pending note through three queries. Status 108 offers nothing; 217 leads to the
// question, but a different answer to the repeated query stops the voiding; 217 both times voids
// the number and undoes the sale.
TEST_F(ComponentRoad, APendingNfceIsVoidedOnlyWhenTheAuthorityDoesNotHoldIt) {
    shop.config(config::inutalt, "S");
    shop.config(config::serienfce, "2");
    sell(Model::nfce);
    // The configured series changes after the sale, so the voiding must take series 2 from the
    // note and not the current 3; the expected call below has 65|2|1|1.
    shop.config(config::serienfce, "3");
    const Decimal stock = shop.stockOf("1001");
    clerk.answers = {true, true};

    answersQueries(answerXml(108, "Paralisado"));
    EXPECT_EQ(sender().query(header()), Standing::unsettled);
    answersQueries(answerXml(217, "Nao consta"));
    // Swaps the answer while the question is on screen: the first query finds the note unknown,
    // the second gets 109. The clerk's Yes alone is therefore not enough.
    clerk.onMessage = [&] { answersQueries(answerXml(109, "Sem previsao")); };
    EXPECT_EQ(sender().query(header()), Standing::unsettled);
    EXPECT_THAT(clerk.told, ElementsAre("108 Paralisado", "->109 SEM PREVISAO"));
    EXPECT_THAT(object->callsOf("inutilizarnf"), IsEmpty());

    clerk.onMessage = [] {};
    answersQueries(answerXml(217, "Nao consta"));
    EXPECT_EQ(sender().query(header()), Standing::voided);
    EXPECT_THAT(object->callsOf("inutilizarnf"),
                ElementsAre("inutilizarnf(|26|11222333000181|65|2|1|1|Pulou numeracao da nfce)"));
    // Undoing the sale returns its two units to stock, removes the receivable and leaves a row of
    // type 4 among the excluded notes.
    EXPECT_EQ(shop.stockOf("1001"), stock + 2);
    EXPECT_THAT(shop.rows(receber::table), IsEmpty());
    EXPECT_THAT(shop.column(ntexclui::table, ntexclui::tipont), ElementsAre("4"));
}

// The shop is configured for environment 1 while the answers come from 2. Key, status and protocol
// all fit, so the environment alone must keep the note from being authorised, both on sending and
// on querying.
TEST_F(ComponentRoad, AnAuthorisationInTheOtherEnvironmentGivesTheNoteNoProtocol) {
    const std::string own = "126260000000123";
    const auto inEnvironment = [&](const std::string& environment) {
        return support::listedXml(
            {format("<protNFe><infProt><tpAmb>{}</tpAmb><chNFe>{}</chNFe><nProt>{}</nProt>"
                    "<cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe>",
                    environment, key, own)});
    };
    shop.config(config::tpamb, "1");
    sell(Model::nfce);
    object->script["EnviarNFSincrono"] = [&](Arguments&) {
        shop.root.put(filed(), "<nfeProc/>");
        return inEnvironment("2");
    };
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::failed);
    answersQueries(answerXml(100, "Autorizado", "<tpAmb>2</tpAmb>" + inEnvironment("2")));
    EXPECT_EQ(sender().query(header()), Standing::unsettled);
    EXPECT_EQ(protocol(), "");

    // The same answer with environment 1 is accepted, which shows that nothing else in it caused
    // the refusals above.
    object->script["EnviarNFSincrono"] = [&](Arguments&) {
        shop.root.put(filed(), "<nfeProc/>");
        return inEnvironment("1");
    };
    EXPECT_EQ(sender().issue(nota).outcome, Outcome::done);
    EXPECT_EQ(protocol(), own);
}

// Answers about another key must have no effect, whether they say unknown or authorised. Voiding
// is enabled and the clerk is ready to say Yes, so a reply taken for this note would show up as a
// voided number or a stored protocol.
TEST_F(ComponentRoad, AQueryAnsweredForAnotherNoteNeitherAuthorisesNorVoidsThisOne) {
    shop.config(config::inutalt, "S");
    const std::string other = "26260311222333000181650010000009991000009990";
    const std::string own = "126260000000123";
    const auto about = [](const std::string& named, int status, const std::string& reason, const std::string& given) {
        return answerXml(status, reason,
                         format("<chNFe>{}</chNFe>", named) +
                             (given.empty() ? "" : support::protocolXml(named, status, reason, given)));
    };
    sell(Model::nfce);
    log("1", "-env-sinc-lot.xml", "<lote/>");
    clerk.answers = {true, true, true};
    answersQueries(about(other, 217, "Nao consta", ""));
    EXPECT_EQ(sender().query(header()), Standing::unsettled);
    EXPECT_THAT(object->callsOf("inutilizarnf"), IsEmpty());
    answersQueries(about(other, 100, "Autorizado", someProtocol));
    EXPECT_EQ(sender().query(header()), Standing::unsettled);
    EXPECT_EQ(protocol(), "");
    EXPECT_THAT(object->callsOf("inutilizarnf"), IsEmpty());

    // The same form of answer with this note's key goes through, with its own protocol.
    answersQueries(about(key, 100, "Autorizado", own));
    EXPECT_EQ(sender().query(header()), Standing::authorised);
    EXPECT_EQ(protocol(), own);
}

// Calls the component functions directly. An unknown NF-e is first only told, as the default
// Otherwise demands, and then voided by voidPending; a second sale is then authorised, printed and
// exported.
TEST_F(ComponentRoad, TheOtherQueriesOfAnNfeTellPrintOrVoid) {
    Job query = job();
    sell(Model::nfe);
    Note nfe = note();
    answersQueries(answerXml(217, "Nao consta"));
    EXPECT_EQ(components::recoverAndPrintNfe(query, nfe, {}), Standing::unsettled);
    EXPECT_THAT(clerk.told, ElementsAre("NF-e não consta na base de dados do sefaz"));
    EXPECT_EQ(components::voidPending(query, nfe), Standing::voided);

    sell(Model::nfe);
    // Read again after the sale, as the earlier copy describes the note that was voided.
    nfe = note();
    log("1", "-env-sinc-lot.xml", "<lote/>");
    answersQueries(support::authorisedXml());
    EXPECT_EQ(components::queryPlainly(query, nfe), Standing::authorised);
    EXPECT_EQ(components::recoverAndPrintNfe(query, nfe, {}), Standing::authorised);
    // The batch's text reaches the printer by way of the rebuilt XML. There is one print in all,
    // because queryPlainly does not print an NF-e.
    EXPECT_THAT(object->callsOf("ImprimirDANFE"), ElementsAre("ImprimirDANFE(1|<lote/>||)"));
}

// With tpemis at 9, notes are printed and marked CONT without being sent. The second part sends
// them later and checks that only the note named in an authorisation loses the mark.
TEST_F(ComponentRoad, OfflineNotesWaitUntilEachIsAuthorised) {
    shop.config(config::tpemis, "9");
    for (int count = 0; count < 2; ++count) {
        sell(Model::nfce);
        EXPECT_EQ(sender().issue(nota).outcome, Outcome::contingency);
    }
    EXPECT_THAT(object->callsOf("EnviarNFSincrono"), IsEmpty());
    EXPECT_EQ(object->callsOf("ImprimirDanfce").size(), 2U);

    // Accepts the batch that contains the key of the latest sale and refuses the other, so one of
    // the two waiting notes must stay at CONT.
    object->script["EnviarNFSincrono"] = [&](Arguments& arguments) {
        return contains(arguments[1].text(), key) ? batchXml(100, "Autorizado", someProtocol) : batchXml(225, "Falha");
    };
    Job later = job();
    components::sendWaitingNotes(later);
    EXPECT_THAT(shop.column(notasaid::table, notasaid::nprot), ElementsAre("CONT", someProtocol));

    // Put back to waiting, so that rebuildAndSend can be tried on the same note.
    setHeader(notasaid::nprot, "CONT");
    Note waiting = note();
    EXPECT_EQ(components::rebuildAndSend(later, waiting), Outcome::done);
    EXPECT_EQ(protocol(), someProtocol);

    // Another note's authorisation leaves a waiting note waiting, on either road.
    const std::string other = "26260311222333000181650010000009991000009990";
    object->answer("EnviarNFSincrono",
                   support::listedXml({support::protocolXml(other, 100, "Autorizado", "126260000000123")}));
    setHeader(notasaid::nprot, "CONT");
    components::sendWaitingNotes(later);
    waiting = note();
    EXPECT_EQ(components::rebuildAndSend(later, waiting), Outcome::rejected);
    EXPECT_THAT(shop.column(notasaid::table, notasaid::nprot), ElementsAre("CONT", "CONT"));
}

// The object's answer is the same in both attempts; what changes the outcome is the event file
// -caneve.xml in the object's folder.
TEST_F(ComponentRoad, TheFiledEventDecidesACancellation) {
    sellAuthorised(Model::nfce);
    object->answer("cancelarnf", "<ret>Prazo</ret>");
    EXPECT_EQ(sender().cancel(header(), " cliente desistiu ", summerTime), Outcome::rejected);
    // The blanks around the reason are trimmed, and summer time shows as the offset -02:00.
    EXPECT_EQ(object->calls.back(),
              format("cancelarnf({}|{}|cliente desistiu|2026-03-10T10:30:00|1|-02:00|00001)", key, someProtocol));
    EXPECT_THAT(clerk.told, ElementsAre("Erro no Cancelamento", "<ret>Prazo</ret>"));

    shop.root.put(filed("-caneve.xml"));
    EXPECT_EQ(sender().cancel(header(), "cliente desistiu"), Outcome::done);
    EXPECT_THAT(shop.column(ntexclui::table, ntexclui::tipont), ElementsAre("S"));
    // The cancelled note is printed from both files, its XML and the event, joined by a comma in
    // one argument.
    EXPECT_THAT(object->callsOf("ImprimirDanfce"), ElementsAre(HasSubstr(filed() + "," + filed("-caneve.xml"))));
    EXPECT_TRUE(has(archived(key + "-caneve.xml")));
}

// Tries three answers to a correction letter: a refusal, a registration that names another note,
// and a proper one. Only the last is done, and its PDF goes out by mail after the clerk's Yes.
TEST_F(ComponentRoad, ARegisteredLetterIsOfferedToTheCustomer) {
    sellAuthorised(Model::nfe);
    object->answer("enviarcce", batchXml(573, "Duplicidade"));
    EXPECT_EQ(sender().correct(header(), 2, "Peso"), Outcome::rejected);
    EXPECT_EQ(object->calls.back(), format("enviarcce({}|Peso|2026-03-10T10:30:00|32|001|2|-03:00)", key));

    const std::string other = "26260311222333000181550010000009991000009990";
    // The outer status 128 covers the batch; the event inside is registered with 135, but for
    // another key, so it must not count.
    object->answer("enviarcce", answerXml(128, "Lote processado",
                                          "<retEvento><infEvento><cStat>135</cStat><chNFe>" + other +
                                              "</chNFe><nSeqEvento>2</nSeqEvento></infEvento></retEvento>"));
    EXPECT_EQ(sender().correct(header(), 2, "Peso"), Outcome::failed) << "another note's letter";

    object->answer("enviarcce", batchXml(135, "Registrado"));
    shop.root.put(filed("-cce.xml"));
    clerk.answers = {true};
    EXPECT_EQ(sender().correct(header(), 3, "Peso"), Outcome::done);
    EXPECT_THAT(object->calls.back(), HasSubstr(archived(key + "-cce.pdf").text() + "|"));
    EXPECT_THAT(clerk.told, ElementsAre("573 DUPLICIDADE", testing::_));
}

TEST_F(ComponentRoad, WarnsWithinThirtyDaysOfTheCertificatesEnd) {
    shop.set(email::table, email::certifi, "LOJA");
    Job start = job();
    // Seen from 10 March 2026, the first date is 30 days off and gives no warning, the second is
    // 29 days off and does, and the third passed a day ago and gives -1. An empty or unreadable
    // date is ignored.
    for (const std::string answer : {"09/04/2026", "08/04/2026 23:59:59", "09/03/2026", "", "amanha"}) {
        object->answer("GetVencimentoCertificado", answer);
        components::warnOfExpiry(start);
    }
    EXPECT_THAT(clerk.told, ElementsAre("Tempo para vencer o certificado ->    29   DIAS!", HasSubstr("->    -1 ")));
    // Five checks load the configuration once, because the object is kept. The path is the
    // fallback one, used when the company folder has no ini.
    EXPECT_THAT(object->callsOf("LoadConfig"), ElementsAre("LoadConfig(C:\\ORVAK-e\\nfeconfig.ini)"));
}

// The failing mail call must not reach the clerk. The recipients, separated by a semicolon and a
// blank in the setting, are handed over joined by a comma, and the company's details follow the
// report in the message.
TEST_F(ComponentRoad, AnErrorReportGoesToSupportInSilence) {
    shop.setting("suporte.destinatarios", "a@s.br; b@s.br");
    object->script["enviarnotadestinatarioanexos"] = [](Arguments&) -> os::Variant { throw refusal("sem rede"); };
    Job report = job();
    components::mailError(report, "erro 1");
    EXPECT_EQ(object->properties["emaildestinatario"], "a@s.br,b@s.br");
    EXPECT_THAT(object->properties["mensagememail"], testing::StartsWith("\"erro 1\r\n\r\nEmpresa:"));
    EXPECT_THAT(clerk.told, IsEmpty());
}

}  // namespace
}  // namespace orvak::senders
