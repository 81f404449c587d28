/*
 * Drives the customer records from the places where a user meets them: a sale, the registers, the
 * account entry and the credit bureau key. The tests work through the screens and then mostly
 * compare the fields with the stored rows. Several depend on windows open side by side, where a
 * choice made in one must reach the right record in the other, or none at all.
 */
#include <map>

#include "common/access/passwords.h"
#include "data/tables/cliente.h"
#include "data/tables/funciona.h"
#include "data/tables/kvrconf.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "platform/base/text.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;

class CustomerJourney : public support::ProgramTest {
protected:
    support::ShopPeers peers{shop};
};

TEST_F(CustomerJourney, AMissingCustomerIsAddedInTheMiddleOfASale) {
    // The sale is left half done on purpose: seller 001, already given there, must appear in the
    // new customer's form, and the sale must go on with that customer afterwards.
    logIn().click("MENUNFE").answer(Answer::yes).enter("001").press(Key::f2).click("Novo");
    cashier.expectScreen("clired").expectValue("Vendedor:", "001").enter().enter("joana dias").enter("39053344705");
    cashier.fill("Cep:", "29010000").expectValue("UF:", "ES");
    // What the lookup brought is kept as the fields show it.
    const std::map<std::string, const tables::TextField*> fields = {
        {"Endereço:", &cliente::end_cli}, {"Bairro:", &cliente::bai_cli}, {"Cidade:", &cliente::cid_cli}};
    std::map<std::string, std::string> shown;
    // Read before saving, while the form is still open; the same captions then lead to the stored
    // fields.
    for (const auto& [caption, field] : fields) shown[caption] = cashier.value(caption);
    EXPECT_EQ(shown["Endereço:"], "RUA DAS ACACIAS");
    EXPECT_EQ(shown["Cidade:"], "VITORIA");
    cashier.click("Salvar").answer(Answer::yes);

    const tables::Row stored = shop.row(cliente::table, cliente::byCodigo, "0100005");
    // The stored text is trimmed, so padding at its ends does not count as a difference from what
    // the form showed.
    for (const auto& [caption, field] : fields) EXPECT_EQ(trim(stored[*field]), shown[caption]) << caption;
    cashier.expectScreen("tabpr").enter().expectValue("vcodcli", "0100005");
}

// "Novo" asks what the customer records' own entries ask: the page, the customers and the kind.
TEST_F(CustomerJourney, TheCountersAddOnlyTheCustomersThatTheUsersRightsLeaveOpen) {
    // Writes the user's rights, then logs in and stops at the customer list opened from a sale. A
    // flag set to true closes an entry. The rights are written before the login, so the new
    // session begins with them.
    const auto blocking = [&](std::vector<const tables::LogicalField*> flags) {
        const tables::Row user = common::findByPassword(station, common::Role::user, demo::userPassword).value();
        const auto block = [&](tables::Row& row) {
            // All four flags are cleared before the requested ones are set, so blocks from an
            // earlier call do not add up.
            for (const tables::LogicalField& flag : {kvrconf::cadastro, kvrconf::c1, kvrconf::cc11, kvrconf::cc12})
                row.set(flag, false);
            for (const tables::LogicalField* flag : flags) row.set(*flag, true);
        };
        station.open(kvrconf::table).update(common::permissionRowOf(station, user), block).orThrow();
        logIn().click("MENUNFE").answer(Answer::yes).enter("001").press(Key::f2).expectScreen("tabcli");
    };
    // Three ways to lose "Novo": the page closed, the customers closed, or both kinds closed.
    // Either kind alone is not enough, as the cases after the loop show.
    for (const auto& closed : {std::vector{&kvrconf::cadastro}, {&kvrconf::c1}, {&kvrconf::cc11, &kvrconf::cc12}}) {
        blocking(closed);
        EXPECT_FALSE(cashier.isEnabled("Novo")) << closed.front()->name;
    }

    // One kind closed: the other is the only one offered.
    blocking({&kvrconf::cc11});
    // With cc11 closed only "Jurídica" is left, with cc12 closed only "Física ", whose trailing
    // blank is part of the value. The field is disabled because there is nothing to choose; with
    // no flag set it is open again.
    cashier.click("Novo").expectScreen("clired").expectValue("Tipo de Cliente", "Jurídica");
    EXPECT_FALSE(cashier.isEnabled("Tipo de Cliente"));
    blocking({&kvrconf::cc12});
    cashier.click("Novo").expectScreen("clired").expectValue("Tipo de Cliente", "Física ");
    EXPECT_FALSE(cashier.isEnabled("Tipo de Cliente"));
    blocking({});
    cashier.click("Novo").expectScreen("clired");
    EXPECT_TRUE(cashier.isEnabled("Tipo de Cliente"));
}

