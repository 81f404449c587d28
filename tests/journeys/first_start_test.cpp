#include "data/tables/empresa.h"
#include "data/tables/filial.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using support::Answer;
using support::Key;

class FirstStart : public support::ProgramTest {
protected:
    FirstStart() { shop.files().removeFolder(shop.files().home()); }

    void describeCompany() {
        startProgram().enter().expectMessage("CNPJ em branco no arquivo filial").expectScreen("dempr");
        cashier.enter("PADARIA E CONFEITARIA PAO DE CADA DIA LTDA ME").enter("RUA SETE").enter("70").enter("CENTRO");
        cashier.enter("VITORIA").enter("29015000").enter("es").enter("2733221100").enter("11222333000181");
        cashier.enter("081234567").enter("ANA").enter("ana@example.com").enter("PAO DE CADA DIA");
        cashier.expectFocus("Salvar").enter().expectFinished();
    }

    void createUser() {
        startProgram().enter().expectMessageWith("Atencao favor fazer copia externa").expectScreen("crsenha");
        cashier.enter("ANA").enter("001").enter("10032026").enter("pão7").enter("pão7");
        cashier.expectMessage("Confirma Gravação").answer(Answer::yes).expectMessage("Senha Cadastrada com Sucesso");
        cashier.expectMessage("Favor Entrar no Sistema Novamente").expectFinished();
    }
};

TEST_F(FirstStart, LeadsFromAnEmptyFolderToTheMainScreenByKeyboardAlone) {
    describeCompany();
    EXPECT_EQ(station.empresa()[data::empresa::nome], "PADARIA E CONFEITARIA PAO DE CADA DIA LTDA ME");
    EXPECT_EQ(station.filial()[data::filial::nome], "PADARIA E CONFEITARIA PAO DE CADA D");
    EXPECT_EQ(station.filial()[data::filial::estado], "ES");
    EXPECT_EQ(station.cnpj(), "11222333000181");
    EXPECT_EQ(shop.files().read("TELA"), "1\n");

    createUser();
    logIn("PÃO7").expectMessage("Senha Inválida").expectValue("Senha", "");
    cashier.enter("pão7").expectScreen("DRAVO");
}

}  // namespace
}  // namespace orvak
