/*
 * Drives the event, letter and item correction screens through a simulated cashier and checks
 * messages, focus, field values and the calls that reach a scripted component. Each test starts
 * from a shop with one plain order, one NFC-e and one NF-e, then alters single header fields or
 * table rows to bring about the case it needs. Several tests open a second screen on the same
 * data, so what an earlier step changed still holds there.
 */
#include "events/event_screen.h"

#include "common/errors/error_handler.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/saida.h"
#include "data/tables/tef_req.h"
#include "events/letter_screen.h"
#include "events/note_book.h"
#include "events/resend_screen.h"
#include "fiscal/documents/numbering.h"
#include "support/senders/scripted_peers.h"
#include "support/shop/shop.h"

namespace orvak::events {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The first NFC-e and the first NF-e are numbered, and have no protocol. The components only take note of calls.
class EventScreens : public support::ShopTest {
protected:
    EventScreens() : ShopTest{{.sender = "N"}} {
        // Both component names lead to the same object, so `callsOf()` sees a call whichever model
        // made it.
        shop.components.installed = {{"NFeX.spdNFeX", component}, {"NFCeX.spdNFCeX", component}};
    }

    void setHeader(const std::string& nota, const tables::TextField& field, const char* value) {
        shop.set(notasaid::table, notasaid::byNota, nota, field, value);
    }
    // Ends the screen that may still be running before it starts another, which lets one test open
    // several in turn. The function pointer is captured by value, so the lambda does not depend on
    // the parameter after `open()` returns.
    support::Operator& open(void (*screen)(common::Station&)) {
        cashier.stop();
        return cashier.start([this, screen] { screen(station); });
    }

