/*
 * Drives the customer screens as an operator would, by key, mouse and message, and then reads the
 * tables behind them. CustomerScreens starts a screen on the fixture's station and offers short
 * cuts to rows and to the audit log; a second terminal from the same shop plays the other station.
 * RemoteCustomers follows a customer from one branch to another through the remote database. The
 * crash test leaves the screens out and calls the customer rules directly, striking each disk
 * write in turn. The next free code in the fixture is 0100005, which is why new customers are
 * expected there.
 */
#include "registers/customers/customers.h"

#include "common/access/permissions.h"
#include "common/station/hooks.h"
#include "data/tables/cliente.h"
#include "data/tables/filial.h"
#include "data/tables/fotocli.h"
#include "data/tables/kvrconf.h"
#include "data/tables/mensagem.h"
#include "platform/base/text.h"
#include "registers/customers/customer_rules.h"
#include "remote/parties.h"
#include "remote/remote_fixture.h"
#include "support/basics/disk_faults.h"
#include "support/basics/table_ends.h"
#include "support/shop/shop.h"

namespace orvak::registers {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using testing::ElementsAre;
using testing::StartsWith;

constexpr const char* code = "Código <F2>";
constexpr const char* newCustomer = "Cliente inexistente! Deseja cadastrar?";
// A number with right check digits that no customer of the fixture has. The first nine digits
// weighted 10 down to 2 add to 221, which leaves 1 modulo 11 and so gives 0; the ten weighted 11
// down to 2 add to 259, which leaves 6 and gives 11 - 6 = 5.
constexpr const char* freeCpf = "39053344705";
constexpr const char* freeCnpj = "45997418000153";

class CustomerScreens : public support::ShopTest {
protected:
    support::Operator& persons() {
        return cashier.start([this] { editPersonCustomers(station); });
    }
    support::Operator& companies() {
        return cashier.start([this] { editCompanyCustomers(station); });
    }
    // The click on the form of payment is needed first: its focus is what enables "Salvar".
    support::Operator& saveByMouse(const std::string& paymentForm) {
        return cashier.click(paymentForm).click("Salvar");
    }
    tables::Row customer(const std::string& key) { return shop.row(cliente::table, cliente::byCodigo, key); }
    bool exists(const std::string& key) { return station.open(cliente::table).contains(cliente::byCodigo, key); }
    void set(const std::string& key, const tables::FieldSpec& field, const tables::Value& value) {
        shop.set(cliente::table, cliente::byCodigo, key, field, value);
    }
    std::vector<std::string> audit() { return shop.column(mensagem::table, mensagem::mensagem); }
    /// Another station saves the customer's `pf_fil`.
    void motherSavedElsewhere(const std::string& key, const std::string& mother) {
        // Writes through the table and not through changeCustomer, so the log gets no line from
        // here and the tests see only the first station's.
        const std::unique_ptr<common::Station> other = shop.terminal("02");
        tables::Table theirs = other->open(cliente::table);
        theirs.update(*theirs.find(cliente::byCodigo, key), [&](tables::Row& row) { row.set(cliente::pf_fil, mother); })
            .orThrow();
    }
};

TEST_F(CustomerScreens, RegistersAPersonByKeyboard) {
    persons().expectValue("Data Cadastro:", station.day().toString()).enter().expectMessage(newCustomer);
    cashier.answer(Answer::yes);
    EXPECT_FALSE(cashier.isEnabled("Salvar"));
    cashier.enter().expectMessage("Nome do cliente inválido.").enter("joana dias").enter();
    // Ends in 00 where the check digits call for 05, so the field keeps the focus until the right
    // number comes.
    cashier.enter("39053344700").expectMessage("CPF Incorreto").enter(freeCpf);
    cashier.enterUntil("*UF:").enter().expectMessage("Favor Digitar a UF do Cliente");
    // Entering the list chooses LIBERADO, so one Down makes OBSERVAR, which the stored row must
    // show below.
    cashier.enterUntil("Credito / Limite:").press(Key::down).enter().enter("150,5");
    cashier.enter("1").expectMessage("Código do vendedor invalido.").enter("001");
    // A small s becomes a capital, and so opens the observations; Escape there must lead on to the
    // mail field and not back to this one.
    cashier.enterUntil("Obs.:").enter("s").expectScreen("observacoes").type("paga em dia").press(Key::escape);
    cashier.expectFocus("Mala Direta:").enterUntil("Salvar").enter();
    cashier.expectMessage("Confirma Inclusão?").answer(Answer::yes);
    cashier.expectFocus(code).expectValue(code, "").expectValue("Último código cadastrado", "0100005");

    const tables::Row added = customer("0100005");
    EXPECT_EQ(added[cliente::cpf_cli], freeCpf);
    EXPECT_EQ(added[cliente::credito], "OBSERVAR");
    EXPECT_EQ(added[cliente::vcredito], "150.5"_d);
    EXPECT_EQ(added[cliente::obsm], "PAGA EM DIA");
    EXPECT_EQ(added[cliente::ocorre], "NOVO");
    EXPECT_EQ(added[cliente::datac], station.day());
    // A person's mark stays blank; a company's would be S.
    EXPECT_EQ(added[cliente::j], "");
    // The name as its field of 60 holds it, though the screen takes only 40, and the line cut to the log's 100.
    EXPECT_THAT(audit(), ElementsAre(", Cliente Incluido -> 0100005  Nome " + padRight("JOANA DIAS", 60) + " Ope"));
}

TEST_F(CustomerScreens, ChangesAPersonByMouseOnceHisRowIsFree) {
    set("0100001", cliente::obsm, "ANTIGA");
    persons().click("*CPF:").expectMessage("Favor Tecla Enter no codigo").enter("0100001");
    cashier.fill("Celular:", "27988887777").fill("Obs.:", "S");
    // Empties the observations in the editor that the S has opened; the blank must reach the row
    // in place of the old text.
    cashier.press(forms::ctrl('A')).press(Key::del).click("Sair");
    set("0100001", cliente::datauc, station.day());
    {
        // The lock lasts as long as this variable, so the closing brace frees the row for the next
        // click.
        const auto held = shop.hold(cliente::table, cliente::byCodigo, "0100001");
        saveByMouse("Forma de Pagamento:").expectMessage("Confirma Alteração?").answer(Answer::yes);
        cashier.expectMessage("Registro em uso em outro terminal");
        EXPECT_THAT(audit(), ElementsAre());
    }
    // "Salvar" is still enabled, since the code has not been entered again, and the typing has
    // survived the failed save. Afterwards the code is back while the typed number is gone.
    cashier.click("Salvar").answer(Answer::yes).expectValue(code, "0100001").expectValue("Celular:", "");
    EXPECT_EQ(customer("0100001")[cliente::fone_cli], "27988887777");
    EXPECT_EQ(customer("0100001")[cliente::obsm], "");
    // Written by the test after the screen had loaded the customer. The save must neither refuse
    // because of it nor put the older date back.
    EXPECT_EQ(customer("0100001")[cliente::datauc], station.day());
    EXPECT_THAT(audit(), ElementsAre(", Cliente Alterado -> 0100001  Nome " +
                                     padRight(customer("0100001")[cliente::nm_cli], 60) + " Ope"));
}

/// Another station saves, or deletes, the customer on show: before "Salvar", or while the change is being confirmed.
/// The save tells of it and writes nothing; the customer is not made again as a new one.
TEST_F(CustomerScreens, WhatAnotherStationSavedOrDeletedMeanwhileIsToldAndNotWrittenOver) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    // Goes through changeCustomer as a real screen does, and so leaves the one log line expected
    // below.
    const std::function<void()> saveElsewhere = [&] {
        RecordDraft theirs = customerDraft(*other);
        const tables::Row stored = theirs.table().find(cliente::byCodigo, "0100001").value();
        theirs.load(stored);
        theirs.set(cliente::pf_fil, "MAE DOIS");
        changeCustomer(*other, theirs, stored).orThrow();
    };
    // Removes the row from the table alone, so the log must stay empty in these cases.
    const std::function<void()> deleteElsewhere = [&] {
        tables::Table theirs = other->open(cliente::table);
        theirs.remove(theirs.find(cliente::byCodigo, "0100001").value()).orThrow();
    };
    const struct {
        bool deleted;
        bool whileAsked;
        const char* told;
    } cases[] = {
        {false, false, "Registro alterado em outro terminal. Não foi possível fazer alteração."},
        {false, true, "Registro alterado em outro terminal. Não foi possível fazer alteração."},
        {true, false, "Registro excluido em outro terminal. Não foi possível fazer alteração."},
        {true, true, "Registro excluido em outro terminal. Não foi possível fazer alteração."},
    };
    // Taken before the first case, while the row can still be found by its code; a deleted row
    // keeps its place and its number.
    const tables::RecordNumber number = customer("0100001").number();
    const int records = station.open(cliente::table).recordCount();
    for (const auto& [deleted, whileAsked, told] : cases) {
        SCOPED_TRACE(told + std::string{whileAsked ? ", while asked" : ""});
        // Undoes the deletion that an earlier case may have left, so that each case starts from
        // the same row.
        station.open(cliente::table).lock(number)->recall();
        set("0100001", cliente::pf_fil, "MAE ANTIGA");
        shop.empty(mensagem::table);
        const auto meanwhile = deleted ? deleteElsewhere : saveElsewhere;

        persons().enter("0100001");
        cashier.fill("Filiação:", "MAE UM");
        // A write before "Salvar" is caught by saveTarget, ahead of the question. One made while
        // the question stands gets past that and has to be caught by saveOver.
        if (!whileAsked) meanwhile();
        saveByMouse("Forma de Pagamento:");
        if (whileAsked) {
            cashier.expectMessage("Confirma Alteração?");
            meanwhile();
            cashier.answer(Answer::yes);
        }
        cashier.expectMessage(told).press(Key::escape).expectFinished();

        // A deleted row still counts, so an equal count means that the save has not appended a
        // second one.
        EXPECT_EQ(station.open(cliente::table).recordCount(), records);
        EXPECT_EQ(exists("0100001"), !deleted);
        if (deleted) {
            EXPECT_THAT(audit(), ElementsAre());
        } else {
            EXPECT_EQ(customer("0100001")[cliente::pf_fil], "MAE DOIS");
            EXPECT_THAT(audit(), ElementsAre(StartsWith(", Cliente Alterado -> 0100001")));
        }
    }
}

