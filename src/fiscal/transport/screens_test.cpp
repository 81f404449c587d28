/*
 * Drives the transport screens as an operator would: a test seeds the shop's tables, opens a
 * screen, clicks and types, then checks messages, focus, stored rows and the requests that reached
 * the monitor. The fixture holds the shop, its peers and the operator, and a second station plays
 * the colleague who writes in between. Typing with Enter moves from field to field, so the order
 * of the entries in a test is the tab order it relies on. Rows are read back from the tables, not
 * from the screen, to prove what was stored.
 */
#include <algorithm>
#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "common/station/titles.h"
#include "data/tables/cfiscal.h"
#include "data/tables/config.h"
#include "data/tables/cte.h"
#include "data/tables/filial.h"
#include "data/tables/mdfeidoc.h"
#include "data/tables/mdferodo.h"
#include "data/tables/motorista.h"
#include "data/tables/tabmun.h"
#include "fiscal/transport/consignment_screen.h"
#include "fiscal/transport/document_rows.h"
#include "fiscal/transport/manifest_dialogs.h"
#include "fiscal/transport/manifest_loading.h"
#include "fiscal/transport/manifest_screen.h"
#include "platform/base/text.h"
#include "support/basics/supplier_note.h"
#include "support/peers/shop_peers.h"
#include "support/screens/elsewhere.h"

namespace orvak::transport {
namespace {

using namespace testing;
using support::Answer;
using support::Key;
namespace md = data::mdfeidoc;
namespace ct = data::cte;

/// A carrier of Vitória with the stand-ins at work; it sends its CT-e through the monitor.
class TransportScreens : public support::ShopTest {
protected:
    // The names hold characters that XML reserves, so documents composed from them must escape
    // them. The customer's tax number is the recipient of the notes that addDocument writes, and
    // 5353 is the code that the CT-e test types.
    TransportScreens() : ShopTest{{.sender = "A"}} {
        shop.supplier("00001", {.name = "INDUSTRIA SOL & CIA", .taxNumber = "33444555000181"});
        shop.customer("0100002", {.name = "LOJA <CENTRAL>", .taxNumber = "44555666000181"});
        shop.add(data::cfiscal::table, "cd_fiscal|descricao\n5353|PRESTACAO DE SERVICO DE TRANSPORTE");
    }

    // Keys of an issuer other than the station's company. They differ in the number and what is
    // derived from it, so a test can name a document by a small number, such as carried(7).
    static std::string carried(std::int64_t number) {
        return documents::AccessKey{.stateCode = "32",
                                    .yearMonth = "2603",
                                    .cnpj = "99888777000166",
                                    .number = number,
                                    .code = documents::numericCodeOf(number)}
            .text();
    }

    // The qualified name reaches the function under test; unqualified, it would find this member,
    // which takes no argument. The operator is returned so that a test can go on in one chain.
    support::Operator& openManifests() {
        return cashier.start([this] { transport::openManifests(station); }).expectScreen("mdfe1");
    }

    // Fills both pages by keyboard and meets two messages on the way: the state in small letters
    // is refused, then the empty RNTRC is told. The second message does not keep the vehicle out:
    // the calling test finds one stored afterwards, with nothing more typed on that page.
    void registerVehicleAndDriver() {
        cashier.click("Dados do Veiculo").click("Incluir").expectFocus("Código interno do veículo");
        cashier.enter("00001").enter("mtq1a23").enter("es").enter("8500").enter("").enter("20000").enter("60");
        cashier.enter("01").enter("02").enter("");
        cashier.click("Salvar").expectMessageWith("Grupo de UF válidas: [Acre-AC]");
        cashier.fill("UF em que veículo está licenciado ", "ES").click("Salvar");
        cashier.expectMessage("Registro Nacional de Transportadores Rodoviários de Carga inválido");
        cashier.click("Dados do Motorista").click("Incluir").enter("12345678909").enter("JOSÉ D'ÁVILA & FILHOS");
        cashier.click("Salvar");
    }

    /// A document of the MDF-e on the page, whose key is read from the file of an authorised NF-e to a customer of
    /// Vitória.
    std::string addDocument(long number, const std::string& control) {
        // The issuer is the station's own company and the recipient the fixture's customer, whose
        // town is the one expected on the page below.
        const support::SupplierNote note{.emitterCnpj = station.cnpj(),
                                         .recipientCnpj = "44555666000181",
                                         .number = number,
                                         .items = {{.code = "1001", .description = "MESA & CIA"}}};
        // The number in the name keeps the files of successive calls apart, as in nfe11.xml and
        // nfe12.xml.
        const std::string name = format("nfe{}.xml", number);
        shop.files().write(station.folders().company / name, support::supplierXml(note));
        cashier.click("Incluir").expectFocus("Numero de Controle").enter(control);
        // An empty control number starts a new manifest, which asks for its vehicle and driver;
        // the bare Enter accepts the plate that the vehicle's code brought. With a number typed,
        // the manifest already has both and the key comes next.
        if (control.empty()) cashier.enter("00001").enter().enter("12345678909");
        cashier.click("Chave NF-e/CT-e").expectScreen("arquivo").enter(name);
        cashier.expectValue("Informar a chave na NF-e/CT-e", support::supplierKey(note));
        // The town came from the file, so the two bare Enters accept it and the date.
        cashier.expectValue("Código do Municipio Descarga", "3205309").enter().enter().click("Salvar");
        return support::supplierKey(note);
    }

    std::string lastControl() const { return rowsOf(station, manifestBook(), "0100001").empty() ? "" : "0100001"; }

    // Answers the screens' fiscal requests and keeps a ledger of them, by which a test can prove
    // that nothing was sent. It is built on the base's shop, which therefore exists before it and
    // outlives it.
    support::ShopPeers peers{shop};
};

// Follows one manifest from its registers to its closing, then a second one to its cancellation.
// The steps build on one another: the second manifest gets number 0100002 because the first
// already took 0100001.
TEST_F(TransportScreens, AVehicleAndADriverAreRegisteredAndAnMdfeIssuedPrintedAndClosed) {
    openManifests();
    registerVehicleAndDriver();
    EXPECT_EQ(shop.rows(data::mdferodo::table).size(), 1U);
    EXPECT_EQ(shop.rows(data::motorista::table).front()[data::motorista::xnome], "JOSÉ D'ÁVILA & FILHOS");

    cashier.click("Emissao de MDF-E");
    // Set before the first document is added; the test that reads a CT-e's key from its file sets
    // 1 instead.
    shop.config(data::config::tpemit, "2");
    // A braced list is evaluated from left to right, so the first call creates manifest 0100001
    // before the other two name it.
    const std::string keys[] = {addDocument(11, ""), addDocument(12, "0100001"), addDocument(13, "0100001")};
    const std::vector<tables::Row> rows = rowsOf(station, manifestBook(), "0100001");
    // Asserted, not merely expected, because back() on an empty vector is undefined.
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows.back()[md::chaveref], keys[2]);
    EXPECT_EQ(rows.back()[md::uf], "ES");
    // Four digits are no access key, which has 44. The entry is cancelled, so the page is free for
    // the sending below.
    cashier.click("Incluir").enter("0100001").enter("1234").expectMessage("Chave Invalida").click("Cancelar");

    // Sending goes through two dialogs, the load and then the route, and nothing is transmitted
    // before the route is confirmed.
    cashier.click("Incluir").enter("0100001").click("Enviar").expectScreen("mdfecomp");
    cashier.fill("Valor da Carga", "2.750,50").fill("Peso Bruto da Carga", "1.500").click("Continuar");
    cashier.expectScreen("percurso").click("Confirmar").expectMessage("MDFE Transmitido com sucesso");
    // Read again, since the rows above were read before the sending wrote its key and protocol.
    const tables::Row first = rowsOf(station, manifestBook(), "0100001").front();
    EXPECT_EQ(first[md::nprot], peers.transport().protocolOf(trim(first[md::chnfe])));
    // Typed as Brazilians write them: the points stand between thousands.
    EXPECT_EQ(std::pair(first[md::vcarga], first[md::qcarga]), std::pair("2750.5"_d, Decimal{1500}));