    std::shared_ptr<support::ScriptedComponent> component = std::make_shared<support::ScriptedComponent>();
    const std::string order = shop.sale();
    const std::string nfce = shop.sale({.modelo = "65"});
    const std::string nfe = shop.sale({.cliente = "0100001", .modelo = "55"});
    // Members are initialised in the order of declaration, so the sales above exist before they
    // are numbered here.
    const std::string nfceKey = *documents::numberNfce(station, nfce);
    const std::string nfeKey = *documents::numberNfe(station, nfe);
};

TEST_F(EventScreens, ANoteWithoutItsKeyIsNotFoundAndTheButtonsComeBack) {
    // For an NFC-e, `issued()` tests `cnf` and not the access key, so blanking this field hides
    // the note although its number is still stored.
    setHeader(nfce, notasaid::cnf, "");
    open(showNfceEvents).click("Imprimir NFC-e");
    EXPECT_FALSE(cashier.isEnabled("Cancelar NFC-e"));
    cashier.enter("1").expectMessage("Nota nao Encontrada").expectFocus("Imprimir NFC-e");
    EXPECT_FALSE(cashier.sees("mnotafiscal"));
    // The field is empty again because the failed print cleared the number. A query also searches
    // the archive, and 7 is in neither place.
    cashier.click("Consulta NFC-e").expectValue("mnotafiscal", "").enter("7").expectMessage("Nota nao Encontrada");
}

/// While the monitor is asked for the service status, no other action can start.
TEST_F(EventScreens, TheActionsWaitForTheServiceStatus) {
    shop.config(config::tipoint, "A");
    // The stop is requested before the click, so that the checks below run while the query is
    // still waiting.
    open(showNfceEvents).stopAtWait().click("Status Servicos");
    for (const char* action : {"Imprimir NFC-e", "Status Servicos", "Consulta NFC-e", "Cancelar NFC-e"}) {
        EXPECT_FALSE(cashier.isEnabled(action)) << action;
    }
    // Escape gives up the wait, and the return from the query puts the mode back to idle.
    cashier.press(Key::escape).expectMessage("operacao Cancelada");
    EXPECT_TRUE(cashier.isEnabled("Imprimir NFC-e"));
}

/// A status query that the network breaks off, which the error handler survives, gives the actions back.
TEST_F(EventScreens, TheActionsComeBackWhenTheServiceStatusFails) {
    // Throws instead of answering, so the exception unwinds through `askServiceStatus()`.
    component->script["statusdoservico"] = [](support::ScriptedComponent::Arguments&) -> os::Variant {
        throw Error{ErrorNumber::invalidPath, "rede"};
    };
    cashier.stop();
    // Unlike `open()`, this wraps the screen in the error handler, which has to catch the failure
    // for the screen to go on.
    cashier.start([this] { common::runWithErrorHandler(station, [this] { showNfceEvents(station); }); });
    cashier.click("Status Servicos").expectMessage(std::string{common::networkLostMessage});
    for (const char* action : {"Imprimir NFC-e", "Status Servicos", "Consulta NFC-e", "Cancelar NFC-e"}) {
        EXPECT_TRUE(cashier.isEnabled(action)) << action;
    }
}

TEST_F(EventScreens, ThePickerStartsOnTheNewestSaleAndFindsANumber) {
    open(showNfceEvents).click("Cancelar NFC-e").type("5").press(Key::f2).expectScreen("visualnfc");
    // The newest sale is the NF-e, so the list starts there even though it was opened to find an
    // NFC-e.
    EXPECT_EQ(cashier.currentRow()[1], nfe);
    cashier.fill("NFC-e", "9").click("Pesquisa  NFC-e").expectMessage("Nota não encontrada");
    // Leaving the list without a choice keeps the number typed before.
    cashier.press(Key::escape).expectValue("mnotafiscal", "5").press(Key::f2);
    // The chosen number arrives padded to nine digits and is only placed in the field; no
    // cancellation starts yet.
    cashier.fill("NFC-e", "1").enter().expectFocus("Data").enter().expectValue("mnotafiscal", "000000001");
}

TEST_F(EventScreens, ACancellationNeedsFifteenCharactersAndCarriesTheChosenOffset) {
    setHeader(nfce, notasaid::nprot, "132260000000777");
    open(showNfceEvents).click("Cancelar NFC-e").enter("1").expectText("mínimo 15 caracteres");
    // The text has 14 characters without its outer spaces, but 18 with them and 16 bytes in UTF-8.
    // The refusal therefore shows that trimmed characters are counted.
    cashier.enter(" Razão de só 14   ").click("Confirmar Cancelamento");
    cashier.expectMessage("Justificativa deve ter, no mínimo, 15 caracteres.").enter("Razão de uns 15");
    // The focus stays on the drop-down through the repeated presses, and the choice ends on summer
    // time, its last entry.
    cashier.press(Key::down, 3).expectFocus("horario").expectValue("fusuhor", "-02:00");
    cashier.click("Confirmar Cancelamento").answer(Answer::no);
    EXPECT_THAT(component->callsOf("cancelarnf"), IsEmpty());

    // The earlier "no" kept the form open with its text and offset, so the same button can be
    // pressed again.
    cashier.click("Confirmar Cancelamento").answer(Answer::yes).expectMessage("Erro no Cancelamento");
    EXPECT_THAT(component->callsOf("cancelarnf"),
                ElementsAre(HasSubstr(nfceKey + "|132260000000777|Razão de uns 15|2026-03-10T10:30:00|1|-02:00")));
}

TEST_F(EventScreens, OneNumberIsVoidedAtATime) {
    // Both fields are left at 0, which takes the quiet way back to the tiles.
    open(showNfceEvents).click("Inutilizar NFC-e").enter().enter().expectFocus("Imprimir NFC-e");
    // After 5 and 6 are refused, the focus is still on the final number. Typing 5 there makes the
    // range valid, and the counter's check comes next.
    cashier.click("Inutilizar NFC-e").enter("5").enter("6").expectMessage("Número de nota inválido.");
    cashier.enter("5").expectMessage("Número a ser inutilizado é maior que o número de sequencia.").expectFinished();

    // With the counter at 5, the number 5 counts as taken and is no longer barred, so the
    // confirmation is asked.
    shop.set(notanfce::table, notanfce::nfiscal, 5);
    open(showNfceEvents).click("Inutilizar NFC-e").enter("5").enter("5").answer(Answer::no).expectFinished();
    EXPECT_THAT(component->callsOf("inutilizarnf"), IsEmpty());
}

// The NF-e itself holds 1, and 2 is archived with an NF-e key and a protocol, so both are used.
// Number 3 was archived without a protocol, 4 belongs to a printed order, and 5 was archived with
// an NFC-e key, so none of them is barred. Number 6 lies past the counter, which stands at 5.
TEST_F(EventScreens, OnlyANumberThatWasNeverAuthorisedMayBeVoided) {
    shop.set(notaf::table, notaf::nfiscal, 5);
    setHeader(order, notasaid::nf_fiscal, "0000004");
    shop.add(ntexclui::table, format("nf_fiscal|chavenf|nprot\n0000002|{0}|132260000000777\n0000003|{0}|\n"
                                     "0000005|{1}|132260000000778",
                                     nfeKey, nfceKey));
    std::vector<VoidingBar> bars;
    for (int number = 1; number <= 6; ++number) bars.push_back(NoteBook{station, Model::nfe}.barToVoiding(number));
    using enum VoidingBar;
    EXPECT_THAT(bars, ElementsAre(used, used, none, none, none, notYetTaken));
}

TEST_F(EventScreens, ALetterGoesOnlyToAnNfeThatWasFound) {
    // Gives the NFC-e a number in the field where NF-e numbers are searched, so that only its
    // model keeps it from being found.
    setHeader(nfce, notasaid::nf_fiscal, "0000045");
    open(showNfeEvents).click("Carta de Correcao").click("Gerar Carta").expectMessage("Nota nao Encontrada");
    cashier.expectFocus("mnotafiscal").enter("1").expectValue("chave", nfeKey);
    // A number that is not found also drops the note found before, and its key disappears from the
    // form.
    cashier.fill("mnotafiscal", "45").expectMessage("Nota nao Encontrada").expectValue("chave", "");
    EXPECT_THAT(component->callsOf("enviarcce"), IsEmpty());

    cashier.enter("1").type("  Outra transportadora ").click("Gerar Carta");
    EXPECT_THAT(component->callsOf("enviarcce"), ElementsAre(HasSubstr(nfeKey + "|Outra transportadora|")));
}

// The form captioned for the CT-e corrects an NF-e all the same, with the CT-e's conditions on show.
TEST_F(EventScreens, TheTransportLetterFormCorrectsAnNfe) {
    std::string offset = "-03:00";
    cashier.start([&] { showLetterScreen(station, offset, consignmentLetterForm()); }).expectScreen("cartacte");
    cashier.expectText("A Carta de Correcao e disciplinada peloArt. 58-B");
    // The first entry is the sequence of the event, the second the number of the note.
    cashier.enter("1").enter("1").expectValue("chave", nfeKey).type("Placa do veiculo MTQ1A23").click("Gerar Carta");
    EXPECT_THAT(component->callsOf("enviarcce"), ElementsAre(HasSubstr(nfeKey + "|Placa do veiculo MTQ1A23|")));
}

TEST_F(EventScreens, OnlyAnNfeWithoutProtocolIsCorrected) {
    // The order now shares number 1 with the NF-e, and the search has to pass over it because of
    // its model.
    setHeader(order, notasaid::nf_fiscal, "0000001");
    // Number 2 exists only on a sale that is not an NF-e, which has a message of its own, unlike
    // number 3, which no sale has.
    setHeader(nfce, notasaid::nf_fiscal, "0000002");
    // This leftover row must be gone once the screen has opened, even if the operator leaves
    // without choosing a note.
    shop.add(tef_req::table, "codigo\n000");
    open(showItemCorrection).enter().expectFinished();
    EXPECT_THAT(shop.rows(tef_req::table), IsEmpty());
    open(showItemCorrection).enter("3").expectMessage("Nota Invalida").enter("2").expectMessage("NF-e inválida");
    EXPECT_FALSE(cashier.isEnabled("Emitir NFE"));
    cashier.enter("1").expectScreen("itens").click("Finalizar").expectValue("mnotafiscal", "0000001");
    EXPECT_FALSE(cashier.isEnabled("mnotafiscal"));

    // The protocol arrives after the note was chosen, as if another terminal had sent it; the
    // second check before sending catches it.
    setHeader(nfe, notasaid::nprot, "132260000000777");
    cashier.click("Emitir NFE").expectMessage("NF-e Homologada, Nao pode ser Editada").expectFinished();
    EXPECT_THAT(component->calls, IsEmpty());
}

TEST_F(EventScreens, TheCorrectedItemsOpenTheSaleCountersGridWithPricesToTwoDecimals) {
    shop.set(saida::table, saida::byNotaCliente, nfe, saida::unitario, "4.335"_d);
    for (const auto open : {showItemCorrection, showItemCorrectionForSupport}) {
        cashier.stop();
        cashier.start([&] { open(station); }).enter("1");
        // From the menu, entering the number opens the grid at once; the support form waits for
        // its button.
        if (cashier.screen().id != "itens") cashier.click("Editar Itens");
        cashier.expectScreen("itens");
        EXPECT_EQ(cashier.screen().title, "Itens da NFC-e");
        EXPECT_EQ(cashier.rows().at(0).at(4), "4,34");
    }
}

TEST_F(EventScreens, NothingIsResentAfterACheckOrTheBuilderRefuses) {
    // The NCM is checked only when the screen was opened from the menu, so this product stops the
    // first attempt. It stays as it is below, where the support form skips that check and gets as
    // far as the date.
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::classi, "6109100");
    open(showItemCorrection).enter("1").click("Finalizar").click("Emitir NFE");
    cashier.expectMessage("NCM DO PRODUTO ->1001           INVALIDO").expectFinished();

    shop.set(notasaid::table, notasaid::byNota, nfe, notasaid::data, station.day() - 1);
    open(showItemCorrectionForSupport).enter("1").expectFocus("Editar Itens").enter().click("Finalizar");
    // The items can be opened again after a first look, because only the number is locked by the
    // choice.
    cashier.click("Editar Itens").expectScreen("itens").click("Finalizar").click("Emitir NFE");
    cashier.expectMessage("Favor acertar a data de emissao da nota").expectFinished();
    EXPECT_THAT(component->calls, IsEmpty());
}

}  // namespace
}  // namespace orvak::events