/// Read again, the customer that another station saved is the first station's to change.
TEST_F(CustomerScreens, ACustomerFoundAfterAnotherStationsSaveIsChanged) {
    persons().enter("0100001");
    motherSavedElsewhere("0100001", "MAE DOIS");
    // The screen keeps the row it loaded, so it is left and opened again to read what the other
    // station saved.
    cashier.press(Key::escape).expectFinished();
    persons().enter("0100001").expectValue("Filiação:", "MAE DOIS");
    cashier.fill("Filiação:", "MAE UM");
    saveByMouse("Forma de Pagamento:").expectMessage("Confirma Alteração?").answer(Answer::yes);
    cashier.expectValue(code, "0100001");
    EXPECT_EQ(customer("0100001")[cliente::pf_fil], "MAE UM");
}

TEST_F(CustomerScreens, TheCodeFieldRefusesWhatItMust) {
    persons().enter("0100003").expectMessage("Cliente nao é Pessoa Fisica");
    // The fixture gives codes automatically, so an unknown typed code is refused and cleared, and
    // no new customer is offered.
    cashier.enter("0100099").expectMessage("Código inválido").expectValue(code, "");
    cashier.press(Key::tab).press(Key::down).expectFocus(code);
    // The switch is turned on with the screen open and must count at once, ahead of the question
    // about a new customer.
    shop.switches().servativ = true;
    cashier.enter().expectMessage("Sistema é um Servidor de Loja não é Permitido Incluir Cliente");
    cashier.press(Key::escape).expectFinished();
    companies().enter("0100001").expectMessage("Cliente não e Pessoa Juridica");
}

