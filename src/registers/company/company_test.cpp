/*
 * Drives the company and employee screens through a simulated cashier and then compares the stored
 * rows. The steps of a script depend on the ones before, since typing goes on where the last
 * answer or message left the cursor. A held row and a second terminal stand for other users at
 * work.
 */
#include "data/tables/empresa.h"
#include "data/tables/filial.h"
#include "data/tables/funciona.h"
#include "registers/company/company_data.h"
#include "registers/company/employees.h"
#include "support/shop/shop.h"

namespace orvak::registers {
namespace {

using namespace data;
using support::Answer;
using testing::ElementsAre;

using CompanyScreens = support::ShopTest;

TEST_F(CompanyScreens, OnlySavingMakesTheCompanyTheEmitter) {
    const std::string emitter = station.filial()[filial::nome];
    // The blank contact makes the first save stop, and the blank `obs` is the case in which the
    // branch must keep its own email.
    shop.set(empresa::table, empresa::nome_conta, "");
    shop.set(empresa::table, empresa::obs, "");
    shop.set(filial::table, filial::email, "loja@example.com");
    cashier.start([&] { editCompanyData(station); }).enter("NOVO NOME").fill("Telefone", "2733334444");
    cashier.click("Salvar").expectMessage("Favor preencher  o nome do contato da empresa").enter("RUI");
    {
        // The row is held until the end of this block, so the same save succeeds afterwards.
        const auto held = shop.hold(filial::table);
        cashier.click("Salvar").expectMessage("Registro em uso em outro terminal");
    }
    // The company's row already has the new name although neither save went through; the emitter's
    // does not.
    EXPECT_EQ(station.empresa()[empresa::nome], "NOVO NOME");
    EXPECT_EQ(station.filial()[filial::nome], emitter);

    cashier.click("Salvar").expectFinished();
    EXPECT_EQ(station.filial()[filial::nome], "NOVO NOME");
    EXPECT_EQ(station.filial()[filial::fax], "2733334444");
    EXPECT_EQ(station.filial()[filial::email], "loja@example.com");
}

TEST_F(CompanyScreens, AnEmployeeIsSavedAtTheSalaryAndMayServeAsAModel) {
    cashier.start([&] { editEmployees(station); }).enter("9").expectMessage("Código inválido");
    // A blank code offers a new employee, whose code 01001 is given out during the save.
    cashier.enter().answer(Answer::yes).enter("Ana").fill("Cargo", "Caixa");
    cashier.enter("1500").expectMessage("Confirma Inclusão?").answer(Answer::yes);
    cashier.enter("01001").fill("Salario", "1600").expectMessage("Confirma Alteração?").answer(Answer::yes);
    // Ana is loaded, her code is erased, and the No leaves her data on show. Only name and salary
    // are typed next, so Bia's "Caixa" comes from Ana.
    cashier.enter("01001").press(support::Key::up).press(support::Key::del).enter().answer(Answer::no);
    cashier.enter("Bia").fill("Salario", "1400").expectMessage("Confirma Inclusão?").answer(Answer::yes);

    EXPECT_THAT(shop.column(funciona::table, funciona::codigo), ElementsAre("01001", "01002"));
    EXPECT_THAT(shop.column(funciona::table, funciona::salario), ElementsAre(1600, 1400));
    EXPECT_THAT(shop.column(funciona::table, funciona::cargo), ElementsAre("Caixa", "Caixa"));
}

TEST_F(CompanyScreens, AnEmployeeSavedElsewhereSinceHeWasFoundIsNotWrittenOver) {
    cashier.start([&] { editEmployees(station); }).enter().answer(Answer::yes).enter("Ana").fill("Cargo", "Caixa");
    cashier.enter("1500").expectMessage("Confirma Inclusão?").answer(Answer::yes);
    cashier.enter("01001").fill("Cargo", "Gerente");
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    tables::Table theirs = other->open(funciona::table);
    // This change falls between finding Ana and saving her, so 1700 must survive and the typed
    // "Gerente" must not be stored.
    theirs.update(*theirs.find(funciona::byCodigo, "01001"), [](tables::Row& row) { row.set(funciona::salario, 1700); })
        .orThrow();
    cashier.fill("Salario", "1600")
        .expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    EXPECT_THAT(shop.column(funciona::table, funciona::salario), ElementsAre(1700));
    EXPECT_THAT(shop.column(funciona::table, funciona::cargo), ElementsAre("Caixa"));
}

}  // namespace
}  // namespace orvak::registers
