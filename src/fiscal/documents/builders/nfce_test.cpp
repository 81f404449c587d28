/*
 * Tests the NFC-e from end to end: each test changes a sample note, builds the document and
 * compares the values found at an element path, joined into one text. The fixture makes a new note
 * for each test, so changes do not carry over from one to the next. Within a test they add up, and
 * several expectations rely on what earlier lines have set.
 */
#include <gmock/gmock.h>

#include "fiscal/documents/refusals.h"
#include "support/notes/sample_note.h"

namespace orvak::documents {
namespace {

using namespace support;
using testing::EndsWith;
using testing::StartsWith;

class Nfce : public testing::Test {
protected:
    // Builds the document anew on each call, so the note can be changed between two expectations.
    std::string values(std::string_view path, Dialect dialect = Dialect::lines) const {
        return valuesOf(contentOf(buildNfce(note, dialect)), path);
    }

    Note note = sampleNote(Model::nfce);
};

TEST_F(Nfce, IsRefusedWithTheReasonAndItsTitle) {
    struct Case {
        std::string message;
        std::optional<std::string> title;
        std::function<void(Note&)> spoil;
    };
    // The two codes differ on purpose: the refusal for a missing product must name 7891, not 1001.
    sell(note, "1001", 1, 10).codigod = "7891";
    // A title may be absent, empty or a text, and the three are told apart. Messages are compared
    // whole, including the space after 7891.
    for (const auto& [message, title, spoil] : std::vector<Case>{
             {"Favor acertar a data de emissao da nota", std::nullopt, [](Note& bad) { bad.day = bad.day + 1; }},
             {"Codigo nao cadastrado no estoque 7891 ", "", [](Note& bad) { bad.products.clear(); }},
             {"Programa abortado falta justificativa do estorno", "", [](Note& bad) { bad.header.etipo1 = "3"; }},
             {"Nota com problema favor contactar suporte", "Atenção", [](Note& bad) { bad.items[0].quantidade = -1; }},
             {"Situação tributária \"030\" com CFOP 5102 inválida no item 1 Codigo do Produto->1001", std::nullopt,
              [](Note& bad) {
                  bad.settings.simples = "3";
                  bad.items[0].st = "030";
              }}}) {
        // Each case spoils its own copy, so one fault cannot hide the next.
        Note bad = note;
        spoil(bad);
        const auto draft = buildNfce(bad, Dialect::component);
        ASSERT_FALSE(draft) << message;
        EXPECT_EQ(draft.error().message(), message);
        EXPECT_EQ(titleOf(draft.error()), title) << message;
    }
}

TEST_F(Nfce, ItemsGoByTaxSituationAndTheFirstBearsTheCharges) {
    note.settings.simples = "3";
    // Codes, situations and order of sale all disagree, so "3 2 1" can come only from sorting by
    // situation.
    sell(note, "1", 1, 10, "102");
    sell(note, "3", 1, 10, "000");
    sell(note, "2", 1, 10, "040");
    note.header.frete = 10;
    note.header.outras = 5;

    const xml::Element content = contentOf(buildNfce(note, Dialect::lines));
    EXPECT_EQ(valuesOf(content, "cProd"), "3 2 1");
    // The charges are on item 3, first after sorting, and not on item 1, which was sold first.
    EXPECT_THAT(valuesOf(*content.find("det"), "prod"), EndsWith("vFrete=10.00 vOutro=5.00 indTot=1"));
    // The path covers all three items, so a single value shows that the other two have no freight.
    EXPECT_EQ(valuesOf(content, "prod/vFrete"), "10.00");
}

TEST_F(Nfce, TheCfopChoosesTheGroupOfAnItemWithoutCsosn) {
    struct Case {
        int profile;
        std::string cfop;
        std::string group;
    };
    // The empty situation is what leaves the choice of group to the CFOP.
    Item& item = sell(note, "1", 1, 10, "");
    // Base, rate and value: 2.56 percent of 10 is 0.256, stated as 0.26 in the first case.
    item.icms = {10, "2.56"_d, "0.26"_d};
    item.substitution = {.base = 13, .value = 2};
    for (const auto& [profile, cfop, group] :
         std::vector<Case>{{0, "6201", "orig=0 CSOSN=101 pCredSN=2.56 vCredICMSSN=0.26"},
                           {0, "5151", "orig=0 CSOSN=102"},
                           {0, "5910", "orig=0 CSOSN=400"},
                           {0, "6401", "orig=0 CSOSN=202 modBCST=0 vBCST=13.00 pICMSST=0 vICMSST=2.00"},
                           {0, "5202", "orig=0 CSOSN=900 modBCST=0 vBCST=13.00 pICMSST=0 vICMSST=2.00"},
                           {0, "5933", ""},
                           {252, "5401", "orig=0 CSOSN=102"},
                           {252, "5405", "orig=0 CSOSN=500 vBCSTRet=0.00 pST=17.00 vICMSSTRet=0.00"}}) {
        note.settings.profile = common::Profile{profile};
        item.codfisc = cfop;
        EXPECT_EQ(values("ICMS/*"), group) << cfop;
    }
    // The item still has CFOP 5405 from the last case. Profile 252 accepted it, and profile 0 must
    // refuse it.
    note.settings.profile = common::Profile{0};
    EXPECT_THAT(buildNfce(note, Dialect::lines).error().message(), EndsWith("no item 1 Codigo do Produto->1"));
}

TEST_F(Nfce, ApproximateTaxIsTotalledOnlyWhereItIsStated) {
    // The two rates add up to 15 percent, which is 1.50 on the first item.
    note.approximateRates["61091000"] = {10, 5};
    sell(note, "1", 1, 10, "").codfisc = "5151";
    sell(note, "2", 1, 100, "900");
    note.products["1"].complement = "AZUL";
    // One value is the item's and the other the total's. The second item states none, and its
    // 100.00 must not enter the total.
    EXPECT_EQ(values("vTotTrib"), "1.50 1.50");
    EXPECT_EQ(values("infAdProd"), "Tributo aproximado informado FONTE:IBPT AZUL");

    note.settings.approximateTax = false;
    EXPECT_EQ(values("vTotTrib"), "");
}

TEST_F(Nfce, PaymentsAddUpToTheNote) {
    sell(note, "1", 1, 50);
    note.instalments = {{.valor = 30, .tpnfce = "03"}, {.valor = 24, .tpnfce = "01"}};
    // The note is worth 50.00, so the second payment is cut from 24.00 to 20.00.
    EXPECT_EQ(values("detPag"), "tPag=03 vPag=30.00 tPag=01 vPag=20.00");
    note.instalments.back().valor = "19.99"_d;
    // 19.99 leaves one cent open, which the last payment takes.
    EXPECT_EQ(values("detPag"), "tPag=03 vPag=30.00 tPag=01 vPag=20.00");
    note.instalments.pop_back();
    // With that payment gone, the missing 20.00 appears under kind 99.
    EXPECT_EQ(values("detPag"), "tPag=03 vPag=30.00 tPag=99 vPag=20.00");

    // This profile turns `descprom` into a discount, so the note falls to 30.00 and the one
    // payment covers it. `vDesc` shows twice, for the item and for the total.
    note.settings.profile = common::Profile{19};
    note.header.descprom = 20;
    EXPECT_EQ(values("detPag"), "tPag=03 vPag=30.00");
    EXPECT_EQ(values("vDesc"), "20.00 20.00");
}

TEST_F(Nfce, AnOfflineKeyBringsTheContingencyElements) {
    sell(note, "1", 1, 10);
    note.products["1"].codexp = "7891234567895";
    EXPECT_EQ(values("cEAN", Dialect::component), "7891234567895");
    // The same product in the other dialect: a valid code is not enough by itself.
    EXPECT_EQ(values("cEAN"), "SEM GTIN");

    giveKey(note, Model::nfce, offlineEmission);
    EXPECT_EQ(values("cEAN", Dialect::component), "SEM GTIN");
    EXPECT_EQ(values("dhCont"), "2020-05-20T14:30:05-03:00");
    EXPECT_EQ(values("xJust"), "Problemas de conexao com a internet");
    // The reason must also reach the draft's header, not just the XML.
    EXPECT_EQ(buildNfce(note, Dialect::lines)->header.just, "Problemas de conexao com a internet");
}

TEST_F(Nfce, EachDialectNamesTheBuyerItsOwnWay) {
    sell(note, "1", 1, 10);
    note.header.cliente = "0000000";
    note.header.mensagem = "OLA";
    note.header.nome = "ANA";
    note.header.cpf_cli = "52998224725";
    // A walk-in customer gives no `dest`, although the header names a buyer.
    EXPECT_EQ(values("dest"), "");
    // Without an address this dialect leaves the buyer out, while the component dialect below
    // names her.
    EXPECT_EQ(values("infCpl"), "OLA Vend:001");
    EXPECT_EQ(values("infCpl", Dialect::component), "Nome:ANA// CPF:52998224725//OLA Vend:001");

    note.header.obsc = "RUA A";
    EXPECT_EQ(values("infCpl"), "OLANome:ANA CPF:52998224725 Endereco:RUA A Vend:001");
    note.emitter.municipality = "3304557";
    // The notice depends on the state in the key, so a new key is needed after the municipality
    // has changed.
    giveKey(note, Model::nfce);
    EXPECT_THAT(values("infCpl", Dialect::component), StartsWith("PROCON: Av. Rio Branco"));
    EXPECT_THAT(values("infCpl", Dialect::component),
                EndsWith("2827060OLANome:ANA// CPF:52998224725 Endereco:RUA A Vend:001"));
}

TEST_F(Nfce, TheRecoveryVariantHasTheEarlierHeader) {
    sell(note, "1", 1, 10);
    note.operation = "VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS";
    makeCompany(note.customer, "082.111.22-3");
    moveToBahia(note.customer);
    giveKey(note, Model::nfce, offlineEmission);
    // The ordinary form cuts the text at 35 characters.
    EXPECT_EQ(values("natOp"), "VENDA DE MERCADORIA ADQUIRIDA OU RE");

    const xml::Element content = contentOf(buildRecoveryNfce(note));
    EXPECT_THAT(valuesOf(content, "ide"), testing::HasSubstr("DE TERCEIROS indPag=1 mod=65"));
    EXPECT_THAT(valuesOf(content, "ide"), testing::HasSubstr("14:30:05-02:00 tpNF=1 idDest=2"));
    // Nothing follows `verProc`, which shows that the contingency elements are missing although
    // the key is an offline one.
    EXPECT_THAT(valuesOf(content, "ide"), EndsWith("verProc=1.0"));
    EXPECT_THAT(valuesOf(content, "dest"), EndsWith("indIEDest=1 IE=082111223"));
}

}  // namespace
}  // namespace orvak::documents