TEST_F(CustomerScreens, ATypedCodeTakenMeanwhileIsNotOverwritten) {
    // Typed codes for new customers are accepted only with this switch off.
    shop.switches().codigoautomaticoemcliente = false;
    persons().enter("0700001").answer(Answer::yes).enter("nova").fill("*CPF:", freeCpf).fill("*Vendedor:", "001");
    // Comes after the screen found the code free. The question is still asked, and it is
    // addCustomer that finds the code taken.
    shop.customer("0700001", {.name = "OUTRA"});
    saveByMouse("Forma de Pagamento:").answer(Answer::yes);
    cashier.expectMessage("Erro na Inclusão de cliente favor contactar suporte").expectFinished();
    EXPECT_EQ(customer("0700001")[cliente::nm_cli], "OUTRA");
}

TEST_F(CustomerScreens, AStoreKeepsOldNamesAndDeletesNobody) {
    set("0100001", cliente::datac, station.day() - 1);
    // Registered yesterday, his name may not change in a store, so the focus skips it and lands on
    // the next field. F8 does nothing, and the screen stays.
    persons().enter("0100001").expectFocus("Filiação:").press(Key::f8).expectScreen("clientef");
    station.permissions() = common::Permissions{tables::Row{kvrconf::table}.set(kvrconf::nivelrec, "1")};
    cashier.press(Key::f9).expectMessage("Acesso Negado");
}