TEST_F(CustomerJourney, TheCreditBureauIsOneKeyAway) {
    logIn().press(forms::alt('X')).expectScreen("serasa").enter("1").enter("2").enter("3").enter("4");
    cashier.expectMessageWith("serasa.consulta");
}

TEST_F(CustomerJourney, TheAccountEntryOpensTheCustomersCardAndATitleIsSettledThere) {
    const std::string day = station.day().ymd();
    shop.add(tbpag::table, "codigo\nZ");
    shop.add(receber::table,
             "dt_emissao|numero|dt_venc|valor|tipo|codigo|emp\n" + day + "|0900001/1|" + day + "|80|Z|0100001|00");
    logIn().menu("Financeiro > Contas a Receber > Lançamento").expectScreen("clirec").enter("0100001");
    cashier.expectScreen("movicli").press(Key::escape).enter().enter("0900001/1").answer(Answer::yes);
    // No amount is typed: the fields between the date and the notes are passed with Enter, and the
    // title's full 80 is expected as paid.
    cashier.enterUntil("vdt_pag").enter(station.day().toString()).enterUntil("lobs").enter().answer(Answer::yes);
    EXPECT_EQ(shop.row(receber::table, receber::byNumero, "0900001/1")[receber::pago], Decimal{80});
    cashier.press(Key::escape).expectScreen("clirec");
}

TEST_F(CustomerJourney, F9OnTheRegistersOpensTheAccountCards) {
    logIn().menu("Cadastro > Cliente > Pessoa Física").enter("0100001").press(Key::f9).expectScreen("movicli");
    cashier.press(Key::escape).press(Key::escape).expectScreen("clientef");
    // Goes back out of the register, so that the next menu path can be taken.
    cashier.press(Key::escape, 3);
    cashier.menu("Cadastro > Fornecedor").enter("01002").enterUntil("Razão Social").press(Key::f9);
    cashier.expectScreen("movpag");
    cashier.press(Key::escape).press(Key::escape).expectScreen("forneced").press(Key::escape);
    // The employee is added here because the register is opened on code 00001 and F9 needs a
    // record to show.
    shop.add(funciona::table, "codigo|nome\n00001|PEDRO ALVES");
    cashier.menu("Cadastro > Funcionário").enter("00001").enterUntil("Nome").press(Key::f9).expectScreen("movfun");
}

// The seller chosen in the list beside the record goes at once to the seller field, which checks it and shows his
// name, wherever the user was typing meanwhile; going back into the field takes nothing more.
TEST_F(CustomerJourney, ASellerChosenInTheListBesideTheRecordReachesItsFieldAtOnce) {
    logIn().menu("Cadastro > Cliente > Pessoa Física").enter("0100001").enterUntil("*Vendedor:");
    // The list stays open beside the record while focus returns to the form, so the user can type
    // in another field before choosing.
    cashier.expectValue("*Vendedor:", "000").press(Key::f2).expectScreen("venda").focusWindow("clientef");
    cashier.enter().expectFocus("Infor. SPC/SCI:").type("NADA CONSTA");

    // Home and then Down choose the second seller whichever row was current before.
    cashier.focusWindow("venda").press(Key::home).press(Key::down).enter().expectScreen("clientef");
    cashier.expectValue("*Vendedor:", "001").expectValue("Nome do Vendedor", "CARLOS PEREIRA");
    // The choice must neither move the focus nor disturb the text being typed.
    cashier.expectFocus("Infor. SPC/SCI:").expectValue("Infor. SPC/SCI:", "NADA CONSTA");
    // Going back into the seller field must not apply the choice a second time or change it.
    cashier.press(Key::up).expectFocus("*Vendedor:").expectValue("*Vendedor:", "001");
    cashier.enterUntil("Forma de Pagamento:").enter().click("Salvar").answer(Answer::yes);
    const tables::Row stored = shop.row(cliente::table, cliente::byCodigo, "0100001");
    EXPECT_EQ(stored[cliente::vendedor], "001");
    EXPECT_EQ(stored[cliente::spc], "NADA CONSTA");
}

// Another customer loaded while the list is open: the list closes, and nothing chosen for the first reaches him.
TEST_F(CustomerJourney, TheSellerListClosesWhenAnotherCustomerIsLoaded) {
    logIn().menu("Cadastro > Cliente > Pessoa Física").enter("0100001").enterUntil("*Vendedor:").press(Key::f2);
    cashier.expectScreen("venda").focusWindow("clientef").click("Código <F2>").enter("0100002");
    cashier.expectValue("*Nome do Cliente:", shop.row(cliente::table, cliente::byCodigo, "0100002")[cliente::nm_cli]);
    // The count shows that the list is gone, not just behind the form; asking for its window must
    // then throw.
    EXPECT_EQ(cashier.screen().windows, 1);
    EXPECT_THROW(cashier.focusWindow("venda"), std::runtime_error);
}

}  // namespace
}  // namespace orvak
