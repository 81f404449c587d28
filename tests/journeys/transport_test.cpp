// The transport documents worked by keyboard alone, from the main screen: a vehicle and a driver registered, an MDF-e
// of three NF-e read from their files issued, printed and closed, another cancelled; a CT-e from the support console
// issued, printed and cancelled, and a skipped number voided; the main screen still at work after a restart.
#include "data/tables/cfiscal.h"
#include "data/tables/config.h"
#include "data/tables/cte.h"
#include "data/tables/mdfeidoc.h"
#include "data/tables/mdferodo.h"
#include "data/tables/motorista.h"
#include "data/tables/percurso.h"
#include "fiscal/documents/access_key.h"
#include "fiscal/transport/document_rows.h"
#include "platform/base/text.h"
#include "support/basics/supplier_note.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using support::Key;
using testing::HasSubstr;
namespace md = data::mdfeidoc;
namespace ct = data::cte;

constexpr char mainScreen[] = "DRAVO";
constexpr char keyField[] = "Informar a chave na NF-e/CT-e";

class TransportJourney : public support::ProgramTest {
protected:
    /// A shop of Vitória that sends NF-e and carries them; the CT-e has its sender and recipient.
    void SetUp() override {
        shop.config(data::config::tpemit, "2");
        shop.supplier("00001", {.name = "INDUSTRIA SOL & CIA", .taxNumber = "33444555000181"});
        shop.customer("0100002", {.name = "LOJA <CENTRAL>", .taxNumber = "44555666000181"});
        shop.add(data::cfiscal::table, "cd_fiscal|descricao\n5353|PRESTACAO DE SERVICO DE TRANSPORTE");
    }

    support::Operator& yes() { return cashier.press(forms::alt('S')); }

    /// Tab until that control has the focus.
    support::Operator& tabTo(const std::string& control) {
        for (int pressed = 0; pressed < 40 && cashier.focus() != control; ++pressed) cashier.press(Key::tab);
        return cashier.expectFocus(control);
    }

    /// From the main screen, its tile "MDF-e".
    support::Operator& openManifests() { return tabTo("MENUMDFE").press(Key::enter).expectScreen("mdfe1"); }

    /// The file of an authorised NF-e of ours to a customer of Vitória; answers its name and its key.
    std::pair<std::string, std::string> putNote(long number) {
        const support::SupplierNote note{.emitterCnpj = station.cnpj(),
                                         .recipientCnpj = "44555666000181",
                                         .number = number,
                                         .items = {{.code = "1001", .description = "MESA & CIA"}}};
        const std::string name = format("nfe{}.xml", number);
        shop.files().write(station.folders().company / name, support::supplierXml(note));
        return {name, support::supplierKey(note)};
    }

    static std::string carried(std::int64_t number) {
        return documents::AccessKey{.stateCode = "32",
                                    .yearMonth = "2603",
                                    .cnpj = "99888777000166",
                                    .number = number,
                                    .code = documents::numericCodeOf(number)}
            .text();
    }

    void registerVehicleAndDriver() {
        cashier.press(forms::ctrl(Key::pageUp), 2).expectFocus("Incluir").press(Key::enter);
        cashier.expectFocus("Código interno do veículo").enter("00001").enter("MTQ1A23").enter("es");
        cashier.enter("8500").enter("12345678").enter("20000").enter("60").enter("01").enter("02").enter("");
        cashier.expectFocus("Salvar").press(Key::enter).expectMessageWith("Grupo de UF válidas: [Acre-AC]");
        cashier.expectFocus("UF em que veículo está licenciado").enter("ES").enterUntil("Salvar").press(Key::enter);
        cashier.press(forms::ctrl(Key::pageDown)).expectFocus("Incluir").press(Key::enter);
        cashier.enter("12345678909").enter("JOSÉ D'ÁVILA & FILHOS").expectFocus("Salvar").press(Key::enter);
        cashier.press(forms::ctrl(Key::pageDown)).expectFocus("Incluir");
    }