TEST_F(CustomerScreens, DeletesOnlyWithoutSalesAndWithASupervisor) {
    // Any value other than "L" ends the store's rule and lets F8 delete.
    shop.switches().tipodesistema = "V";
    shop.sale({.cliente = "0100002"});
    persons().enter("0000000").press(Key::f8).expectMessage("Cliente avulso não pode ser excluido");
    cashier.click(code).enter("0100002").press(Key::f8);
    cashier.expectMessage("Cliente não pode ser excluido contem  movimentação");
    // Escape at the supervisor's prompt must keep the customer, though the deletion was confirmed.
    cashier.press(Key::up).enter("0100001").press(Key::f8).answer(Answer::yes).press(Key::escape);
    cashier.expectMessage("Registro não foi Excluido").expectFinished();
    EXPECT_TRUE(exists("0100001"));

    persons().enter("0100001").click("F8-Exclui").answer(Answer::yes).enter("chefe").expectFinished();
    companies().enter("0100003").press(Key::f8).answer(Answer::yes).enter("chefe").expectFinished();
    EXPECT_FALSE(exists("0100001") || exists("0100003"));
    // The log names the supervisor whom the prompt answered, not what was typed there.
    EXPECT_THAT(audit(), ElementsAre(StartsWith("Usuario GERENTE, Cliente Excluido-> 0100001, "),
                                     StartsWith("Usuario GERENTE, Cliente Excluido-> 0100003, ")));
    // The person's line stores its place, 1; the company's is written without a number, which
    // reads as 0.
    EXPECT_THAT(shop.column(mensagem::table, mensagem::numero), ElementsAre(1, 0));
}