    // The PDF is named after the manifest's own key, trimmed of the field's padding, and not after
    // its control number.
    cashier.click("Imprimir");
    EXPECT_TRUE(shop.files().isFile(os::Path{"C:\\ORVAK-E\\PDF"} / (trim(first[md::chnfe]) + "-damdfe.pdf")));
    // Nothing is asked of the closing: it is sent at once, in the company's own town.
    cashier.click("Encerrar").expectMessage("Nota encerrada");
    // The last of the three rows is looked at, so a closing written into the first row alone would
    // fail here.
    EXPECT_FALSE(rowsOf(station, manifestBook(), "0100001").back()[md::proenc].empty());
    // Once closed, the manifest can be neither closed again nor cancelled; both attempts are
    // answered with a message and leave the screen open.
    cashier.click("Encerrar").expectMessage("Nota ja foi encerrada");
    cashier.click("btncancelamdfe").expectMessage("Nota ja foi encerrada não pode ser cancelada");

    // A second MDF-e is cancelled; cancelling it again goes to the authority, which refuses it. A page that sent stays
    // locked.
    EXPECT_FALSE(cashier.isEnabled("Numero de Controle"));
    // The locked page can't take another manifest, so the screen is closed and opened anew for the
    // second.
    cashier.click("Fechar").expectFinished();
    openManifests()
        .click("Incluir")
        .enter("")
        .enter("00001")
        .enter()
        .enter("12345678909")
        .enter(carried(21))
        .enter("3205309");
    // Typing 0100002 finds the document just saved, which proves that the empty control number
    // drew the next one. Incluir is clicked again because sending acts on the control number typed
    // on the page.
    cashier.enter().click("Salvar").click("Incluir").enter("0100002").click("Enviar").expectScreen("mdfecomp");
    cashier.fill("Valor da Carga", "100").fill("Peso Bruto da Carga", "10").click("Continuar");
    cashier.expectScreen("percurso").click("Confirmar").expectMessage("MDFE Transmitido com sucesso");
    cashier.click("btncancelamdfe").expectMessage("Cancelamento homologado");
    EXPECT_FALSE(rowsOf(station, manifestBook(), "0100002").front()[md::procan].empty());
    cashier.click("btncancelamdfe");
    // The title is read while the message still stands; the next line deals with the message
    // itself.
    EXPECT_EQ(cashier.screen().title, common::versionTitle);
    cashier.expectMessage("Rejeicao: Duplicidade de Evento");
    cashier.click("Fechar").expectFinished();
    // Looked at last, so that it covers every request of the test, those of the refused
    // cancellation included.
    EXPECT_EQ(peers.fiscalFaults(), "");
}

// The sender's list beside the CT-e's data belongs to that CT-e: the dialog left (and the screen with it), the list
// goes too, and the next dialog takes nothing chosen for the one before; chosen while the dialog stands, the supplier
// lands.
TEST_F(TransportScreens, TheSendersListGoesWithTheCteDialog) {
    // The first entry leaves the control number empty and so creates 0100001; the second adds
    // another document to it.
    cashier.start([this] { openConsignments(station); }).expectScreen("cte");
    cashier.click("Incluir").enter("").enter(carried(7)).click("Salvar");
    cashier.click("Incluir").enter("0100001").enter(carried(8)).click("Salvar");
    cashier.click("Gerar CT-e").expectScreen("dcte").click("Codigo do remetente:").press(Key::f2);
    // The list is left open and the focus put back on the dialog, so that Escape leaves the dialog
    // and not the list.
    cashier.expectScreen("tabfor").focusWindow("dcte").press(Key::escape).expectFinished();
    // The operator can't focus a window that no longer exists, so the exception proves that the
    // list went with its dialog.
    EXPECT_THROW(cashier.focusWindow("tabfor"), std::runtime_error);
    cashier.start([this] { openConsignments(station); }).expectScreen("cte");
    cashier.click("Incluir").enter("").enter(carried(9)).click("Salvar");
    cashier.click("Incluir").enter("0100001").enter(carried(10)).click("Salvar");
    // An empty sender shows that nothing was carried over from the list left open in the first
    // run; the window count below shows that the list itself is gone too.
    cashier.click("Gerar CT-e").expectScreen("dcte").expectValue("Codigo do remetente:", "");
    EXPECT_EQ(cashier.screen().windows, 1);

    cashier.click("Codigo do remetente:").press(Key::f2).expectScreen("tabfor");
    const auto rows = cashier.rows();
    // Asserted because the first row is read below for comparison.
    ASSERT_FALSE(rows.empty());
    // Home makes the choice certain: Enter takes the first row, whose first column is the code
    // that must land in the field.
    cashier.press(Key::home).enter().expectScreen("dcte");
    EXPECT_EQ(cashier.value("Codigo do remetente:"), rows.front().at(0));
}

// Takes a CT-e through issue, an abandoned cancellation, a real one, a repeated one and the
// voiding of a number. The screen closes after most of these, hence the many fresh starts.
TEST_F(TransportScreens, ACteIsComposedIssuedPrintedAndCancelled) {
    cashier.start([this] { openConsignments(station); }).expectScreen("cte");
    cashier.click("Incluir").enter("").enter(carried(7)).click("Salvar");
    cashier.click("Incluir").enter("0100001").enter(carried(8)).click("Salvar");
    // Both documents stand under one control number, as two rows of one CT-e.
    ASSERT_EQ(rowsOf(station, consignmentBook(), "0100001").size(), 2U);

    cashier.click("Gerar CT-e").expectScreen("dcte");
    // These codes are the supplier and the customer that the fixture registered; the amounts below
    // are typed with a decimal comma.
    cashier.fill("Codigo do remetente:", "00001").fill("Informações do Destinatário do CT-e", "0100002");
    cashier.fill("Informar o valor total da prestação de serviço ", "150,00").fill("Valor a receber", "150,00");
    cashier.fill("Valor do componente", "150,00").fill("Código Fiscal de Operações e Prestações", "5353");
    cashier.fill("Valor total da carga", "2.750,50").fill("Quantidade da Carga", "320,5");
    cashier.fill("Registro Nacional de Transportadores de Cargas RNTRC", "12345678");
    cashier.fill("Data prevista da entrega", "12/03/2026")
        .fill(
            "Tipo de Servico 0-Normal  1-Subcontratação  2-Redespacho 3-Redespacho Intermediário 4-Serviço Vinculado a "
            "Multimodal",
            "0");
    // Confirming sends the CT-e at once, and the dialog and the screen beneath it both close.
    cashier.click("Confirmar").expectFinished();
    const tables::Row row = rowsOf(station, consignmentBook(), "0100001").front();
    EXPECT_EQ(row[ct::nprot], peers.transport().protocolOf(trim(row[ct::chnfe])));

    // Left with Esc while the monitor is silent, the cancellation closes the screen.
    peers.setMode(support::Mode::silent);
    cashier.start([this] { openConsignments(station); }).expectScreen("cte").click("Incluir").enter("0100001");
    // Stopping at the wait gives control back to the test while the screen still waits for its
    // answer; otherwise Escape could not be pressed during it.
    cashier.stopAtWait().click("Cancelar CT-e");
    // The stand-in takes the request before the operator gives up waiting: one left in its folder would be carried
    // out as soon as it answers again, and the cancellation below would then be a second one.
    const auto taken = [&] {
        // Compared in small letters, so the spelling of the request's capitals does not matter.
        return std::ranges::any_of(peers.ledger().requests(),
                                   [](const std::string& request) { return contains(lower(request), "cancelarcte"); });
    };
    // Polls for at most 500 times 10 ms, about five seconds. If the request is not taken by then,
    // the assertion below ends the test instead of letting it hang.
    for (int tries = 0; !taken() && tries < 500; ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(taken());
    cashier.press(Key::escape);
    cashier.expectMessage("Operacao Cancelada pelo operador").expectFinished();
    // Giving up the wait writes no cancellation, so the CT-e is still open to the real one below.
    EXPECT_TRUE(rowsOf(station, consignmentBook(), "0100001").front()[ct::procan].empty());
    peers.setMode(support::Mode::normal);

    cashier.start([this] { openConsignments(station); }).expectScreen("cte");
    // An issued CT-e is not composed again: the message comes in place of the data dialog, and the
    // screen stays open for the cancellation.
    cashier.click("Incluir").enter("0100001").click("Gerar CT-e").expectMessage("Nota ja foi emitida");
    // The cancellation asks nothing, and the screen closes once it is registered.
    cashier.expectScreen("cte").click("Cancelar CT-e").expectMessage("CTe Cancelado").expectFinished();
    const std::string cancellation = rowsOf(station, consignmentBook(), "0100001").front()[ct::procan];
    // An authority's protocol number has 15 digits. The value is kept to show that the refused
    // repetition does not overwrite it.
    EXPECT_EQ(cancellation.size(), 15U);
    // Asked again, it goes out again: the authority's refusal is shown, the screen closes and the first protocol
    // stays.
    cashier.start([this] { openConsignments(station); }).expectScreen("cte");
    cashier.click("Incluir").enter("0100001").click("Cancelar CT-e").expectMessageWith("CStat=").expectFinished();
    EXPECT_EQ(rowsOf(station, consignmentBook(), "0100001").front()[ct::procan], cancellation);

    cashier.start([this] { openConsignments(station); }).expectScreen("cte").click("Inutilizar Numeração");
    cashier.expectScreen("inutcte").expectText("Inutilizacao de numeros CTe");
    EXPECT_EQ(cashier.screen().title, "Inutilização da numeração  CTe");
    // The same number at both ends voids a single number, 5. Numbers are voided for the series, so
    // no control number is typed first.
    cashier.fill("Numero Inicial", "5").fill("Numero Final", "5").click("Confirma");
    cashier.expectMessage("Confirma Inutililzacao de notas?").answer(Answer::yes);
    cashier.expectMessageWith("Inutilizacao de numero homologado").expectScreen("cte");
    EXPECT_EQ(peers.fiscalFaults(), "");
}

// Two refusals are made before anything is sent: one for a missing control number, one for a CT-e
// that has a number but no authorisation.
TEST_F(TransportScreens, TheCteEventsAskForAControlNumberOfAnAuthorisedCte) {
    // The row has neither a key of its own nor a protocol, so the CT-e exists but was not sent.
    shop.add(ct::table, "nota|chaveref\n0100001|" + carried(1));
    cashier.start([this] { openConsignments(station); }).expectScreen("cte");
    for (const char* button : {"Cancelar CT-e", "Gerar PDF"}) {
        cashier.click(button).expectMessage("Favor digitar o numero de controle do pedido");
        cashier.expectFocus("Numero de Controle");
        // The control number alone is opened: no mode is chosen.
        EXPECT_FALSE(cashier.isEnabled("Informar a chave na NF-e")) << button;
        EXPECT_TRUE(cashier.isEnabled("Incluir")) << button;
    }
    cashier.enter("0100001").click("Cancelar CT-e");
    cashier.expectMessage("Nota Inválida ou não foi enviada para o SEFAZ").expectFocus("Numero de Controle");
    cashier.expectScreen("cte");
    // The refusals come from the screen itself; an empty ledger shows that the monitor was not
    // asked.
    EXPECT_TRUE(peers.ledger().requests().empty());
}

// Starts from two documents of an authorised CT-e, both dated 1 March 2026.
TEST_F(TransportScreens, ACteDocumentTypedAgainKeepsItsDateAndLeavesEvenAnAuthorisedCte) {
    shop.add(ct::table, "nota|chaveref|dhmi|nprot\n0100001|" + carried(1) + "|20260301|132260000000001\n0100001|" +
                            carried(2) + "|20260301|132260000000001");
    cashier.start([this] { openConsignments(station); }).expectScreen("cte");
    cashier.click("Incluir").enter("0100001").enter(carried(2)).click("Salvar");
    // Both rows are compared, so a save that put today's date on the retyped document would show.
    EXPECT_THAT(shop.column(ct::table, ct::dhmi), Each(Date::fromYmd("20260301")));
    // The protocol does not keep a document from being deleted. The one that remains still carries
    // it, so the CT-e counts as issued below.
    cashier.click("Alterar").enter("0100001").enter(carried(2)).click("Excluir");
    EXPECT_EQ(rowsOf(station, consignmentBook(), "0100001").size(), 1U);
    cashier.click("Gerar CT-e").expectMessage("Nota ja foi emitida");
}

/// A document of a CT-e or an MDF-e brought back by its key is saved or deleted only as it was read: what another
/// station wrote into it since is told with the registers' message and kept.
TEST_F(TransportScreens, ADocumentThatAnotherStationChangedSinceItsKeyBroughtItBackIsToldAndKept) {
    // The manifest's rows name this vehicle and this driver, so both must be registered for its
    // page to pass them.
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23");
    shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOAO");
    shop.add(ct::table, "nota|chaveref|dhmi\n0100001|" + carried(1) + "|20260301");
    // The unit 01 matters: a document without one is refused for that reason, which would hide the
    // message under test.
    shop.add(md::table, "nota|chaveref|cint|cpfmotor|cmundescar|dhmi|cunid|uf|qcarga\n0100001|" + carried(2) +
                            "|00001|12345678909|3205309|20260310|01|ES|100");
    // A second station on the same shop, so its writes reach the tables that the screen has
    // already read.
    const std::unique_ptr<common::Station> other = shop.terminal();
    int round = 0;
    for (const bool manifest : {false, true}) {
        for (const char* button : {"Salvar", "Excluir"}) {
            // Each round the other station writes a value that the row has not held before.
            ++round;
            // The rounds run from 1 to 4, the CT-e first. The manifest's weights are therefore 103
            // and 104 against the stored 100, and the CT-e's dates 2 and 3 March against 1 March.
            const Decimal weight = 100 + round;
            const Date issued = Date::fromYmd("20260301") + round;
            SCOPED_TRACE(std::string{manifest ? "MDF-e " : "CT-e "} + button);
            const tables::TableDef& table = manifest ? md::table : ct::table;
            if (manifest) {
                // The last two Enters accept the town and the date. The key has brought the
                // document back by now, so the screen holds the row as it stood before the other
                // station writes.
                openManifests().click("Alterar").enter("0100001").enter(carried(2)).enter().enter();
            } else {
                cashier.start([this] { openConsignments(station); }).expectScreen("cte");
                cashier.click("Alterar").enter("0100001").enter(carried(1));
            }
            // The write must fall between the screen's reading and the click below; earlier, the
            // screen would read the new value and have nothing to tell.
            tables::Table theirs = other->open(table);
            // A failed write throws, so the test can't go on as if the other station had changed
            // the row.
            theirs
                .update(theirs.rows().first().value(),
                        [&](tables::Row& row) { manifest ? row.set(md::qcarga, weight) : row.set(ct::dhmi, issued); })
                .orThrow();
            cashier.click(button).expectMessage(
                "Registro alterado em outro terminal. Não foi possível fazer alteração.");
            const std::vector<tables::Row> rows = shop.rows(table);
            // One row must be left after Excluir as well as after Salvar: the deletion is held
            // back, and the save adds no second row.
            ASSERT_EQ(rows.size(), 1U);
            if (manifest) {
                EXPECT_EQ(rows.front()[md::qcarga], weight);
            } else {
                EXPECT_EQ(rows.front()[ct::dhmi], issued);
            }
            // A round leaves the screen closed, since the next one opens its own.
            cashier.click("Cancelar").click("Fechar").expectFinished();
        }
    }
}

/// The list of open manifests: standing on the second, another station closes it or deletes it, and Enter or a move
/// goes nowhere but tells it, as does what is typed on after the notice; the manifest leaves the list, and aimed again,
/// the list chooses.
TEST_F(TransportScreens, AnOpenManifestChangedElsewhereSinceItWasListedIsToldAndNotChosen) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    struct Case {
        Key key;
        bool removed;
    };
    // Enter is tried on a manifest closed and on one deleted, a move on one deleted. The choice
    // and the move both have to notice the change.
    for (const auto& [key, removed] : {Case{Key::enter, false}, Case{Key::enter, true}, Case{Key::down, true}}) {
        SCOPED_TRACE(forms::nameOf(key) + (removed ? " removed" : " closed"));
        // Ends what an earlier round may have left open, so the table is emptied with no list
        // standing on it.
        cashier.stop();
        shop.empty(md::table);
        shop.add(md::table,
                 "nota|nf_fiscal|xmundescar\n0000001|0000011|VITORIA\n0000002|0000012|SERRA\n"
                 "0000003|0000013|CARIACICA");
        std::optional<std::string> chosen;
        // The chosen number arrives only when the list closes, so it is compared at the end of the
        // round. Down puts the list on the second manifest.
        cashier.start([&] { chosen = pickOpenManifest(station); }).expectScreen("tbencerra").press(Key::down);
        ASSERT_EQ(cashier.currentRow().at(0), "0000002");
        // Changes the second stored manifest, the one the list stands on, and gives back the
        // notice that the list must show for it. A filled proenc is what makes a manifest closed.
        const std::string notice = support::changeElsewhere(other->open(md::table), shop.rows(md::table).at(1), removed,
                                                            [](tables::Row& row) { row.set(md::proenc, "1"); });
        // The two Enters after the notice are the keys typed on; if either chose a manifest, the
        // list would close and the next expectation fail.
        cashier.press(key).expectMessage(notice).press(Key::enter);
        cashier.press(Key::enter).expectScreen("tbencerra");
        EXPECT_EQ(cashier.rows().size(), 2U) << "closed or deleted, it leaves the list";
        // The manifest after the lost one takes its place under the cursor.
        EXPECT_EQ(cashier.currentRow().at(0), "0000003");
        // Two rows are left, so the first Up reaches the top and the second stays there. Enter
        // then chooses 0000001, which shows that the list works again after the notice.
        cashier.press(Key::up).press(Key::up).enter().expectFinished();
        EXPECT_EQ(chosen, "0000001");
    }
}

// The reversed range, 9 to 5, is told as soon as the last number is left, yet the focus goes on to
// Confirma. The message warns and does not block; the question that follows decides.
TEST_F(TransportScreens, TheVoidingFormWarnsOfAReversedRangeAndClosesAfterItsQuestion) {
    cashier.start([this] { openConsignments(station); }).expectScreen("cte");
    cashier.click("Inutilizar Numeração").expectScreen("inutcte").fill("Numero Inicial", "9");
    cashier.fill("Numero Final", "5").expectMessage("Numero de nota invallido").expectFocus("Confirma");
    // Answering no closes the form and returns to the CT-e's screen, with nothing sent, as the
    // empty ledger shows.
    cashier.click("Confirma").expectMessage("Confirma Inutililzacao de notas?").answer(Answer::no);
    cashier.expectScreen("cte");
    EXPECT_TRUE(peers.ledger().requests().empty());
    // The reversed range goes out as typed, and the authority's refusal is shown.
    cashier.click("Inutilizar Numeração").expectScreen("inutcte").fill("Numero Inicial", "9");
    cashier.fill("Numero Final", "5").expectMessage("Numero de nota invallido").click("Confirma");
    cashier.expectMessage("Confirma Inutililzacao de notas?").answer(Answer::yes);
    cashier.expectMessageWith("A faixa inicial e maior que a faixa final").expectScreen("cte");
    cashier.click("Inutilizar Numeração").expectScreen("inutcte").click("Cancelar").expectScreen("cte");
    // Still one request: the form left with Cancelar added none to the one that was answered with
    // yes.
    EXPECT_EQ(peers.ledger().requests().size(), 1U);
    // Nor does the form refuse the numbers left at 0.
    cashier.click("Inutilizar Numeração").expectScreen("inutcte").click("Confirma");
    cashier.expectMessage("Confirma Inutililzacao de notas?").answer(Answer::yes);
    cashier.expectMessageWith("CStat=").expectScreen("cte");
    // The second request is the one with both numbers left at 0, whose answer again comes from
    // beyond the form.
    EXPECT_EQ(peers.ledger().requests().size(), 2U);
}

// The same form as the CT-e's but for the model, which gives it another screen name and title. It
// is opened here without a screen beneath it, so closing it ends the run.
TEST_F(TransportScreens, TheManifestsVoidingFormAsksBeforeItSendsAndClosesAfterTheAnswer) {
    cashier.start([this] { showVoidingForm(station, documents::Model::mdfe); }).expectScreen("mdfeinut");
    EXPECT_EQ(cashier.screen().title, "Inutilização da numeração  MDFe");
    cashier.expectText("Inutilizacao de Notas").fill("Numero Inicial", "7").fill("Numero Final", "6");
    cashier.expectMessage("Numero de nota invallido").expectFocus("Confirma").click("Confirma");
    cashier.expectMessage("Confirma Inutililzacao de notas?").answer(Answer::no).expectFinished();
    EXPECT_TRUE(peers.ledger().requests().empty());
    cashier.start([this] { showVoidingForm(station, documents::Model::mdfe); }).expectScreen("mdfeinut");
    cashier.fill("Numero Inicial", "6").fill("Numero Final", "6").click("Confirma");
    cashier.expectMessage("Confirma Inutililzacao de notas?").answer(Answer::yes);
    // The monitor's answer is shown whole, and the form closes.
    cashier.expectMessageWith("CStat=999").expectFinished();
    // The matcher asks for exactly one request and for the MDF-e's own method; a request made for
    // the CT-e would fail here.
    EXPECT_THAT(peers.ledger().requests(), ElementsAre(HasSubstr("MDFe.InutilizarMDFe(")));
    cashier.start([this] { showVoidingForm(station, documents::Model::mdfe); }).click("Cancelar").expectFinished();
    EXPECT_EQ(peers.ledger().requests().size(), 1U);
}

// Without a control number the three buttons behave alike: they ask for it, put the focus there
// and leave the document's fields shut and Incluir open.
TEST_F(TransportScreens, TheManifestsButtonsOpenTheControlNumberAloneWhenItIsEmpty) {
    shop.add(md::table, "nota|chaveref|cint|cpfmotor|cmundescar\n0100001|" + carried(1) + "|00001|12345678909|3205309");
    openManifests();
    for (const char* button : {"Enviar", "Imprimir", "btncancelamdfe"}) {
        cashier.click(button).expectMessage("Favor digitar o numero de controle do pedido");
        cashier.expectFocus("Numero de Controle");
        EXPECT_FALSE(cashier.isEnabled("Informar a chave na NF-e/CT-e")) << button;
        EXPECT_TRUE(cashier.isEnabled("Incluir")) << button;
    }
    // The number typed into the field that the message opened is enough: sending goes on to the
    // load without Incluir being chosen first.
    cashier.enter("0100001").click("Enviar").expectScreen("mdfecomp");
}

// The page checks codes by their exact text. After the refusals, one vehicle that passes is saved,
// to show that the same entries are otherwise sound.
TEST_F(TransportScreens, TheVehiclePageTakesOnlyWhatTheManifestCanCarry) {
    openManifests().click("Dados do Veiculo");
    // Each case spoils one field and leaves the others valid, so the message can come from that
    // field alone. The third shows that 1 is not taken for 01, the first that es is not taken for
    // ES.
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases = {
        {"es", "01", "02", "Grupo de UF válidas: "},
        {"ES", "07", "02", "Tipo de Rodado deve ser [01-Truck]"},
        {"ES", "1", "02", "Tipo de Rodado deve ser [01-Truck]"},
        {"ES", "01", "06", "Tipo de Carroceria  Preencher com:"},
    };
    for (const auto& [state, wheels, body, refusal] : cases) {
        cashier.click("Incluir").enter("00009").enter("ABC1D23").enter(state).enter("8500").enter("12345678");
        cashier.enter("20000").enter("60").enter(wheels).enter(body).enter("").click("Salvar");
        cashier.expectMessageWith(refusal).click("Cancelar");
    }
    EXPECT_TRUE(shop.rows(data::mdferodo::table).empty());
    cashier.click("Incluir").enter("00009").enter("ABC1D23").enter("ES").enter("8500").enter("12345678");
    // The body type 00 is accepted, while 06 was refused above.
    cashier.enter("20000").enter("60").enter("01").enter("00").enter("").click("Salvar");
    ASSERT_EQ(shop.rows(data::mdferodo::table).size(), 1U);
    // Including a code that exists is refused as soon as the code is entered, before the other
    // fields are typed.
    cashier.click("Incluir").enter("00009").expectMessageWith("Registro já Cadastrado");
    // Alterar is chosen but no code typed, so no vehicle has been read and there is nothing to
    // delete; the stored one stays.
    cashier.click("Alterar").click("Excluir").expectMessage("Exclusão inválida");
    EXPECT_EQ(shop.rows(data::mdferodo::table).size(), 1U);
}

/// A vehicle or driver brought back for a change is saved or deleted only as it was read: what another station saved
/// or deleted since is told with the registers' message and kept, and the page stays on the record.
TEST_F(TransportScreens, AVehicleOrDriverThatAnotherStationChangedSinceItWasReadIsToldAndKept) {
    namespace ro = data::mdferodo;
    namespace mo = data::motorista;
    // The two notices tell a record that still exists with other values from one that is gone.
    const std::string changed = "Registro alterado em outro terminal. Não foi possível fazer alteração.";
    const std::string removed = "Registro excluido em outro terminal. Não foi possível fazer alteração.";
    struct Case {
        const char* page;
        const char* button;
        bool otherRemoves;
    };
    const Case cases[] = {
        {"Dados do Veiculo", "Salvar", false},    {"Dados do Veiculo", "Excluir", false},
        {"Dados do Veiculo", "Salvar", true},     {"Dados do Motorista", "Salvar", false},
        {"Dados do Motorista", "Excluir", false}, {"Dados do Motorista", "Salvar", true},
    };
    // The other station's tables stay open for the whole test and serve both to seed each case and
    // to change the record behind the screen's back.
    const std::unique_ptr<common::Station> other = shop.terminal();
    tables::Table vehicles = other->open(ro::table);
    tables::Table drivers = other->open(mo::table);
    openManifests();
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string{test.page} + " " + test.button + (test.otherRemoves ? " removed" : ""));
        // Each case starts from one vehicle and one driver, as the screen, which holds the tables open, reads them.
        vehicles.removeAll(vehicles.rows()).orThrow();
        drivers.removeAll(drivers.rows()).orThrow();
        vehicles.append(vehicles.blank()
                            .set(ro::cint, "00001")
                            .set(ro::placa, "MTQ1A23")
                            .set(ro::uf, "ES")
                            .set(ro::tara, "8500")
                            .set(ro::rntrc, "12345678")
                            .set(ro::capkg, "20000")
                            .set(ro::capm3, "60")
                            .set(ro::tprod, "01")
                            .set(ro::tpcar, "02"));
        drivers.append(drivers.blank().set(mo::cpf, "12345678909").set(mo::xnome, "JOAO"));
        const bool vehicle = std::string_view{test.page} == "Dados do Veiculo";
        const tables::TableDef& table = vehicle ? ro::table : mo::table;
        cashier.click(test.page).click("Alterar").enter(vehicle ? "00001" : "12345678909");
        // Waiting for the stored value makes sure that the page has read the record before the
        // other station touches it.
        cashier.expectValue(vehicle ? "Placa do veiculo" : "Nome do Motorista", vehicle ? "MTQ1A23" : "JOAO");
        tables::Table& theirs = vehicle ? vehicles : drivers;
        // There is one row after the seeding, so the first is the one on the page.
        const tables::Row stored = theirs.rows().first().value();
        if (test.otherRemoves) {
            theirs.remove(stored).orThrow();
        } else {
            theirs
                .update(
                    stored,
                    [&](tables::Row& row) { vehicle ? row.set(ro::placa, "ABC1D23") : row.set(mo::xnome, "MARIA"); })
                .orThrow();
        }
        // The driver's save would put a new name over the other station's, while the vehicle goes
        // back with nothing retyped. Both are refused, so the test is whether the record changed,
        // not whether the entries did.
        if (!vehicle) cashier.fill("Nome do Motorista", "JOAO DA SILVA");
        cashier.click(test.button).expectMessage(test.otherRemoves ? removed : changed);
        const std::vector<tables::Row> rows = shop.rows(table);
        // No row after a deletion means that the save did not bring the record back; one row
        // otherwise means that it was neither deleted nor doubled.
        ASSERT_EQ(rows.size(), test.otherRemoves ? 0U : 1U);
        if (!test.otherRemoves) {
            EXPECT_EQ(rows.front()[vehicle ? ro::placa : mo::xnome], vehicle ? "ABC1D23" : "MARIA");
        }
        // Gives up the record that the refusal left on the page, so the next case can choose its
        // mode anew.
        cashier.click("Cancelar");
    }
}

