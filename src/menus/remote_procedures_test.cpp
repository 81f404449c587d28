/*
 * Types the remote jobs into the support console as a user would and checks the text that comes
 * back, on top of the remote fixture's database.
 */
#include "maintenance/console/console.h"
#include "menus/console_procedures.h"
#include "remote/remote_fixture.h"

namespace orvak::menus {
namespace {

class RemoteProcedures : public remote::RemoteTest {};

TEST_F(RemoteProcedures, TheConsoleRunsTheRemoteJobsThatNoScreenStarts) {
    shop.sale({.tipo = "B"});
    cashier.start([this] { maintenance::runConsole(station, consoleProcedures()); });
    cashier.enter("do gravarec").expectText("GRAVAREC: .T.");
    // Looks at the remote table itself, since `.T.` on the screen only repeats what the copy
    // reported.
    EXPECT_NE(sql("SELECT COUNT(*) FROM receber"), "0\n");

    cashier.enter("do testabanco").expectText("PASSWORD=****").expectText("(conectou)");
    EXPECT_FALSE(cashier.screen().shows(support::MariaDbServer::password()));
    cashier.enter("do numerodenotanet").expectText("Nota: " + station.terminal() + "00001");
    // Both arguments left blank must end in the refusal, not in a fetch of every title.
    cashier.enter("do buscareceber").expectScreen("argumentos").enter("").enter("").click("Executar");
    cashier.expectText("Informe a nota ou o código");
}

}  // namespace
}  // namespace orvak::menus