/// A customer whom another station saved since he was found is not deleted over that save: the deletion is told and
/// writes neither the deletion nor its audit line.
TEST_F(CustomerScreens, DeletesNoCustomerThatAnotherStationSavedSinceHeWasFound) {
    shop.switches().tipodesistema = "V";
    persons().enter("0100001");
    motherSavedElsewhere("0100001", "MAE DOIS");
    cashier.press(Key::f8).answer(Answer::yes).enter("chefe");
    // The exact reason is told first and the general message after it.
    cashier.expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    cashier.expectMessage("Registro não foi Excluido").expectFinished();
    EXPECT_EQ(customer("0100001")[cliente::pf_fil], "MAE DOIS");
    EXPECT_THAT(audit(), ElementsAre());
}

TEST_F(CustomerScreens, RegistersACompanyAndFindsItAgain) {
    const tables::Row other = customer("0100003");
    companies().enter().answer(Answer::yes).enter("aaa tecidos").expectValue("N. Fantasia:", "AAA TECIDOS").enter();
    // A number that another company holds is refused although its check digits are right, and the
    // message names the holder.
    cashier.enter().expectMessage("CGC em Branco Inválido").enter(other[cliente::pf_cpf]);
    cashier.expectMessage("CNPJ Cadastrado no Código 0100003 Nome " + other[cliente::nm_cli]).enter(freeCnpj);
    cashier.enterUntil("*UF:").enter().expectMessage("UF Inválida").enter("es");
    cashier.enter().expectScreen("tbmun").enter();
    // The seller is still blank, so the save stops and puts the focus in his field, where 001 is
    // typed.
    saveByMouse("Forma de Pagamento").expectMessage("Codigo do Vendedor Inválido").enter("001");
    cashier.click("Salvar").expectMessage("Confirma inclusão?").answer(Answer::yes);
    EXPECT_THAT(cashier.transcript(), testing::Contains("notice: Código do cliente incluído: 0100005"));
    cashier.expectValue(code, "");

    const tables::Row added = customer("0100005");
    EXPECT_EQ(added[cliente::j], "S");
    EXPECT_EQ(added[cliente::pf_cpf], freeCnpj);
    EXPECT_NE(added[cliente::codmun], "");
    EXPECT_THAT(audit(), ElementsAre());

    cashier.press(Key::f2).expectScreen("clienteb").enter().expectValue(code, "0100005").fill("Contato:", "rui");
    saveByMouse("Forma de Pagamento").expectMessage("Confirma alteração?").answer(Answer::yes).expectValue(code, "");
    EXPECT_EQ(customer("0100005")[cliente::j_contato], "RUI");
    // The company as its field of 60 holds it, and the line cut to the log's 100 characters.
    EXPECT_THAT(audit(), ElementsAre(", Cliente Alterado -> 0100005  Nome " + padRight("AAA TECIDOS", 60) + " Ope"));
}

TEST_F(CustomerScreens, OnlyThePersonsCreditStatusListHasACaption) {
    EXPECT_FALSE(companies().screen().shows("Situação"));
    cashier.press(Key::escape);
    EXPECT_TRUE(persons().screen().shows("Credito / Limite:"));
}

TEST_F(CustomerScreens, ANamelessCompanyDoesNotInheritThePreviousOne) {
    // A company row with a code and no name. It is asked about like a new customer and must clear
    // what 0100003 had put on the screen.
    shop.add(cliente::table, "codigo|j\n0100009|S");
    companies().enter("0100003").press(Key::up).enter("0100009").expectMessage(newCustomer).answer(Answer::yes);
    cashier.expectValue("*CNPJ:", "").expectValue("*Endereço:", "");
}

TEST_F(CustomerScreens, AStoredTypeChangesOnlyWithTheDaysCode) {
    shop.profile(202);
    shop.setting("cliente.tipo.parcela", "7");
    set("0100003", cliente::tipo, "1");
    companies().enter("0100003").fill("Tipo:", "2").press(Key::escape).expectScreen("senhax");
    // 30 is the product of day, month and factor alone and is refused; with the addend of 7 the
    // code is 37.
    cashier.enter("30").expectMessage("Senha Invalida").enter("37").expectScreen("clientej");
}