// The protocol locks the manifest against being sent again but not against losing a document.
TEST_F(TransportScreens, ADocumentLeavesAnAuthorisedManifestButTheManifestIsNotSentAgain) {
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23");
    shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOAO");
    shop.add(md::table, "nota|chaveref|cint|cpfmotor|cmundescar|nprot\n0100001|" + carried(1) +
                            "|00001|12345678909|3205309|132260000000001\n0100001|" + carried(2) +
                            "|00001|12345678909|3205309|132260000000001");
    openManifests().click("Alterar").enter("0100001").enter(carried(2)).enter().enter().click("Excluir");
    // One row is left, and it carries the protocol too, so the manifest still counts as issued
    // when Enviar is clicked.
    EXPECT_EQ(rowsOf(station, manifestBook(), "0100001").size(), 1U);
    cashier.click("Cancelar").click("Incluir").enter("0100001").click("Enviar");
    cashier.expectMessage("Nota ja foi emitida Favor usar a opcao gerar <PDF>").expectFinished();
}

// The manifest has its key but no protocol, as when it was issued and the answer was not recorded.
// The protocol is then taken from the monitor's archived file.
TEST_F(TransportScreens, AnMdfeThatTheMonitorIssuedTakesItsProtocolFromItsArchiveAndShowsItsDamdfe) {
    const std::string key = "32260311222333000181580010000000051000000055";
    shop.add(md::table, "nota|chaveref|cint|cpfmotor|cmundescar|chnfe|nf_fiscal|dhmi\n0100001|" + carried(1) +
                            "|00001|12345678909|3205309|" + key + "|0000005|20260310");
    // The archive is laid out by company, document type and month: the folder 202603 agrees with
    // the manifest's date, 10 March 2026, and the file carries its key. Status 100 is the
    // authority's code for an authorised document.
    shop.root.put(
        os::Path{"C:\\ACBrMonitorPLUS\\Arqs"} / station.cnpj() / "MDFe" / "202603" / "MDFe" / (key + "-mdfe.xml"),
        "<mdfeProc><protMDFe><infProt><cStat>100</cStat><nProt>932260000000077</nProt></infProt>"
        "</protMDFe></mdfeProc>");
    // Counts the PDF requests alone, so other requests to the monitor don't disturb the figure.
    const auto printed = [this] {
        return std::ranges::count_if(peers.ledger().requests(),
                                     [](const std::string& request) { return contains(request, "ImprimirdaMDFePDF"); });
    };
    // The first time the protocol has to come from the archive; the second time it already stands
    // in the row. The PDF is asked for both times, so the count goes from 1 to 2.
    for (int time = 1; time <= 2; ++time) {
        openManifests().click("Incluir").enter("0100001").click("Enviar");
        cashier.expectMessage("Nota ja foi emitida Favor usar a opcao gerar <PDF>").expectFinished();
        EXPECT_THAT(shop.column(md::table, md::nprot), ElementsAre("932260000000077"));
        EXPECT_EQ(printed(), time);
    }
}

