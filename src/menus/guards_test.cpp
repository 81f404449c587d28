/*
 * Runs the guards from the outside, through the launchers and menus that call them, and a few
 * directly on `station`, checking the exact refusal text and whether a screen still opens. Each
 * test bends the shop's tables, settings, switches or files until a guard refuses. That state
 * carries over from one launch to the next within a test, so the order of the steps is part of
 * what is tested.
 */
#include "menus/guards.h"

#include "common/settings/switches.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/crsger.h"
#include "data/tables/email.h"
#include "data/tables/entra.h"
#include "data/tables/filial.h"
#include "data/tables/plano.h"
#include "menus/menus_test.h"

namespace orvak::menus {
namespace {

namespace config = data::config;
using Guards = MenusTest;

// Faults pile up and none is repaired, so each new message proves that its guard runs before the
// earlier ones. Read backwards, the counter checks the date, the closing, the sender and then the
// terminal number.
TEST_F(Guards, TheCounterRefusesInOrder) {
    shop.config(config::nterminal, "");
    launch("consumerSale").expectMessage("Numero de terminal não definido").expectFinished();

    shop.config(config::tipoint, "B");
    launch("consumerSale").expectMessage("Tipo de integragacão tem que ser <A> ou <U>").expectFinished();

    shop.switches().mterm = true;
    // A closing dated today is what marks the day as closed.
    shop.set(data::filial::table, data::filial::dataf, station.day());
    launch("consumerSale").expectMessageWith("Fechamento de hoje ja foi feito").expectFinished();

    shop.clock.advanceDays(1);
    launch("consumerSale").expectMessage("Data do Sistema foi alterado favor entrar no sistema novamente");
    // Unlike the other refusals, a changed date ends the whole program, hence the exit code.
    EXPECT_TRUE(cashier.exitCode().has_value());
}

// The security code stays blank for both steps. The menu path opening afterwards shows that it
// does not ask for the code, and that the refusal did not end the program.
TEST_F(Guards, OnlyTheButtonAsksForTheSecurityCodeAndARefusalLeavesTheLaunchersAlive) {
    shop.set(data::email::table, data::email::tokennf, "");
    openMainScreen().enter().expectMessage("Codigo <CSC> não configurado favor contactar suporte");
    cashier.menu("Operações Fiscais > NFC-e > Emissao").expectMessage("Nova NFC-e");
}

TEST_F(Guards, OrdersNeedBothTaxRates) {
    shop.empty(data::cfiscal::table);
    launch("importatxt").expectMessage("Alíquota de 17% não definida").expectFinished();
    // The first line of the text names the columns and the next ones are rows: here one row with
    // `al` at 17.
    shop.add(data::cfiscal::table, "al\n17");
    launch("importatxt").expectMessage("Alíquota de 12% não definida").expectFinished();
    shop.add(data::cfiscal::table, "al\n12");
    // The 12 % row now exists but carries only its rate, so this printer model refuses it. A blank
    // model passes with the same row.
    shop.config(config::mimpres, "mp20fi");
    launch("importatxt").expectMessage("Alíquota de 12% não definida para Bematch").expectFinished();
    shop.config(config::mimpres, "");
    launch("importatxt").expectScreen("arquivo");
}

TEST_F(Guards, ATerminalDoesNotReindex) {
    const auto terminal = shop.terminal();
    launch(*terminal, "indexa");
    cashier.expectMessage("Indexação  deve ser feito  no  servidor e não no Terminal de Rede").expectFinished();
}

TEST_F(Guards, AStoreServerTransfersNoStock) {
    shop.switches().servativ = true;
    launch("transfs").expectMessage("Sistema é um Servidor de Loja não Faz Transferência").expectFinished();
    shop.switches().servativ = false;
    launch("transfs").expectScreen("transfs");
}

// An index can be rebuilt from its table, so losing it alone does not refuse. Without the table
// there is nothing to build from.
TEST_F(Guards, AMissingAccountsIndexIsRebuiltButAMissingTableRefuses) {
    const tables::TableFile accounts = station.file(data::plano::table);
    shop.files().remove(accounts.indexPath(data::plano::byCodigo));
    EXPECT_TRUE(accountsPresent(station));

    accounts.remove().orThrow();
    cashier.start([&] { EXPECT_FALSE(accountsPresent(station)); });
    cashier.expectMessage("Arquivo plano.dbf corrompido ou inexistente favor  indexar o sistema");
}

TEST_F(Guards, TheEntryAndProductScreensNameWhatCannotBeIndexed) {
    const tables::TableFile entries = station.file(data::entra::table);
    shop.files().remove(entries.indexPath(data::entra::byFornecNota));
    EXPECT_TRUE(entryLinesPresent(station));
    entries.remove().orThrow();
    cashier.start([&] { EXPECT_FALSE(entryLinesPresent(station)); });
    cashier.expectMessage("Arquivo <entra.dbf> invalido ou corrompido favor indexar o sistema ").expectFinished();

    const tables::TableFile customers = station.file(data::cliente::table);
    shop.files().remove(customers.indexPath(data::cliente::byCpf));
    EXPECT_TRUE(productTablesIndexed(station));
    customers.remove().orThrow();
    launch("mc3").expectMessage("Arquivo de indice Faltando o corrompido,<FAVOR INDEXAR O SISTEMA>").expectFinished();
}

// The second call must find the row that the first one added; a guard that inserted blindly would
// leave two codes here.
TEST_F(Guards, AnEmptyCustomerTableGetsTheWalkInCustomerOnce) {
    shop.empty(data::cliente::table);
    withWalkInCustomer(station);
    withWalkInCustomer(station);
    EXPECT_EQ(shop.column(data::cliente::table, data::cliente::codigo), std::vector<std::string>{"0000000"});
}

TEST_F(Guards, PasswordsNeedASupervisorExceptTheFirstSupervisors) {
    launch("users").expectScreen("senhag").press(forms::Key::escape).expectFinished();
    launch("supervisors").expectScreen("senhag").enter("chefe").expectScreen("crsger");

    // The last launch left its screen open, so it is ended before the table is emptied.
    cashier.stop();
    shop.empty(data::crsger::table);
    launch("supervisors").expectScreen("crsger");
    // Even with no supervisor registered, this screen still asks for a password; only the
    // supervisors' own screen lets the first one in.
    launch("users").expectScreen("senhag");
}

TEST_F(Guards, AScreenThatThisVersionLacksSaysSo) {
    launch("telaausente").expectMessage("telaausente: função não disponível nesta versão.").expectFinished();
}

TEST_F(Guards, RemoteAssistanceOpensTheDownloadAndStartsNothingUnsigned) {
    shop.setting("suporte.acesso", "https://suporte.example/tv.exe");
    launch("acremoto").expectFinished();
    launch("acesso1").expectFinished();
    // The list covers both launches, so between them the address is opened exactly once.
    EXPECT_EQ(shop.shell.urls, std::vector<std::string>{"https://suporte.example/tv.exe"});
    EXPECT_TRUE(shop.shell.programs.empty());
}

TEST_F(Guards, TheHelpDeskOnlyOpensItsPage) {
    shop.setting("suporte.central", "https://suporte.example");
    launch("CENTRAL").expectFinished();
    EXPECT_EQ(shop.shell.urls, std::vector<std::string>{"https://suporte.example/central.php/"});
}

}  // namespace
}  // namespace orvak::menus