TEST_F(CustomerScreens, ACustomerOfTheHeadOfficeIsOfferedAsNew) {
    shop.set(filial::table, filial::cnpjmatriz, "11222333000181");
    station.hooks().findCustomerAtHeadOffice = [](const std::string& cpf, bool) {
        // The row has no code, so the customer is offered as new; its tax number is the one that
        // was searched for.
        return tables::Row{cliente::table}.set(cliente::nm_cli, "DA MATRIZ").set(cliente::cpf_cli, cpf);
    };
    persons().press(Key::f2).enter(freeCpf).expectMessage("DA MATRIZ").expectMessage(newCustomer).answer(Answer::yes);
    cashier.expectValue("*CPF:", "390.533.447-05");
}

TEST_F(CustomerScreens, TheCountersScreenAddsOneCustomer) {
    station.hooks().isOpenToUser = [](std::string_view) { return true; };
    std::string seller = "001";
    std::optional<std::string> added;
    const auto open = [&] { added = addCustomerAtCounter(station, seller); };
    // Changing the type to company empties the number already typed, because a CPF is no CNPJ.
    cashier.start(open).enter().enter("loja nova").enter(freeCpf).click("Tipo de Cliente").type("j");
    cashier.expectValue("CPF:", "").click("Salvar").expectMessage("CNPJ Inválido").enter(freeCnpj);
    cashier.fill("Tel. Fixo", "2733334444");
    cashier.click("Salvar").answer(Answer::yes).expectFinished();
    ASSERT_EQ(added, "0100005");
    EXPECT_EQ(customer(*added)[cliente::j], "S");
    EXPECT_EQ(customer(*added)[cliente::j_tel], "2733334444");
    EXPECT_EQ(customer(*added)[cliente::vendedor], "001");

    // The customer added above now holds this name, so the screen warns and goes on.
    cashier.start(open).enter().enter("loja nova").expectMessage("Cliente Cadastrado no codigo =>0100005");
    // The seller list leaves the screen free; the seller chosen goes at once to the field, and to the sale with it.
    cashier.enter(freeCpf).click("Vendedor:").press(Key::f2).expectScreen("venda");
    EXPECT_EQ(cashier.screen().windows, 2);
    cashier.focusWindow("clired").click("Tel. Fixo").focusWindow("venda").enter().expectScreen("clired");
    cashier.expectValue("Vendedor:", "000").expectValue("Nome do Vendedor", "LOJA");
    // The choice reaches the sale at once, through the reference, and stays although the addition
    // is declined below.
    EXPECT_EQ(seller, "000");
    cashier.click("Salvar").answer(Answer::no);
    cashier.expectMessage("Erro na gravação cliente não foi  incluido").expectFinished();
    EXPECT_EQ(added, std::nullopt);
    EXPECT_EQ(seller, "000");
}

TEST_F(CustomerScreens, APhotoIsTakenOnlyWhenItIsTheOnlyOneDropped) {
    const os::Path folder = station.folders().photos();
    shop.files().makeFolder(folder);
    shop.files().write(folder / "a.bmp", "first");
    // One picture in the folder: it is stored and its file removed, so b and c are the only two at
    // the next try.
    persons().enter("0100001").enterUntil("Filiação:").press(Key::f5).click("Nova Imagem");
    shop.files().write(folder / "b.bmp", "second");
    shop.files().write(folder / "c.bmp", "third");
    // With two files nothing may be taken, and the first photo stays.
    cashier.click("Nova Imagem");
    EXPECT_THAT(shop.column(fotocli::table, fotocli::foto), ElementsAre("first"));
    shop.files().remove(folder / "c.bmp");
    cashier.click("Nova Imagem");
    // Still one row: the second picture replaces the first one's bytes.
    EXPECT_THAT(shop.column(fotocli::table, fotocli::foto), ElementsAre("second"));
    EXPECT_FALSE(shop.files().exists(folder / "b.bmp"));
}