// A run is a stretch of neighbouring rows with one control number. The list stops where the number
// changes and does not look for later rows of the same manifest.
TEST_F(TransportScreens, AManifestCalledBackWhileAlteringListsTheKeysOfItsFirstRun) {
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23");
    shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOAO");
    const std::string rest = "|00001|12345678909|3205309|20260310";
    // The stored order is what counts: documents 1 and 2 of 0100001, document 3 of 0100002, then
    // document 4 of 0100001 again.
    shop.add(md::table, "nota|chaveref|cint|cpfmotor|cmundescar|dhmi\n0100001|" + carried(1) + rest + "\n0100001|" +
                            carried(2) + rest + "\n0100002|" + carried(3) + rest + "\n0100001|" + carried(4) + rest);
    openManifests().click("Incluir").enter("0100001");
    // Under Incluir the same manifest shows no box; it appears once the manifest is called back
    // under Alterar.
    EXPECT_FALSE(cashier.sees("Edicao"));
    cashier.click("Cancelar").click("Alterar").enter("0100001");
    EXPECT_TRUE(cashier.sees("Edicao"));
    // Document 4 is left out because 0100002 stands before it. The keys are parted by CR LF, with
    // none after the last.
    EXPECT_EQ(cashier.value("Edicao"), carried(1) + "\r\n" + carried(2));
    // Once shown, the box stays.
    cashier.click("Cancelar");
    EXPECT_TRUE(cashier.sees("Edicao"));
}

