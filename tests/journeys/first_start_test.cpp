/*
 * Drives the program by keyboard from an emptied home folder to its main screen, then on to a sale
 * that the tax authority receives. The steps build on one another through the files they leave
 * behind: describeCompany comes first, createUser needs the company, and configure needs the
 * user's password. The first two start the program, the third logs in, and all three wait until it
 * has finished, so the next step meets what was stored and not what a running program remembers.
 */
#include "data/resources.h"
#include "data/tables/empresa.h"
#include "data/tables/filial.h"
#include "data/tables/venda.h"
#include "support/counters/nfce_test_base.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using support::Answer;

/// The steps of docs/installing.md.
class FirstStart : public support::NfceTestBase<support::ProgramTest> {
protected:
    // The base class is fully built before this body runs, so whatever it put into the home folder
    // is gone before a test begins.
    FirstStart() { shop.files().removeFolder(shop.files().home(), shop.files().home().parent()); }

    // Uses the password that createUser stores, so a sale can be started only after that step.
    support::Operator& openCounter() override { return logIn("pão7").enter(); }

    // The values go in by position, one Enter for each field, so their order here must be the
    // order of the form.
    void describeCompany() {
        startProgram().enter().expectMessage("CNPJ em branco no arquivo filial").expectScreen("dempr");
        cashier.enter("PADARIA E CONFEITARIA PAO DE CADA DIA LTDA ME").enter("RUA SETE").enter("70").enter("CENTRO");
        cashier.enter("VITORIA").enter("29015000").enter("es").enter("2733221100").enter("11222333000181");
        cashier.enter("081234567").enter("ANA").enter("ana@example.com").enter("PAO DE CADA DIA");
        // The focus check guards the count of values above: one too many or too few, and the last
        // Enter would fall on another field.
        cashier.expectFocus("Salvar").enter().expectFinished();
    }

    // Relies on describeCompany: the start now goes past the message about the blank CNPJ and asks
    // for a first user instead.
    void createUser() {
        startProgram().enter().expectMessageWith("Atencao favor fazer copia externa").expectScreen("crsenha");
        cashier.enter("ANA").enter("001").enter("10032026").enter("pão7").enter("pão7");
        cashier.expectMessage("Confirma Gravação").answer(Answer::yes).expectMessage("Senha Cadastrada com Sucesso");
        cashier.expectMessage("Favor Entrar no Sistema Novamente").expectFinished();
    }

    // The command window writes straight into the tables: "use" chooses one, and the "replace"
    // lines after it change that one until the next "use".
    void configure() {
        logIn("pão7").press(forms::ctrl('L')).enter("8051").enter();
        cashier.click("Configuração Resumida").enter("01").enter("01").click("Sair").click("Janela de Comando");
        cashier.enter("use config").enter("replace simples with 1").enter("replace tpamb with 2");
        cashier.enter("use ufaliq").enter("replace cmun with 3205002 for uf = es");
        cashier.enter("use email").enter("replace idtoken with 000001").enter("replace tokennf with 0123456789ABCDEF");
        cashier.click("Sair").expectFinished();
    }
};

TEST_F(FirstStart, LeadsFromAnEmptyFolderToTheMainScreenByKeyboardAlone) {
    describeCompany();
    EXPECT_EQ(station.empresa()[data::empresa::nome], "PADARIA E CONFEITARIA PAO DE CADA DIA LTDA ME");
    // All 45 characters typed are kept in empresa, while filial holds the first 35, which cuts the
    // name inside DIA.
    EXPECT_EQ(station.filial()[data::filial::nome], "PADARIA E CONFEITARIA PAO DE CADA D");
    EXPECT_EQ(station.filial()[data::filial::estado], "ES");
    EXPECT_EQ(station.cnpj(), "11222333000181");
    EXPECT_EQ(shop.files().read("TELA"), "1\n");
    EXPECT_EQ(shop.files().read("img.png"), data::resource("img.png"));

    createUser();
    // The password tells capitals from small letters, and a refusal empties the field, so the next
    // entry starts clean.
    logIn("PÃO7").expectMessage("Senha Inválida").expectValue("Senha", "");
    cashier.enter("pão7").expectScreen("DRAVO");
}

TEST_F(FirstStart, EndsInAnAuthorisedSale) {
    describeCompany();
    createUser();
    configure();
    // The three steps above type in no customer and no product, so the rows the sale needs are
    // written directly.
    shop.add(data::venda::table, "numero|nome\n000|LOJA");
    shop.customer("0000000", {.name = "Cliente Avulso"});
    shop.product("1001", {.quant = 5});

    support::ShopPeers peers{shop};
    startSale();
    ringUp("1001", "2");
    closeWithoutDiscount();
    payCash();
    cashier.expectMessage("Nova NFC-e");
    EXPECT_EQ(peers.authority().noteCount(), 1U);
    EXPECT_EQ(peers.fiscalFaults(), "");
    // The city code is the one that configure stored for ES, which shows that the setting reached
    // the note.
    EXPECT_THAT(shop.files().read(station.folders().company / "NOTADOS.XML"), testing::HasSubstr("<cMunFG>3205002<"));
}

}  // namespace
}  // namespace orvak
