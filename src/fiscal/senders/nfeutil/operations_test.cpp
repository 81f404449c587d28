/*
 * Checks the NFe_Util operations and their tool screen against a scripted component that stands in
 * for the installed one. The scripts write into the same argument slots that `Library` reads, so a
 * shifted argument list breaks these tests. Sends and fetches draw their statuses from one shared
 * list, in the order the calls are made. Each test then looks at the outcome, the stored protocol,
 * the files and the messages told.
 */
#include "fiscal/senders/nfeutil/operations.h"

#include "fiscal/senders/screens.h"
#include "support/senders/sender_test.h"

namespace orvak::senders::nfeutil {
namespace {

using support::someProtocol;
using testing::ElementsAre;
using testing::HasSubstr;
using Arguments = support::ScriptedComponent::Arguments;

class NfeUtil : public support::SenderTest {
protected:
    NfeUtil() : SenderTest{"A"} {
        // Registered under the name that `Library` asks for, so each `Library` made during a test
        // reaches this same object, its scripts and its record of calls.
        shop.components.installed = {{"NFe_util_2G.util", library}};
        shop.root.put(station.folders().company / "NOTADOS.TXT", "<NFe/>");
        shop.root.put(certificate, "CN=LOJA");
        sell(Model::nfe);
        library->script["EnviaNFe2G"] = [this](Arguments& arguments) {
            // Slots 6, 7 and 8 are the status, text and receipt number of a send. For a fetch the
            // status moves to 8 and the protocol to 10.
            arguments.at(6) = nextStatus();
            arguments.at(7) = "texto";
            arguments.at(8) = "555";
            return "<assinada/>";
        };
        library->script["BuscaNFe2G"] = [this](Arguments& arguments) {
            arguments.at(8) = nextStatus();
            arguments.at(10) = someProtocol;
            return support::authorisedXml();
        };
    }

    // `at` throws when the code makes more calls than the test planned, so a loop that runs too
    // long fails instead of going on.
    int nextStatus() { return statuses.at(calls++); }
    // The count starts again at each use, so one test can play several dispatches in a row.
    IssueResult sendFor(Caller caller, std::vector<int> answers) {
        statuses = std::move(answers);
        calls = 0;
        Job sending = job();
        Note sent = note();
        return send(sending, sent, caller);
    }