    /// Sends the MDF-e of the control number, with its load, through the route form: the states crossed are typed
    /// into its grid, and Enter on the first empty row goes on to the loading town.
    void sendManifest(const std::string& control, const std::string& value, const std::string& weight,
                      const std::vector<std::string>& crossed = {}) {
        cashier.expectFocus("Incluir").press(Key::enter).enter(control);
        tabTo("btngeramdfe").press(Key::enter).expectScreen("mdfecomp");
        cashier.enter().enter(value).enter(weight).expectFocus("Continuar").press(Key::enter);
        cashier.expectScreen("percurso").expectFocus("UF de início da viagem").enter().enter();
        for (const std::string& state : crossed) cashier.enter(state);
        cashier.enter().expectFocus("Município de carregamento <F2>").enter("3205309");
        tabTo("Confirmar").press(Key::enter).expectMessage("MDFE Transmitido com sucesso");
    }

    tables::Row manifest(const std::string& control) const {
        return transport::rowsOf(station, transport::manifestBook(), control).front();
    }

    support::ShopPeers peers{shop};
};

TEST_F(TransportJourney, TransportDocumentsAreWorkedByKeyboardAlone) {
    logIn().expectFocus("consumerSale").press(Key::right, 2).expectFocus("MENUMDFE").press(Key::enter);
    registerVehicleAndDriver();
    ASSERT_EQ(shop.rows(data::mdferodo::table).size(), 1U);
    EXPECT_EQ(shop.rows(data::mdferodo::table).front()[data::mdferodo::uf], "ES");
    EXPECT_EQ(shop.rows(data::motorista::table).front()[data::motorista::xnome], "JOSÉ D'ÁVILA & FILHOS");

    // Three NF-e, each read from its file; the vehicle and driver, checked, come back for the second and third.
    std::vector<std::string> keys;
    for (const long number : {11L, 12L, 13L}) {
        const auto [file, key] = putNote(number);
        cashier.expectFocus("Incluir").press(Key::enter).expectFocus("Numero de Controle");
        if (keys.empty()) {
            cashier.enter().enter("00001").expectValue("Placa do veiculo", "MTQ1A23").enter().enter("12345678909");
            cashier.expectValue("Nome do Motorista", "JOSÉ D'ÁVILA & FILHOS");
        } else {
            cashier.enter("0100001").expectValue("Placa do veiculo", "MTQ1A23");
        }
        cashier.expectFocus(keyField)
            .expectText("se não souber a chave da nota favor")
            .press(Key::enter)
            .expectFocus("Chave NF-e/CT-e")
            .press(Key::enter);
        cashier.expectScreen("arquivo").enter(file).expectValue(keyField, key);
        cashier.expectValue("Código do Municipio Descarga", "3205309").enterUntil("Salvar").press(Key::enter);
        keys.push_back(key);
    }
    const std::vector<tables::Row> documents = transport::rowsOf(station, transport::manifestBook(), "0100001");
    ASSERT_EQ(documents.size(), 3U);
    for (std::size_t index = 0; index < keys.size(); ++index) EXPECT_EQ(documents[index][md::chaveref], keys[index]);

    sendManifest("0100001", "2750,50", "1500", {"MG", "rj"});
    EXPECT_EQ(shop.column(data::percurso::table, data::percurso::ufdestino), (std::vector<std::string>{"MG", "RJ"}));
    const std::string key = trim(manifest("0100001")[md::chnfe]);
    EXPECT_EQ(manifest("0100001")[md::nprot], peers.transport().protocolOf(key));
    EXPECT_EQ(manifest("0100001")[md::vcarga], "2750.50"_d);
    EXPECT_EQ(manifest("0100001")[md::qcarga], 1500);
    tabTo("btngerapdfmdfe").press(Key::enter);
    const std::string damdfe = shop.files().read(os::Path{"C:\\ORVAK-E\\PDF"} / (key + "-damdfe.pdf"));
    EXPECT_THAT(damdfe, HasSubstr("SEM VALOR FISCAL"));
    tabTo("Command4").press(Key::enter).expectMessage("Nota encerrada");
    EXPECT_FALSE(manifest("0100001")[md::proenc].empty());
    cashier.press(Key::escape);

    // A second MDF-e, of a key typed, is cancelled.
    openManifests().press(Key::enter).enter().enter("00001").enter().enter("12345678909").enter(carried(21));
    cashier.enter("3205309").enterUntil("Salvar").press(Key::enter);
    sendManifest("0100002", "100", "10");
    tabTo("btncancelamdfe").press(Key::enter).expectMessage("Cancelamento homologado");
    EXPECT_FALSE(manifest("0100002")[md::procan].empty());
    cashier.press(Key::escape).expectScreen(mainScreen);

    // The CT-e, whose shortcut menu the main screen never shows, from the support console.
    cashier.press(forms::ctrl('L')).enter("8051").enter();
    tabTo("Janela de Comando").press(Key::enter).enter("do menucte").expectScreen("cte").expectFocus("Incluir");
    cashier.press(Key::enter)
        .enter()
        .expectText("se não souber a chave da nota favor")
        .enter(carried(7))
        .expectFocus("Salvar")
        .press(Key::enter);
    cashier.expectFocus("Incluir").press(Key::enter).enter("0100001").enter(carried(8)).press(Key::enter);
    ASSERT_EQ(transport::rowsOf(station, transport::consignmentBook(), "0100001").size(), 2U);
    cashier.expectFocus("Incluir").press(Key::enter).enter("0100001");
    tabTo("Gerar CT-e").press(Key::enter).expectScreen("dcte").expectFocus("Codigo do remetente:");
    cashier.enter("00001").enter().enter().enter("0100002").enter("150,00").enter("150,00").enter().enter("150,00");
    cashier.enter().enter("5353").enterUntil("Data prevista da entrega").enter("12032026");
    cashier.expectFocus("Valor total da carga").enter("2750,50").enterUntil("Quantidade da Carga").enter("320,5");
    cashier.enter().enter("12345678").enter("0").enter().expectFocus("Confirmar").press(Key::enter);
    // The screen closes after the exchange; opened again, it calls the CT-e back by its control number.
    cashier.expectScreen("janelacomando").enter("do menucte").expectScreen("cte").expectFocus("Incluir");
    cashier.press(Key::enter).enter("0100001");
    const tables::Row consignment = transport::rowsOf(station, transport::consignmentBook(), "0100001").front();
    const std::string consignmentKey = trim(consignment[ct::chnfe]);
    EXPECT_EQ(consignment[ct::nprot], peers.transport().protocolOf(consignmentKey));
    EXPECT_EQ(consignment[ct::vcarga], "2750.50"_d);
    EXPECT_EQ(consignment[ct::dprev], Date(2026, 3, 12));
    tabTo("Gerar PDF").press(Key::enter);
    const std::string dacte = shop.files().read(station.monthFolders().novodiretorio / (consignmentKey + "-cte.pdf"));
    EXPECT_THAT(dacte, HasSubstr("SEM VALOR FISCAL"));
    // The cancellation asks nothing, and the screen closes once it is registered.
    tabTo("Cancelar CT-e").press(Key::enter).expectMessage("CTe Cancelado").expectScreen("janelacomando");
    EXPECT_TRUE(peers.transport().hasEvent(consignmentKey, orvak::peers::cancellationEvent));
    cashier.enter("do menucte").expectScreen("cte");
    tabTo("Inutilizar Numeração").press(Key::enter).expectScreen("inutcte").enter("5").enter("5");
    cashier.expectFocus("Confirma").press(Key::enter).expectMessage("Confirma Inutililzacao de notas?");
    yes().expectMessageWith("Inutilizacao de numero homologado").expectScreen("cte");
    EXPECT_TRUE(peers.transport().isVoided(station.cnpj() + "57001", 5));
    cashier.press(Key::escape).expectScreen("janelacomando").press(Key::escape, 2).expectFinished();

    // The support screen ends the program; started again, the main screen and its tiles still work.
    logIn();
    openManifests().press(Key::escape).expectScreen(mainScreen).expectFocus("MENUMDFE");
    cashier.press(Key::left).press(Key::enter).expectMessage("Nova NF-e");
    EXPECT_EQ(peers.fiscalFaults(), "");
}

}  // namespace
}  // namespace orvak
