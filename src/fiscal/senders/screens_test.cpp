/*
 * Drives the senders' screens and contingency as an operator would, against scripted components, a
 * simulated disk and a simulated shell. Each test starts an action through `cashier`, presses keys
 * or clicks, and then compares messages, tables and files. The fixture's component authorises what
 * it is sent, so a test that wants another course changes the configuration, the files or the
 * clock of the wait. Several tests run the same action twice with one condition changed, and their
 * steps depend on the state left by the earlier ones.
 */
#include "fiscal/senders/screens.h"

#include "data/tables/admcar.h"
#include "data/tables/bande.h"
#include "data/tables/email.h"
#include "fiscal/senders/contingency.h"
#include "fiscal/senders/lifecycle.h"
#include "support/senders/sender_test.h"

namespace orvak::senders {
namespace {

using namespace data;
using namespace std::chrono_literals;
using support::Key;
using testing::ElementsAre;

class SenderScreens : public support::SenderTest {
protected:
    // "N" is the letter that `roadOf` sends to the components for both models, hence the two
    // components installed here.
    SenderScreens() : SenderTest{"N"} {
        shop.components.installed = {{"NFeX.spdNFeX", object}, {"NFCeX.spdNFCeX", object}};
        // Signing hands its first argument back unchanged.
        object->script["AssinarNota"] = [](auto& arguments) { return arguments[0]; };
        // Sending succeeds on two counts: the file of the note appears in the destination folder,
        // and the answer carries status 100 with a protocol. The lambda reads `key` when it is
        // called, so it uses the key of the note being sent at that time.
        object->script["EnviarNFSincrono"] = [this](auto&) {
            shop.root.put("C:\\ORVAK-e\\tecDEST\\" + key + "-nfce.xml");
            return support::batchXml(100, "Autorizado", support::someProtocol);
        };
    }

    std::string emission() const { return station.config()[config::tpemis]; }

