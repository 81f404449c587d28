#include "fiscal/documents/issuing.h"

#include "data/tables/chave.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/notaf.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/tbpag.h"
#include "data/tables/ufaliq.h"
#include "fiscal/documents/numbering.h"
#include "platform/base/format.h"
#include "support/basics/disk_faults.h"
#include "support/basics/fiscal_check.h"
#include "support/notes/sample_note.h"
#include "support/shop/shop.h"
#include "support/shop/town_case.h"

namespace orvak::documents {
namespace {

using namespace data;
using support::fiscalFaults;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr char person[] = "0100001";

class Issuing : public support::ShopTest {
protected:
    void sellWithNfe(const demo::Sale& sale = {.cliente = person}) {
        nota = shop.sale(sale);
        numberNfe(station, nota).orThrow();
    }
    void sellWithNfce(const demo::Sale& sale = {}) {
        nota = shop.sale(sale);
        numberNfce(station, nota).orThrow();
    }
    void setHeader(const tables::FieldSpec& field, const tables::Value& value) {
        shop.set(notasaid::table, notasaid::byNota, nota, field, value);
    }
    std::string written(const os::Path& file) { return shop.files().read(file.from(station.folders().company)); }

    static std::string values(const Result<Document>& document, std::string_view path) {
        return support::valuesOf(*xml::parse(document->xml), path);
    }

    std::string nota;
};

TEST_F(Issuing, AnNfceIsWrittenTwiceAndItsSaleBroughtIntoLine) {
    shop.product("77", {.desc = "CAFÉ & AÇÚCAR"});
    // The shop's rates for NCM 61091000 are 13.45 % federal and 17 % for the state: 30.45 % of 20.00.
    sellWithNfce({.items = {{"77", 2}}});

    const auto document = writeNfce(station, nota, {.change = 30});
    EXPECT_EQ(fiscalFaults(document->xml), "");
    EXPECT_EQ(values(document, "xProd"), "CAFE & ACUCAR");
    EXPECT_EQ(values(document, "ICMSTot/vTotTrib"), "6.09");
    EXPECT_EQ(values(document, "detPag"), "tPag=01 vPag=50.00");
    EXPECT_EQ(document->file.name(), "NOTADOS.TXT");
    EXPECT_EQ(written(document->file), document->xml);
    EXPECT_EQ(written("NOTADOS.XML"), document->xml);
    EXPECT_EQ(shop.header(nota)[notasaid::modelo], "65");

    shop.config(config::tpemis, "9");
    EXPECT_EQ(writeNfce(station, nota)->xml, document->xml);
}

TEST_F(Issuing, InRioTheCardIsAskedForOnceAndNeverRemembered) {
    shop.set(filial::table, filial::uf, "RJ");
    shop.setting("softhouse.cnpj", "99888777000100");
    shop.setting("softhouse.contato", "Suporte");
    shop.setting("softhouse.email", "suporte@exemplo.com.br");
    shop.setting("softhouse.fone", "(27) 3000-0000");
    int asked = 0;
    const IssueOptions options{.askCard = [&]() -> std::optional<CardData> {
        if (++asked > 1) return std::nullopt;
        return CardData{"45997418000153", "01", "A77"};
    }};
    sellWithNfce();
    EXPECT_EQ(values(writeComponentNfce(station, nota, options), "card"), "");
    EXPECT_EQ(station.config()[config::tpintegra], "2");

    sellWithNfce({.tipo = "R"});
    const auto document = writeComponentNfce(station, nota, options);
    EXPECT_EQ(fiscalFaults(document->xml), "");
    EXPECT_EQ(values(document, "card"), "tpIntegra=2 CNPJ=45997418000153 tBand=01 cAut=A77");
    EXPECT_EQ(values(document, "infRespTec/fone"), "2730000000");
    EXPECT_EQ(written("C:\\ORVAK-e\\tec\\tecno.XML"), document->xml);
    EXPECT_EQ(values(writeComponentNfce(station, nota, options), "card"), "tpIntegra=2");
}

TEST_F(Issuing, AnNfeOfTheNormalRegimeStoresItsTaxes) {
    shop.config(config::simples, "3");
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::pis, "1.65"_d);
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::cofins, "7.6"_d);
    sellWithNfe({.items = {{"1001", 2}}, .cliente = person});
    setHeader(notasaid::transp, "001");
    setHeader(notasaid::fret_p, "");

    const auto document = writeNfe(station, nota);
    EXPECT_EQ(fiscalFaults(document->xml), "");
    EXPECT_NE(values(document, "transporta/xNome"), "");
    const tables::Row item = shop.row(saida::table, saida::byNota, nota);
    EXPECT_THAT((std::vector{item[saida::bicms], item[saida::vlicms], item[saida::vpis], item[saida::vcofins]}),
                ElementsAre(20, "3.40"_d, "0.33"_d, "1.52"_d));
    EXPECT_EQ(shop.header(nota)[notasaid::imposto], "3.40"_d);
    EXPECT_EQ(shop.header(nota)[notasaid::fret_p], "0");
}