// Both halves look for a value on the page, or in the file, that differs from the stored one: the
// vehicle in the first, the state in the second. The stored value has to win in both.
TEST_F(TransportScreens, ADocumentTypedAgainKeepsItsVehicleAndOneAlteredKeepsItsState) {
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23\n00002|MTQ2B34");
    shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOAO");
    const support::SupplierNote note{.emitterCnpj = station.cnpj(),
                                     .recipientCnpj = "44555666000181",
                                     .number = 21,
                                     .items = {{.code = "1001", .description = "MESA"}}};
    shop.files().write(station.folders().company / "nfe21.xml", support::supplierXml(note));
    const std::string imported = support::supplierKey(note);
    const std::string rest = "|12345678909|3205309|20260310|01|";
    // The second document has vehicle 00002 where the manifest's first has 00001, and the third is
    // stored with MG although its note goes to a customer in ES.
    shop.add(md::table, "nota|chaveref|cint|cpfmotor|cmundescar|dhmi|cunid|uf\n0100001|" + carried(1) + "|00001" +
                            rest + "ES\n0100001|" + carried(2) + "|00002" + rest + "ES\n0100001|" + imported +
                            "|00001" + rest + "MG");
    // The document is already stored, so including it again changes its row and adds none, as the
    // three values compared below show.
    openManifests().click("Incluir").enter("0100001").enter(carried(2)).enter().enter().click("Salvar");
    cashier.click("Alterar").enter("0100001").click("Chave NF-e/CT-e").expectScreen("arquivo").enter("nfe21.xml");
    cashier.expectValue("Informar a chave na NF-e/CT-e", imported).enter().enter().click("Salvar");
    // Had the save taken the vehicle of the manifest's first row, the middle value would be 00001.
    EXPECT_THAT(shop.column(md::table, md::cint), ElementsAre("00001", "00002", "00001"));
    EXPECT_THAT(shop.column(md::table, md::uf), ElementsAre("ES", "ES", "MG"));
}