    std::shared_ptr<support::ScriptedComponent> object = std::make_shared<support::ScriptedComponent>();
};

TEST_F(SenderScreens, NotesOfAnEarlierDaysContingencyAreSentAtTheNextStartAndThenForgotten) {
    cashier.start([&] { EXPECT_TRUE(switchContingencyOn(station)); }).expectMessageWith("Ativada");
    sell(Model::nfce);
    cashier.start([&] { EXPECT_EQ(Sender(station, Model::nfce).issue(nota).outcome, Outcome::contingency); });
    // The copy that contingency keeps on disk. Its modification time, set below, is what decides
    // whether the next start sends it.
    const os::Path kept = "C:\\ORVAK-E\\CONTIGE\\" + key + "-nfe.xml";
    const auto noon = std::chrono::sys_days{std::chrono::March / 10 / 2026} + 12h;
    shop.files().setModified(kept, noon);
    // A file of the current day is left alone: the start ends without a message and emission stays
    // at "9".
    cashier.start([&] { openSenders(station); }).expectFinished();
    EXPECT_EQ(emission(), "9");

    // One day older, the same file now counts as left from an earlier day, and the start announces
    // it and sends it.
    shop.files().setModified(kept, noon - 24h);
    cashier.start([&] { openSenders(station); }).expectMessageWith("Existe nota de contigencia");
    cashier.expectScreen("mencont").expectText("Nenhuma nota aguarda").press(Key::escape).expectFinished();
    // Joined so that one comparison checks both results: emission is back to "1" and the note has
    // its protocol.
    EXPECT_EQ(emission() + protocol(), "1" + support::someProtocol);

    // Closing moves the file that was sent out of the waiting folder and into `CONTFEITA`.
    cashier.start([&] { closeSenders(station); }).expectFinished();
    EXPECT_TRUE(has("C:\\ORVAK-E\\CONTFEITA" / os::Path{kept.name()}));
}

/// Standing on a note that waits in contingency, another station validates it or deletes it: the next key goes nowhere
/// but tells it, and the note leaves the list; one changed otherwise is shown as it stands now.
TEST_F(SenderScreens, ANoteValidatedElsewhereSinceItWasListedIsToldAndLeavesTheList) {
    // The change has to come from a second station, since the notices under test speak of another
    // terminal.
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    shop.config(config::tpemis, "9");
    struct Case {
        std::string change;
        std::string notice;
        std::vector<std::string> listed;
    };
    const std::string removed = "Registro excluido em outro terminal. Não foi possível fazer alteração.";
    const std::string changed = "Registro alterado em outro terminal. Não foi possível fazer alteração.";
    // A validated or deleted note leaves only 000002 in the list. A renumbered one still waits, so
    // it stays in first place under its new number, 000009.
    for (const Case& test : {Case{"validated", changed, {"000002"}}, Case{"deleted", removed, {"000002"}},
                             Case{"renumbered", changed, {"000009", "000002"}}}) {
        SCOPED_TRACE(test.change);
        // Each case begins afresh: the screen of the one before is stopped and the table filled
        // again with the same two notes.
        cashier.stop();
        shop.empty(notasaid::table);
        shop.add(notasaid::table, "nota|nprot|nnfce\n0000001|CONT|000001\n0000002|CONT|000002");
        cashier.start([&] { showContingencyScreen(station); }).expectScreen("mencont");
        // The cursor must stand on the very note that is changed below, or the key pressed would
        // meet no conflict.
        ASSERT_EQ(cashier.currentRow().at(0), "000001");
        tables::Table theirs = other->open(notasaid::table);
        const tables::Row first = shop.rows(notasaid::table).front();
        if (test.change == "deleted") {
            // `orThrow` ends the test if the other station's change fails, rather than letting the
            // screen be judged without it.
            theirs.remove(first).orThrow();
        } else {
            theirs
                .update(first,
                        [&](tables::Row& row) {
                            test.change == "validated" ? row.set(notasaid::nprot, support::someProtocol)
                                                       : row.set(notasaid::nnfce, "000009");
                        })
                .orThrow();
        }
        // The Down key is used up by the notice; Enter closes the box, and the list is read after
        // that.
        cashier.press(Key::down).expectMessage(test.notice).press(Key::enter);
        std::vector<std::string> listed;
        for (const auto& row : cashier.rows()) listed.push_back(row.at(0));
        EXPECT_EQ(listed, test.listed);
    }
}

TEST_F(SenderScreens, ContingencyNeedsUniNfesConsentToThisRequest) {
    shop.config(config::tipoint, "U");
    bool ends = false;
    const auto switchOn = [&] { ends = switchContingencyOn(station); };
    // UniNFe's configuration file does not exist yet, and the request is refused at once.
    cashier.start(switchOn).expectMessage("Arquivo inválido");

    const os::Path reply = os::Path{station.config()[config::retornorp]} / "uninfe-ret-alt-con.xml";
    shop.root.put("C:\\Unimake\\UniNFe\\11222333000181\\UniNfeConfig.xml");
    // This reply is there before the request is made. Its status is as good as that of the later
    // one, so only its age can explain why it is ignored and the wait runs out.
    shop.root.put(reply, support::answerXml(1, "Antiga"));
    cashier.stopAtWait().start(switchOn).elapse(5s).expectMessage("Não foi possivel Ativar a Contigencia de NFC-e");
    EXPECT_FALSE(ends);

    cashier.stopAtWait().start(switchOn);
    // Written while the wait is on, the reply belongs to this request and contingency is switched
    // on.
    shop.root.put(reply, support::answerXml(1, "Alterada"));
    cashier.finishWait().expectMessageWith("Ativada").expectFinished();
    EXPECT_TRUE(ends);
    EXPECT_EQ(emission(), "9");
}

TEST_F(SenderScreens, ASilentMonitorIsStartedAndCanBeLeftWithEsc) {
    // No program is on disk yet, so there is nothing to start and the call just ends.
    cashier.start([&] { wakeMonitor(station); }).expectFinished();
    shop.root.put(monitor.folder / "ACBrMonitor.exe");
    cashier.stopAtWait().start([&] { wakeMonitor(station); }).elapse(5s).expectFinished();
    // Exactly one command line: the first call started nothing and the second started the monitor
    // once.
    EXPECT_THAT(shop.shell.commandLines(), ElementsAre("C:\\ACBrMonitorPLUS\\ACBrMonitor.exe"));

    cashier.start([&] { showMonitorScreen(station); }).stopAtWait().click("Status Servicos");
    // Esc breaks off the wait for the authority, not the screen, which is still there afterwards.
    cashier.expectText("Aguarde testando conexao").press(Key::escape).expectMessage("operacao Cancelada");
    cashier.expectScreen("MENUACBR");
}

TEST_F(SenderScreens, AsksForTheCardsAcquirerBrandAndCode) {
    // Both tables are emptied so that the positions in the lists are known.
    shop.empty(admcar::table);
    shop.empty(bande::table);
    shop.add(admcar::table, "desc|cnpjcar\nUMA|11111111000111\nOUTRA|22222222000122");
    shop.add(bande::table, "tband|descban\n01|VISA");
    std::optional<documents::CardData> card;
    cashier.start([&] { card = askCardData(station); }).expectScreen("autoriza");
    // Down moves to the second acquirer, while the brand keeps its first row. Enter on a blank
    // code is refused, and "A1" then closes the form.
    cashier.press(Key::down).enterUntil("Código de Autorização").enter().expectMessageWith("Informe").enter("A1");
    // An assertion and not an expectation, since the next line reads the value.
    ASSERT_TRUE(card);
    EXPECT_EQ((Texts{card->acquirerCnpj, card->brand, card->authorisation}), (Texts{"22222222000122", "01", "A1"}));
}

TEST_F(SenderScreens, ShowsTheCertificateAndAFailedConnection) {
    shop.set(email::table, email::certifi, "CN=LOJA");
    // An address on this machine at which no server is expected to listen, so the connection fails
    // without a network.
    shop.setting("sefaz.servidor", "127.0.0.1:1");
    // An old answer is planted, so that its absence at the end proves that the check removes it
    // even when the connection fails.
    shop.root.put(certificateCheckAnswer, "antiga");
    object->answer("GetVencimentoCertificado", "20/03/2026");
    cashier.start([&] { showCertificateScreen(station); }).expectValue("Validade", "20/03/2026 (faltam 10 dias)");
    cashier.click("Testar Conexão").expectMessage("Erro ao tentar executar funcao").expectScreen("certificado");
    EXPECT_FALSE(has(certificateCheckAnswer));
}

TEST_F(SenderScreens, ShowsWhatOdbcSaysOfAMissingDataSource) {
    cashier.start([&] { showOdbcDiagnosis(station); });
    EXPECT_EQ(cashier.screen().title, "Error de ODBC");
    // IM002 is the ODBC state for a data source name that was not found.
    cashier.expectMessageWith("IM002").expectFinished();
    // Each element ends with CR.
    const Error failure{ErrorNumber::connectionFailed, "Fonte de dados nao encontrada\nIM002\n0"};
    EXPECT_EQ(odbcErrorText(failure), "1526\rFonte de dados nao encontrada\rIM002\r0\r");
}

}  // namespace
}  // namespace orvak::senders