    std::shared_ptr<support::ScriptedComponent> library = std::make_shared<support::ScriptedComponent>();
    const os::Path certificate = station.folders().company / "dadosCER.TXT";
    std::vector<int> statuses;
    std::size_t calls = 0;
};

TEST_F(NfeUtil, SendsAgainOnRequestAndFetchesUntilTheResultIsFinal) {
    shop.config(data::config::tpamb, "2");
    clerk.answers = {true};
    // 108 is refused and the clerk's "yes" sends again; 103 gives the receipt; two 105s keep the
    // loop fetching until 100.
    EXPECT_EQ(sendFor(Caller::nfeCounter, {108, 103, 105, 105, 100}).outcome, Outcome::done);
    EXPECT_EQ(protocol(), someProtocol);
    // Calls 0 and 1 are the two sends, so 2 is the first fetch. It must carry the document and
    // receipt that the send returned, and the NF-e counter's SVRS and 3.10.
    EXPECT_THAT(library->calls.at(2), HasSubstr("BuscaNFe2G(SVRS|2|<assinada/>|555|CN=LOJA|3.10|"));
    EXPECT_TRUE(has(os::Path{station.config()[data::config::assinado]} / (key + "procNFe.xml")));
    // The complete list: progress at a counter goes to the status line, so neither the receipt nor
    // the authorisation shows up among the messages.
    EXPECT_THAT(clerk.told,
                ElementsAre("Resultado do envio texto", "sucesso na geracao do pdf", HasSubstr(key + ".pdf")));
}

TEST_F(NfeUtil, StoresNothingWhenRefusedAbandonedOrWithoutACertificate) {
    // With no answer prepared, the retry is declined. A second send would run past the single
    // status.
    EXPECT_TRUE(sendFor(Caller::nfeCounter, {108}).closesCounter);
    EXPECT_EQ(shop.files().read(station.folders().company / "ERRO.TXT"), "texto");
    EXPECT_EQ(sendFor(Caller::procedure, {103, 225}).outcome, Outcome::rejected);
    EXPECT_THAT(shop.files().read("c:\\log.txt"), HasSubstr("log de Erro da Busca de NFe:\rmsgDados"));
    clerk.holdsEscape = true;
    // Escape interrupts the first pause, so one 105 is enough and no second fetch is made.
    EXPECT_EQ(sendFor(Caller::nfceCounter, {103, 105}).outcome, Outcome::abandoned);
    shop.files().remove(certificate);
    // The empty list proves that the component is not called: a first call would already throw.
    EXPECT_EQ(sendFor(Caller::procedure, {}).outcome, Outcome::notSent);
    EXPECT_EQ(protocol(), "");
}

TEST_F(NfeUtil, AResultThatNamesAnotherNoteIsNeitherStoredNorFiled) {
    // A well-formed key that differs from the note's own.
    const std::string other = "26260311222333000181550010000009991000009990";
    const std::string own = "126260000000123";
    library->script["BuscaNFe2G"] = [&](Arguments& arguments) {
        arguments.at(8) = nextStatus();
        arguments.at(10) = someProtocol;
        return "<nfeProc>" + support::protocolXml(other, 100, "Autorizado", someProtocol) + "</nfeProc>";
    };
    // The component reports 100 and a whole protocol number, yet the document's key decides:
    // nothing is stored or filed.
    EXPECT_EQ(sendFor(Caller::procedure, {103, 100}).outcome, Outcome::failed);
    EXPECT_EQ(protocol(), "");
    EXPECT_FALSE(has(os::Path{station.config()[data::config::assinado]} / (key + "procNFe.xml")));

    library->script["BuscaNFe2G"] = [&](Arguments& arguments) {
        arguments.at(8) = nextStatus();
        arguments.at(10) = someProtocol;
        return "<nfeProc><NFe/>" + support::protocolXml(key, 100, "Autorizado", own) + "</nfeProc>";
    };
    clerk.answers = {false};
    EXPECT_EQ(sendFor(Caller::procedure, {103, 100}).outcome, Outcome::done);
    // The component's argument still gives `someProtocol`. The number in the document wins, since
    // it stands beside the note's key.
    EXPECT_EQ(protocol(), own);
}

TEST_F(NfeUtil, SignsAnNfceWithTheSecurityCode) {
    library->script["assinarnfce400"] = [](Arguments& arguments) {
        // Signs only when the code arrives in slot 2, so the result proves both its value and its
        // position. Otherwise the status is 0 and signing ends in a refusal.
        arguments.at(8) = arguments.at(2).text() == "000001" ? 5300 : 0;
        return "";
    };
    Job signing = job();
    EXPECT_TRUE(signNfce(signing, note()));
}

TEST_F(NfeUtil, TheToolScreenAsksForTheXmlWithItsOwnPromptAndButton) {
    cashier.start([&] { showNfeUtilScreen(station); });
    EXPECT_FALSE(cashier.sees("Sair"));
    cashier.click("Gerar PDF").expectScreen("arquivo");
    EXPECT_EQ(cashier.screen().title, "Favor Escolher o xml a gerar PDF");
    EXPECT_TRUE(cashier.sees("Browse arquivo XML:"));
    EXPECT_TRUE(cashier.sees("Arquivo"));
    // The first Escape leaves only the file prompt and returns to the tool screen; the second ends
    // it.
    cashier.press(forms::Key::escape).expectScreen("flexdoc").press(forms::Key::escape).expectFinished();
}

TEST_F(NfeUtil, TheToolScreenCancelsTheNoteThatWasNamed) {
    setHeader(data::notasaid::nprot, "132260000000001");
    sellAuthorised(Model::nfe);
    library->script["CancelaNFEvento"] = [](Arguments& arguments) {
        // In a cancellation the answers start at slot 4, which puts the status in 6 and the text
        // in 7.
        arguments.at(4) = "pedido";
        arguments.at(6) = 135;
        arguments.at(7) = "resultado";
        return "<cancelada/>";
    };
    cashier.start([&] { showNfeUtilScreen(station); }).click("Cancelamento");
    // The unknown number 999 gives a message and leaves the prompt open for the right one.
    cashier.enter("999").expectMessage("Nota nao Encontrada").fill("Nota Fiscal", header()[data::notasaid::nf_fiscal]);
    cashier.enter("cliente desistiu").expectMessage("Confirmar cancelamento?").answer(support::Answer::yes);
    cashier.expectMessage("NF-e (cancelamento de NF-e homologado)").expectMessage("pedido").expectMessage("resultado");
    // Exactly one call: neither the wrong number nor the prompts before the confirmation reached
    // the component.
    EXPECT_THAT(library->calls, ElementsAre(HasSubstr(key + "|" + someProtocol + "|cliente desistiu|")));
    EXPECT_EQ(shop.files().read("C:\\KX360\\HN480\\ASSINADO\\CANCELAMENTO"), "<cancelada/>");
}

}  // namespace
}  // namespace orvak::senders::nfeutil