TEST_F(TransportScreens, ADocumentTypedAgainKeepsItsCargoAndOneWithoutAUnitIsNotStored) {
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23");
    shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOAO");
    const std::string rest = "|00001|12345678909|3205309|20260310|3|2750.50|";
    // The shared text ends just before the unit, so the first row gets 02 and the second an empty
    // unit; the other cargo values are equal.
    shop.add(md::table, "nota|chaveref|cint|cpfmotor|cmundescar|dhmi|qnfe|vcarga|cunid|qcarga\n0100001|" + carried(1) +
                            rest + "02|1500\n0100001|" + carried(2) + rest + "|1500");
    // Only the town is retyped. It changes from 3205309 to 3106200 in the first row, while unit
    // and value stay as stored.
    openManifests().click("Alterar").enter("0100001").enter(carried(1)).enter("3106200").enter().click("Salvar");
    EXPECT_THAT(shop.column(md::table, md::cmundescar), ElementsAre("3106200", "3205309"));
    EXPECT_THAT(shop.column(md::table, md::cunid), ElementsAre("02", ""));
    // 275050 with two decimals is 2750.50, the value seeded in both rows.
    EXPECT_THAT(shop.column(md::table, md::vcarga), Each(Decimal::scaled(275050, 2)));

    cashier.click("Alterar").enter("0100001").enter(carried(2)).enter("3106200").enter().click("Salvar");
    // The refusal puts the focus on the key, and the town typed is not stored: the second row
    // keeps 3205309.
    cashier.expectMessage("Unidade inválida").expectFocus("Informar a chave na NF-e/CT-e");
    EXPECT_THAT(shop.column(md::table, md::cmundescar), ElementsAre("3106200", "3205309"));
}

// With tpemit at 1 the same button reads a CT-e, where the manifest of the first test read NF-e
// files.
TEST_F(TransportScreens, ACarriersManifestReadsTheKeyOfACteFromItsFile) {
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23");
    shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOAO");
    shop.config(data::config::tpemit, "1");
    // The key is spelled out here because carried() leaves the model at its default, and this one
    // must be a CT-e's.
    const std::string key = documents::AccessKey{.stateCode = "32",
                                                 .yearMonth = "2603",
                                                 .cnpj = "99888777000166",
                                                 .model = documents::Model::cte,
                                                 .number = 5,
                                                 .code = documents::numericCodeOf(5)}
                                .text();
    // The sender is placed in another state than the company, so a town or state taken from the
    // company would be noticed.
    const std::string sender =
        "<rem><CNPJ>33444555000181</CNPJ><enderReme><cMun>3106200</cMun><UF>MG</UF>"
        "</enderReme></rem>";
    shop.files().write(station.folders().company / "cte5.xml", support::consignmentXml(key, sender));
    openManifests().click("Incluir").enter("").enter("00001").enter().enter("12345678909");
    cashier.click("Chave NF-e/CT-e").expectScreen("arquivo").enter("cte5.xml");
    // The town comes from the file's sender, 3106200, and its state MG is stored with the document
    // below.
    cashier.expectValue("Informar a chave na NF-e/CT-e", key).expectValue("Código do Municipio Descarga", "3106200");
    cashier.enter().enter().click("Salvar");
    const std::vector<tables::Row> rows = rowsOf(station, manifestBook(), "0100001");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows.front()[md::chaveref], key);
    EXPECT_EQ(rows.front()[md::uf], "MG");
}