TEST_F(Issuing, InstalmentsAreBilledInTheOrderOfTheirNumbers) {
    shop.add(tbpag::table, "codigo|tpnfce\nBB|15");
    sellWithNfe();
    shop.empty(receber::table);
    for (int number = 1; number <= 11; ++number) {
        shop.add(receber::table, format("numero|codigo|tipo|valor\n{0}/{1}|{2}|BB|{1}", nota, number, person));
    }
    EXPECT_EQ(values(writeNfe(station, nota), "vDup"), "1.00 2.00 3.00 4.00 5.00 6.00 7.00 8.00 9.00 10.00 11.00");
    EXPECT_THAT(shop.column(receber::table, receber::nf_fiscal), Each(shop.header(nota)[notasaid::nf_fiscal]));
}

TEST_F(Issuing, AReversalLosesItsReceivablesOnlyOnceItIsWritten) {
    sellWithNfe();
    setHeader(notasaid::etipo1, "3");
    EXPECT_EQ(writeNfe(station, nota).error().message(), "Programa abortado falta justificativa do estorno");

    setHeader(notasaid::just, "Mercadoria nao saiu");
    {
        const auto held = shop.hold(receber::table);
        EXPECT_TRUE(tables::isHeld(writeNfe(station, nota).error()));
    }
    EXPECT_FALSE(shop.files().exists(station.folders().company / "NOTADOS.TXT"));
    support::DiskFaults::install(shop.files())->strike(support::DiskFault::error, 1, "NOTADOS.XML*");
    EXPECT_THAT(writeNfe(station, nota).error().message(), HasSubstr("NOTADOS.XML"));
    EXPECT_EQ(shop.rows(receber::table).size(), 1U);

    EXPECT_EQ(values(writeNfe(station, nota), "infAdFisco"), "Mercadoria nao saiu");
    EXPECT_TRUE(shop.rows(receber::table).empty());
}

TEST_F(Issuing, TheComponentsNfeRenumbersItemsAndRefersToEveryListedKey) {
    sellWithNfe({.items = {{"1002"}, {"1001"}}, .cliente = person});
    setHeader(notasaid::chaveref, std::string(44, '1'));
    shop.add(chave::table, format("chavecampo|nota\n{}|\n|x\n{}|", std::string(44, '1'), std::string(44, '2')));

    const auto document = writeComponentNfe(station, nota);
    EXPECT_EQ(fiscalFaults(document->xml), "");
    EXPECT_EQ(values(document, "refNFe"), std::string(44, '1') + " " + std::string(44, '2'));
    EXPECT_EQ(station.open(chave::table).recordCount(), 2);
    EXPECT_THAT(shop.column(saida::table, saida::item), ElementsAre(2, 1));
    EXPECT_EQ(shop.header(nota)[notasaid::modelo], "55");
    EXPECT_EQ(written("C:\\ORVAK-e\\tec\\TECNONFE.XML"), document->xml);

    setHeader(notasaid::chaveref, support::sampleReferencedKey);
    EXPECT_EQ(values(writeComponentNfe(station, nota), "refNFe"), support::sampleReferencedKey) << "not its list";
}

TEST_F(Issuing, AnotherDaysNoteIsOnlyRecreated) {
    sellWithNfe({.cliente = person, .data = station.day() - 1});
    EXPECT_EQ(writeNfe(station, nota).error().message(), "Favor acertar a data de emissao da nota");
    const auto document = writeComponentNfe(station, nota, {.recreate = true});
    EXPECT_EQ(written("NOTADOS.TXT"), document->xml);

    shop.config(config::tipoint, "S");
    EXPECT_FALSE(writeNfe(station, nota, {.recreate = true}));
}

TEST_F(Issuing, ComplementaryAndEarlierDocumentsHaveTheirOwnFiles) {
    shop.set(notaf::table, notaf::nfiscal, 41);
    shop.config(config::enviorp, "C:\\envio");
    sellWithNfe();
    setHeader(notasaid::nota, "C100001");

    const auto document = writeNfe(station, "C100001");
    EXPECT_TRUE(document->complementary);
    EXPECT_EQ(fiscalFaults(document->xml), "");
    EXPECT_THAT(shop.root.names(station.folders().company / "NOTA*.TXT"), ElementsAre("NOTAXML.TXT"));
    EXPECT_EQ(document->file.name(), "NOTAXML.XML");
    EXPECT_EQ(writeEarlierComplement(station, "C100001")->file.name(), "NOTAXML.XML");
    EXPECT_EQ(writeEarlierNfeBody(station, "C100001")->file.name(), "nf000042-nfe.xml");
    const auto layout2 = writeLayout2Complement(station, "C100001");
    EXPECT_EQ(written("C:\\envio\\nf000042-nfe.xml"), layout2->xml);
}