TEST_F(CustomerScreens, ALinkDroppedAsAPhotoBringsInNothing) {
    const os::Path folder = station.folders().photos();
    // Lies outside the photo folder; its text must not reach the table through the link.
    shop.root.put("C:\\GUARDADO\\segredo.txt", "segredo");
    shop.root.link(folder / "a.bmp", "C:\\GUARDADO\\segredo.txt");
    persons().enter("0100001").enterUntil("Filiação:").press(Key::f5).click("Nova Imagem");
    EXPECT_THAT(shop.column(fotocli::table, fotocli::foto), testing::IsEmpty());
    EXPECT_TRUE(shop.files().exists(folder / "a.bmp"));
}

TEST_F(CustomerScreens, TheAccountEntryTakesOnlyKnownCodes) {
    cashier.start([this] { enterCustomerAccounts(station); });
    cashier.enter("0100099").expectMessage("Código Inválido").expectValue("Código:", "");
    // The card opens and the field is empty again, ready for the next customer.
    cashier.enter("0100001").expectMessageWith("Ficha Financeira de Cliente").expectValue("Código:", "");
}

TEST_F(CustomerScreens, ThePlaceOfPaymentClosesAsItLoadsWhereTheSettingsOfferIt) {
    // Counts in the transcript because the screen is gone by the time the focus can be checked.
    const auto offered = [this] {
        return std::ranges::count_if(
            cashier.transcript(), [](const std::string& line) { return line.find("pracapag") != std::string::npos; });
    };
    persons().enter("0100001").enterUntil("P. de Refer.:").enter().expectFocus("*Email:");
    EXPECT_EQ(offered(), 0);
    cashier.press(Key::escape).expectFinished();

    shop.switches().emclienteexibirpracadepagamento = true;
    persons().enter("0100001").enterUntil("P. de Refer.:").enter().expectFocus("*Email:");
    // The transcript runs on from the first visit, which added none, so this one came from the
    // second.
    EXPECT_EQ(offered(), 1);
}

class RemoteCustomers : public remote::RemoteTest {};

TEST_F(RemoteCustomers, ABranchSendsItsNewCustomerAndAnotherBranchTakesHimOver) {
    shop.set(filial::table, filial::cnpjmatriz, "11222333000181");
    // The branch's own number, expected below in CNPJFILIAL beside the customer it sent.
    shop.set(filial::table, filial::cgc, "11.222.333/0002-62");
    cashier.start([this] { editPersonCustomers(station); }).enter().expectMessage(newCustomer).answer(Answer::yes);
    cashier.enter().expectMessage("Nome do cliente inválido.").enter("joana da conceição").enter().enter(freeCpf);
    cashier.enterUntil("*UF:").enter().expectMessage("Favor Digitar a UF do Cliente");
    cashier.enterUntil("Credito / Limite:").press(Key::down).enter().enter("150,5").enter("001");
    cashier.enterUntil("Salvar").enter().expectMessage("Confirma Inclusão?").answer(Answer::yes).expectFocus(code);
    EXPECT_EQ(sql("SELECT codigo, nm_cli, cpf_cli, CNPJFILIAL FROM cliente"),
              "0100005\tJOANA DA CONCEIÇÃO\t" + std::string{freeCpf} + "\t11.222.333/0002-62\n");
    cashier.press(Key::escape).expectFinished();

    // Another branch, which does not have her yet.
    station.open(cliente::table).remove(shop.row(cliente::table, cliente::byCodigo, "0100005")).orThrow();
    // Asks the remote database and not a stub, and so reads back the row that the first branch
    // sent.
    station.hooks().findCustomerAtHeadOffice = [this](const std::string& number, bool company) {
        return remote::findCustomer(station, number, company ? remote::TaxNumber::cnpj : remote::TaxNumber::cpf);
    };
    cashier.start([this] { editPersonCustomers(station); }).press(Key::f2).enter(freeCpf);
    cashier.expectMessage("JOANA DA CONCEIÇÃO").expectMessage(newCustomer).answer(Answer::yes);
    cashier.expectValue("*CPF:", "390.533.447-05");
}