// A plate can be typed over the one that the vehicle's code brought, but it must be a registered
// one.
TEST_F(TransportScreens, APlateTypedOverItsVehicleIsChecked) {
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23\n00002|ABC1D23");
    openManifests().click("Incluir").enter("").enter("00001").expectFocus("Placa do veiculo");
    // An unknown plate sends the operator back to the vehicle's code, with the plate emptied and
    // shut until a code is entered again.
    cashier.enter("XYZ9Z99").expectMessage("PLACA nao Cadastrada").expectFocus("Código do veículo");
    cashier.expectValue("Placa do veiculo", "");
    EXPECT_FALSE(cashier.isEnabled("Placa do veiculo"));
    // The plate is matched and shown in capitals. It belongs to vehicle 00002, yet the code stays
    // 00001, as the next line shows: the check does not bring the plate's own code.
    cashier.enter("00001").enter("abc1d23").expectFocus("CPF do Mororista").expectValue("Placa do veiculo", "ABC1D23");
    EXPECT_EQ(cashier.value("Código do veículo"), "00001");
}

TEST_F(TransportScreens, AnEmptiedPlateIsToldAndAButtonClickedAfterAKnownTownActsAtOnce) {
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23");
    shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOAO");
    openManifests().click("Incluir").enter("").enter("00001").expectFocus("Placa do veiculo");
    // Del clears the plate that the code brought, so Enter leaves the field empty; that is told
    // just like an unknown plate.
    cashier.press(Key::del).enter();
    EXPECT_EQ(cashier.screen().title, "Atenção");
    cashier.expectMessage("PLACA nao Cadastrada").expectFocus("Código do veículo");

    // The town is typed without Enter, so it is the click on Salvar that leaves the field. The
    // town's check must pass and the click still take effect, without a second one.
    cashier.enter("00001").enter().enter("12345678909").enter(carried(1)).type("3205309").click("Salvar");
    const std::vector<tables::Row> rows = rowsOf(station, manifestBook(), "0100001");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows.front()[md::cmundescar], "3205309");
    EXPECT_EQ(cashier.focus(), "Incluir");
}

// The two lists take turns: each is seen while the focus is on the code it helps with and goes
// away when that code is entered.
TEST_F(TransportScreens, TheVehiclesAndDriversAreListedWhileTheirCodeIsTyped) {
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23\n00002|ABC1D23");
    shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOAO");
    openManifests();
    EXPECT_FALSE(cashier.sees("GRIDPLACA"));
    cashier.click("Incluir").enter("").expectFocus("Código do veículo");
    EXPECT_EQ(cashier.rows("GRIDPLACA"), (support::Operator::Rows{{"00001", "MTQ1A23"}, {"00002", "ABC1D23"}}));
    EXPECT_TRUE(cashier.sees("GRIDPLACA"));
    EXPECT_FALSE(cashier.sees("grdmotorista"));
    // The list only shows: the vehicle is the one whose code is typed, and the focus never goes into the list.
    cashier.enter("00002").expectFocus("Placa do veiculo").expectValue("Placa do veiculo", "ABC1D23");
    EXPECT_FALSE(cashier.sees("GRIDPLACA"));
    // The bare Enter accepts the plate and moves to the driver's CPF, which brings up the drivers'
    // list.
    cashier.enter().expectFocus("CPF do Mororista");
    EXPECT_TRUE(cashier.sees("grdmotorista"));
    EXPECT_EQ(cashier.rows("grdmotorista"), (support::Operator::Rows{{"12345678909", "JOAO"}}));
    cashier.enter("12345678909").expectFocus("Informar a chave na NF-e/CT-e");
    EXPECT_FALSE(cashier.sees("grdmotorista"));
    EXPECT_EQ(cashier.value("Nome do Motorista"), "JOAO");
}

// Follows the weight through three places: what the dialog gives back, what the table holds and
// what is loaded for sending.
TEST_F(TransportScreens, TheLoadsWeightIsKeptWithTheFourDecimalsThatItIsTypedAndSentWith) {
    shop.add(md::table, "nota|chaveref|cmundescar\n0100001|" + carried(1) + "|3205309");
    // The first case needs all four decimals; the second adds a thousands point, so 99.999,9999
    // must be read as 99999.9999.
    const std::pair<std::string, Decimal> cases[]{{"1,2345", "1.2345"_d}, {"99.999,9999", "99999.9999"_d}};
    for (const auto& [typed, kept] : cases) {
        Load load;
        // The result is captured by reference and is filled only when the dialog has closed, hence
        // the wait for the end before it is compared.
        cashier.start([&] { load = askLoad(station, "0100001"); }).expectScreen("mdfecomp");
        cashier.fill("Valor da Carga", "100").fill("Peso Bruto da Carga", typed).click("Continuar").expectFinished();
        EXPECT_EQ(load.weight, kept) << typed;
        EXPECT_EQ(rowsOf(station, manifestBook(), "0100001").front()[md::qcarga], kept) << typed;
        EXPECT_EQ(loadManifest(station, "0100001", {}, {}, {}).weight, kept) << typed << ", as the MDF-e sends it";
    }
}

// Sending, cancelling and closing each need the company's state. With XX in its place, all three
// tell the same message, close the screen and send nothing.
TEST_F(TransportScreens, TheScreenClosesAndSendsNothingForACompanyWithoutASoundState) {
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23");
    shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOAO");
    shop.add(md::table, "nota|chaveref|cint|cpfmotor|cmundescar\n0100001|" + carried(1) + "|00001|12345678909|3205309");
    // The second manifest has a key and a protocol, so its cancellation and closing get as far as
    // the company's state.
    shop.add(md::table, "nota|chaveref|cint|cpfmotor|cmundescar|chnfe|nprot\n0100002|" + carried(2) +
                            "|00001|12345678909|3205309|" + carried(3) + "|132260000000001");
    station.change(data::filial::table, [](tables::Row& filial) { filial.set(data::filial::estado, "XX"); });
    const char* refusal = "Favor Abrir o arquivo filial e acertar a o campo Estado com a UF certa";
    openManifests().click("Incluir").enter("0100001").click("Enviar").expectScreen("mdfecomp");
    cashier.fill("Valor da Carga", "100").fill("Peso Bruto da Carga", "10").click("Continuar");
    // The route is given valid states, so the refusal can come only from the company's own record.
    cashier.expectScreen("percurso").fill("UF de início da viagem", "ES").fill("UF final de descarregamento", "ES");
    cashier.click("Confirmar").expectMessage(refusal).expectFinished();
    openManifests().click("Incluir").enter("0100002").click("btncancelamdfe");
    cashier.expectMessage(refusal).expectFinished();
    openManifests().click("Incluir").enter("0100002").click("Encerrar").expectMessage(refusal).expectFinished();
    // The manifest refused at sending got no key, so it is left as unsent as before.
    EXPECT_TRUE(trim(rowsOf(station, manifestBook(), "0100001").front()[md::chnfe]).empty());
    EXPECT_TRUE(peers.ledger().requests().empty());
}