TEST_F(Issuing, TheEarlierWritersStoreNothingOfTheNote) {
    shop.set(notaf::table, notaf::nfiscal, 41);
    shop.config(config::enviorp, "C:\\envio");
    sellWithNfe({.items = {{"1001", "2.5"_d}}, .cliente = person, .tipo = "P"});
    setHeader(notasaid::nota, "C100001");
    const auto tables = [&] {
        std::vector<std::string> bytes;
        for (const char* table : {"notasaid.dbf", "saida.dbf", "receber.dbf"})
            bytes.push_back(shop.files().read(station.folders().company / table));
        return bytes;
    };
    const std::vector<std::string> before = tables();
    for (const auto write : {writeEarlierNfeBody, writeEarlierComplement, writeLayout2Complement}) {
        const auto document = write(station, "C100001");
        ASSERT_TRUE(document) << document.error().message();
        EXPECT_EQ(written(document->file), document->xml);
        EXPECT_TRUE(tables() == before);
    }
}

/// The firm stands in Serra, which is the code that `ufaliq` keeps for its state.
TEST_F(Issuing, EveryFormNamesTheCustomersOwnTown) {
    shop.empty(ufaliq::table);
    shop.add(ufaliq::table, "uf|aliquota|cmun\nES|17|3205002\nBA|18|2927408\nMG|18|3106200");
    const std::vector<support::TownCase> cases{
        {"Vitória", "ES", "", "3205309"},
        {"  vila velha ", "ES", "", "3205200"},
        {"SÃO MATEUS", "ES", "", "3204906"},
        {"Vitória", "BA", "", "2927408"},  // No town of Bahia bears the name.
        {"Serra Alta do Norte", "ES", "", "3205002"},
        // Longer than the city field, which keeps "CACHOEIRO DE ITAPEMI".
        {"Cachoeiro de Itapemirim", "ES", "", "3201209"},
        {"CACHOEIRO DE", "ES", "", "3205002"},
        {"São Sebastião do Rio Preto", "MG", "", "3106200"},  // Two towns begin so.
        {"Vitória", "ES", "3205200", "3205200"}};
    using Writer = Result<Document> (*)(common::Station&, std::string_view, const IssueOptions&);
    for (const auto& [city, state, ownCode, expected] : cases) {
        shop.customer(person, {.uf = state, .city = city, .cityCode = ownCode});
        for (const auto& [model, write] : std::vector<std::pair<char, Writer>>{
                 {'e', writeNfe}, {'e', writeComponentNfe}, {'c', writeNfce}, {'c', writeComponentNfce}}) {
            model == 'e' ? sellWithNfe() : sellWithNfce({.cliente = person});
            const auto document = write(station, nota, {});
            ASSERT_TRUE(document) << document.error().message();
            EXPECT_EQ(values(document, "enderDest/cMun"), expected) << city << " " << state;
            EXPECT_EQ(fiscalFaults(document->xml), "") << city << " " << state;
        }
    }
}

TEST_F(Issuing, TheRecoveryNfceGivesTheCustomerAState) {
    shop.set(cliente::table, cliente::byCodigo, person, cliente::uf_cli, "");
    sellWithNfce({.cliente = person});
    EXPECT_EQ(values(writeRecoveryNfce(station, nota), "enderDest/UF"), "ES");
    EXPECT_EQ(shop.row(cliente::table, cliente::byCodigo, person)[cliente::uf_cli], "ES");
}

TEST_F(Issuing, SharesAreStoredForAConsumerOfAnotherStateAndSummedAfreshEachTime) {
    shop.empty(ufaliq::table);
    shop.add(ufaliq::table, "uf|aliquota|cmun\nES|17|3205309\nMG|18|3106200");
    shop.customer("0100008", {.taxNumber = "45997418000153", .registration = "0623079040081", .uf = "MG"});
    shop.customer("0100009", {.uf = "MG"});
    sellWithNfe({.items = {{"1001", 10}, {"1001", 5}}, .cliente = "0100009"});

    storeInterstateShares(station, nota, "0100008").orThrow();
    EXPECT_THAT(shop.column(saida::table, saida::picmsinter), Each(0));
    storeInterstateShares(station, nota, "0100009").orThrow();
    EXPECT_THAT(shop.column(saida::table, saida::vicmsufdes), ElementsAre(6, 3));
    for (int build = 0; build < 2; ++build) EXPECT_EQ(values(writeNfe(station, nota), "ICMSTot/vICMSUFDest"), "9.00");
}

}  // namespace
}  // namespace orvak::documents