/// The disk dies at each write of a customer's change, of an addition and of a deletion, in turn: after the restart
/// the customer's save and his line in the audit log are there together, or neither is.
TEST(CustomerSaveCrash, LeavesTheSaveAndItsAuditLineTogether) {
    enum class Act { changing, adding, removing };
    // Built by hand and not by the test runner, so each attempt gets a new shop. TestBody must be
    // overridden because it is pure virtual, and SetUp is not called.
    struct Run : CustomerScreens {
        void TestBody() override {}

        bool crashesAt(std::size_t write, Act act) {
            const tables::Row stored = customer("0100002");
            // The draft opens the customers once the disk may die, so that their own writes are struck too; the
            // deletion keeps the name as stored, accents and all.
            return support::crashesAtWrite(shop.files(), write, [&] {
                RecordDraft draft = customerDraft(station);
                if (act != Act::adding) draft.load(stored);
                if (act != Act::removing) {
                    // The mark that tells afterwards whether the save took place;
                    // expectWholeOrAbsent counts it.
                    draft.set(cliente::pf_fil, "MAE UM");
                    draft.set(cliente::nm_cli, "JOANA DIAS");
                }
                switch (act) {
                    case Act::changing:
                        return changeCustomer(station, draft, stored).orThrow();
                    case Act::adding:
                        return addCustomer(station, draft).orThrow();
                    case Act::removing:
                        return removeCustomer(station, draft, stored, "GERENTE", true).orThrow();
                }
            });
        }

        void expectWholeOrAbsent(Act act) {
            // Stands for the restart. It has to come before the tables are read, as it decides
            // whether a half-written save is finished or taken back.
            settleCustomerSave(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const std::vector<std::string> saved = shop.column(cliente::table, cliente::pf_fil);
            // Either outcome is right after a crash; what follows demands that the log and the
            // tables agree with it.
            const bool done = act == Act::removing ? !exists("0100002") : std::ranges::count(saved, "MAE UM") == 1;
            EXPECT_EQ(audit().size(), done ? 1U : 0U);
            if (done) {
                const char* line = act == Act::adding ? ", Cliente Incluido -> "
                                   : act == Act::changing
                                       ? ", Cliente Alterado -> "
                                       : "Usuario GERENTE, Cliente Excluido-> 0100002, JOÃO BATISTA DE ARAÚJO";
                EXPECT_THAT(audit().front(), StartsWith(line));
            }
            // The next code may exist only when the addition was finished.
            EXPECT_EQ(exists("0100005"), act == Act::adding && done);
            // Other programs read a table to its end mark, not by its count: an append that died before its count
            // must leave no row there for them.
            for (const tables::TableDef* table : {&cliente::table, &mensagem::table}) {
                EXPECT_TRUE(support::endsAtItsCount(shop.files().read(station.file(*table).path()))) << table->name;
            }
        }
    };
    for (const Act act : {Act::changing, Act::adding, Act::removing}) {
        std::size_t write = 1;
        // Strikes a later write on each turn until one run outlives them all; that last run is
        // checked as well.
        for (bool crashed = true; crashed; ++write) {
            SCOPED_TRACE(std::to_string(write) + " of act " + std::to_string(static_cast<int>(act)));
            Run run;
            crashed = run.crashesAt(write, act);
            run.expectWholeOrAbsent(act);
        }
        // The counter ends two past the number of crashes, so more than 3 means that at least two
        // writes were struck.
        EXPECT_GT(write, 3U);
    }
}

}  // namespace
}  // namespace orvak::registers