// An empty town opens the search by name, and the list then stands on the first town that begins
// with what was typed.
TEST_F(TransportScreens, TheUnloadingTownIsFoundByTheBeginningOfItsName) {
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23");
    shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOAO");
    openManifests().click("Incluir").enter("").enter("00001").enter().enter("12345678909").enter(carried(1));
    cashier.expectFocus("Código do Municipio Descarga");
    EXPECT_TRUE(cashier.sees("grdtabmun"));
    EXPECT_FALSE(cashier.isEnabled("Pesquisa"));
    cashier.enter().expectFocus("Text2").enter("zzz").expectFocus("Pesquisa").press(Key::enter);
    cashier.expectMessage("não foi encontrado nada com essa descrição").expectValue("Text2", "");
    // The blanks around the text and its small letters do not matter: it finds towns that begin
    // with SAO.
    cashier.enter(" sao ").press(Key::enter).expectFocus("Codigo");
    const support::Operator::Rows towns = cashier.rows("grdtabmun");
    const auto first = std::ranges::find_if(towns, [](const auto& town) { return town[1].starts_with("SAO"); });
    // Asserted because the iterator is dereferenced in the lines that follow.
    ASSERT_NE(first, towns.end());
    EXPECT_EQ(cashier.currentRow("grdtabmun"), *first);
    EXPECT_FALSE(
        std::ranges::any_of(towns.begin(), first, [](const auto& town) { return town[1].starts_with("SAO"); }));

    // Enter in the list puts the town's code, its first column, into the field and goes on to the
    // date; the list and its search field shut again.
    cashier.press(Key::enter).expectFocus("Data de Emissão").expectValue("Código do Municipio Descarga", (*first)[0]);
    EXPECT_FALSE(cashier.sees("grdtabmun"));
    EXPECT_FALSE(cashier.isEnabled("Text2"));
    cashier.enter().click("Salvar");
    EXPECT_EQ(rowsOf(station, manifestBook(), "0100001").front()[md::cmundescar], (*first)[0]);
    // An unknown code is refused under no title.
    cashier.click("Incluir").enter("0100001").enter(carried(3)).enter("9999999");
    EXPECT_EQ(cashier.screen().title, "");
    cashier.expectMessage("Municipio não cadastrado").expectFocus("Código do Municipio Descarga").click("Cancelar");
    // A code that is known goes straight on to the date; the list is the town's only lookup.
    cashier.click("Incluir").enter("0100001").enter(carried(2)).enter("3205309").expectFocus("Data de Emissão");
    // F2 opens no further window: the screen is still the manifest's, and the code typed is
    // untouched.
    cashier.click("Código do Municipio Descarga").press(Key::f2).expectScreen("mdfe1");
    EXPECT_EQ(cashier.value("Código do Municipio Descarga"), "3205309");
}

// The town's name reaches the page from the list or from a stored document, not from a code typed
// by hand.
TEST_F(TransportScreens, TheDocumentFieldsStayOpenAfterASaveAndTheTownsNameComesFromTheListOrTheDocument) {
    shop.add(data::mdferodo::table, "cint|placa\n00001|MTQ1A23");
    shop.add(data::motorista::table, "cpf|xnome\n12345678909|JOAO");
    openManifests();
    EXPECT_TRUE(cashier.isEnabled("Chave NF-e/CT-e"));
    EXPECT_FALSE(cashier.isEnabled("Informar a chave na NF-e/CT-e"));
    cashier.click("Incluir").enter("").enter("00001").enter().enter("12345678909").enter(carried(1));
    cashier.enter("3205309").expectFocus("Data de Emissão").expectValue("lbldesc", "");
    cashier.click("Salvar");
    // The page showed no name for the typed code, yet the row has one, so the save looked it up
    // itself.
    const std::string stored = rowsOf(station, manifestBook(), "0100001").front()[md::xmundescar];
    EXPECT_FALSE(stored.empty());
    for (const char* field : {"Numero de Controle", "Informar a chave na NF-e/CT-e", "Data de Emissão"}) {
        EXPECT_TRUE(cashier.isEnabled(field)) << field;
    }
    EXPECT_FALSE(cashier.isEnabled("Salvar"));
    // Now the document is stored, its key brings its town's name onto the page.
    cashier.click("Incluir").enter("0100001").enter(carried(1)).expectValue("lbldesc", stored);
}

// A stored code is shown without its name, and the other ways of leaving a field bring no lookup;
// Enter does.
TEST_F(TransportScreens, ThePartiesOfTheCteDataAreConfirmedOnlyWithEnter) {
    shop.add(ct::table, "nota|chaveref|codrem|codexped\n0100001|" + carried(1) + "|00001|00001");
    cashier.start([this] { openConsignments(station); }).expectScreen("cte");
    cashier.click("Incluir").enter("0100001").click("Gerar CT-e").expectScreen("dcte");
    cashier.expectValue("Codigo do remetente:", "00001").expectText("desc remetente").expectText("desc  expedidor");
    // Tab leaves the focus where it is. Enter looks the code up, shows the supplier's name and
    // moves on to the next party.
    cashier.press(Key::tab).expectFocus("Codigo do remetente:").enter().expectText("INDUSTRIA SOL & CIA");
    cashier.expectFocus("Codigo do Expedidor da Carga").type("99999").press(Key::up);
    // An unknown dispatcher is told, but the focus still goes on to the receiver, so the message
    // does not hold the operator there.
    cashier.expectFocus("Codigo do Expedidor da Carga").enter().expectMessage("Expedidor inexistente!");
    // Escape moves on from the receiver with no message about the unknown code; in the recipient's
    // field it leaves the focus in place, and Enter then looks the code up.
    cashier.expectFocus("Informações do Recebedor da Carga").type("88888").press(Key::escape);
    cashier.expectFocus("Informações do Destinatário do CT-e").type("7777777").press(Key::escape);
    cashier.expectFocus("Informações do Destinatário do CT-e").enter().expectMessage("Cliente inexistente!");
    cashier.screenshot("/tmp/hpm-dcte.png").click("Cancelar").expectFinished();
}

TEST_F(TransportScreens, TheCteDataKeepAProductDescriptionOfTwoHundredCharacters) {
    shop.add(ct::table, "nota|chaveref\n0100001|" + carried(1));
    cashier.start([this] { openConsignments(station); }).expectScreen("cte");
    cashier.click("Incluir").enter("0100001").click("Gerar CT-e").expectScreen("dcte");
    // 210 characters in two letters: the first 200 are the 150 of D and 50 of E, so a text cut at
    // the wrong end or length would show.
    const std::string description = std::string(150, 'D') + std::string(60, 'E');
    cashier.fill("Informar a descrição do produto", description).click("Confirmar");
    const tables::Row row = rowsOf(station, consignmentBook(), "0100001").front();
    EXPECT_EQ(row[ct::propred], description.substr(0, 200));
}

TEST_F(TransportScreens, LeavingTheCteDataClosesTheScreenAndSendsNothing) {
    shop.add(ct::table, "nota|chaveref\n0100001|" + carried(1));
    // Key::none stands for the Cancelar button here; both ways out must have the same effect.
    for (const Key leave : {Key::escape, Key::none}) {
        cashier.start([this] { openConsignments(station); }).expectScreen("cte");
        cashier.click("Incluir").enter("0100001").click("Gerar CT-e").expectScreen("dcte");
        if (leave == Key::escape) {
            cashier.press(Key::escape);
        } else {
            cashier.click("Cancelar");
        }
        // Leaving the dialog closes the CT-e's screen beneath it too, so the next pass opens it
        // anew.
        cashier.expectFinished();
    }
    EXPECT_TRUE(rowsOf(station, consignmentBook(), "0100001").front()[ct::chnfe].empty());
    EXPECT_TRUE(peers.ledger().requests().empty());
}

}  // namespace
}  // namespace orvak::transport
