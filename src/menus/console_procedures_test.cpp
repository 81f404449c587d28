#include "menus/console_procedures.h"

#include "common/day/day_guards.h"
#include "common/station/titles.h"
#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "maintenance/console/console.h"
#include "menus/menus_test.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"
#include "sales/tef/exchange.h"

namespace orvak::menus {
namespace {

using support::Key;
using testing::HasSubstr;

class ConsoleProcedures : public MenusTest {
protected:
    support::Operator& openConsole() {
        return cashier.start([this] { maintenance::runConsole(station, consoleProcedures()); });
    }
};

TEST_F(ConsoleProcedures, EachHasANameOfItsOwnInAnyCase) {
    std::set<std::string> names;
    for (const maintenance::Procedure& procedure : consoleProcedures()) {
        EXPECT_TRUE(names.insert(upper(procedure.name)).second) << procedure.name;
    }
}

TEST_F(ConsoleProcedures, OpenTheJobsThatNothingElseCalls) {
    const std::pair<const char*, const char*> jobs[]{{"do importatxt", "arquivo"},
                                                     {"do itensnf", "itensnf1"},
                                                     {"do menuordems", "ordserv"},
                                                     {"do menuordens1", "ordtec"},
                                                     {"do menucte", "cte"}};
    openConsole();
    for (const auto& [statement, screen] : jobs) {
        cashier.enter(statement).expectScreen(screen).press(Key::escape).expectScreen("janelacomando");
    }
}

TEST_F(ConsoleProcedures, WriteNothingOfTheDayWhileADayClosingCutShortWaitsToBePutBack) {
    const std::array dayTables{"estoque.dbf", "receber.dbf", "notasaid.dbf", "cliente.dbf"};
    const auto day = [&] {
        std::vector<std::string> bytes;
        for (const char* table : dayTables) bytes.push_back(shop.files().read(station.folders().company / table));
        return bytes;
    };
    shop.sale();
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    const std::vector<std::string> before = day();
    for (const char* name : {"F_IVEN", "F_ICLI", "BAIXAAUTO", "UPLOAD", "AT_ZERA", "INDEXA", "INDEXAMOV", "CREADBF",
                             "AT_SAL_E", "GRAVANOTA", "BUSCANOTA", "BUSCARECEBER", "BUSCAAPAGAR"}) {
        SCOPED_TRACE(name);
        const auto procedure =
            std::ranges::find(consoleProcedures(), std::string_view{name}, &maintenance::Procedure::name);
        ASSERT_NE(procedure, consoleProcedures().end());
        try {
            static_cast<void>(procedure->run(station, maintenance::Answers{}));
            ADD_FAILURE() << "ran";
        } catch (const Error& refused) {
            EXPECT_EQ(refused.message(), common::dayClosingCutShortMessage);
        }
        EXPECT_EQ(day(), before);
    }
}

TEST_F(ConsoleProcedures, OpensTheRemittanceByCodeAfterPreparingItsLines) {
    openConsole().enter("do grproduto").expectScreen("lancaen1");
}

TEST_F(ConsoleProcedures, ShowsATypedHtmlTextInItsWindow) {
    openConsole().enter("do htmlviewerform").expectScreen("argumentos").enter("<p>Olá <b>mundo</b></p>");
    cashier.click("Executar").expectScreen("HTMLViewerForm").expectText("Olá <b>mundo</b>").press(Key::escape);
    cashier.expectScreen("janelacomando");
}

TEST_F(ConsoleProcedures, CancelsACardSaleWithTheDetailsAsked) {
    for (const char* file : {tef::requestFile, tef::responseFile}) shop.files().makeFolder(os::Path{file}.parent());
    openConsole().enter("do tef_cnc").expectScreen("argumentos");
    cashier.enter("0000042").enter("12,50").enter(" REDECARD ").enter("123456").enter("09032026").enter("14:25:30");
    cashier.stopAtWait().click("Executar").expectText("Aguarde a resposta do TEF");
    const std::string request = shop.files().read(os::Path{tef::requestFile});
    for (const char* line : {"000-000 = CNC", "001-000 = 42", "003-000 = 1250", "010-000 = REDECARD",
                             "012-000 = 123456", "022-000 = 09032026", "023-000 = 142530"}) {
        EXPECT_THAT(request, HasSubstr(line));
    }
    cashier.press(Key::escape).expectText("Tef_CNC: .F.");

    cashier.enter("do tef_cnc").enter("1").enter("1").enter("REDE").enter("1").enter("09032026").enter("14h25");
    cashier.click("Executar").expectText("Hora inválida: informe HH:MM:SS");
}

TEST_F(ConsoleProcedures, RunTheCashProceduresThatNothingCalls) {
    openConsole().enter("do data").expectText("Data: 10/03/2026");
    cashier.enter("do reccarne").expectScreen("reltela").press(Key::escape).expectScreen("janelacomando");
    cashier.enter("do at_sal_e").expectScreen("argumentos").press(Key::escape).expectScreen("janelacomando");
}

TEST_F(ConsoleProcedures, GenerateACuttingOrderByItsProductionOrder) {
    openConsole().enter("do gordem").expectScreen("argumentos").enter("op1").click("Executar");
    cashier.expectText("GORDEM: .T.");
}

TEST_F(ConsoleProcedures, TellsOfAPurchaseNoteThatIsNotThereInAPlainBox) {
    openConsole().enter("do convnota").expectScreen("argumentos").enter("9999999");
    cashier.click("Executar");
    EXPECT_EQ(cashier.screen().title, common::versionTitle);
    cashier.expectMessage("NOTA INVALIDA").expectText("CONVNOTA: .T.").expectScreen("janelacomando");
}

TEST_F(ConsoleProcedures, PrintAQuotesBudgetOnTheRoll) {
    shop.add(data::pnotasai::table, "nota|cliente|total\n0100001|0100001|30");
    shop.add(data::proposta::table,
             "nota|cliente|codigo|desc|quantidade|unitario|total1\n0100001|0100001|1001|CAMISA|3|10|30");
    openConsole().enter("do orcamentobob8").expectScreen("argumentos").enter("0100001").enter("2").enter("A VISTA");
    cashier.click("Executar")
        .expectScreen("preview")
        .expectText("Pagamento: A VISTA")
        .expectText("CAMISETA BASICA BRANCA")
        .press(Key::escape);
}

TEST_F(ConsoleProcedures, BackUpOnDiskettesAndRestore) {
    shop.files().makeFolder("A:\\");
    shop.files().makeFolder("C:\\tmpcop");
    tables::TableFile{shop.files(), "C:\\tmpcop", data::cliente::table}.create();
    const std::string customers = shop.files().read("C:\\tmpcop\\cliente.dbf");
    openConsole().enter("do easyback").expectScreen("argumentos").enter("A:\\").enter("");
    cashier.click("Executar").expectMessageWith("1 disquete(s) para o backup").answer(forms::Answer::yes);
    cashier.expectMessage("Backup criado com sucesso.").expectText("easyback: 0: concluído");

    cashier.enter("do easyback").enter("A:\\").enter("C:\\VOLTA");
    cashier.click("Executar").expectMessage("Restauração terminada.").expectText("easyback: 0");
    EXPECT_EQ(shop.files().read("C:\\VOLTA\\cliente.dbf"), customers);
}

TEST_F(ConsoleProcedures, TheDisketteBackupRefusesTheDataFolderAsItsDriveAndSaysWhy) {
    shop.files().makeFolder("C:\\tmpcop");
    shop.files().write("C:\\tmpcop\\estoque.dbf", "linhas do estoque");
    const os::Path data = station.folders().network;
    const std::vector<std::string> tables = shop.root.names(data / "*.*");
    openConsole().enter("do easyback").expectScreen("argumentos").enter(data.text()).enter("");
    cashier.click("Executar").expectMessageWith("guarda dados ou configurações do sistema");
    cashier.expectText("easyback: 9: o drive informado é uma pasta de dados ou de configuração do sistema");
    EXPECT_EQ(shop.root.names(data / "*.*"), tables);
}

TEST_F(ConsoleProcedures, MergeTheInstallationsArchivesFromTheirScreen) {
    shop.files().makeFolder("C:\\CLIENTE\\EMAIL");
    shop.files().makeFolder("C:\\DADOS");
    tables::TableFile{shop.files(), "C:\\CLIENTE\\EMAIL", data::cliente::table}.create();
    tables::TableFile{shop.files(), "C:\\CLIENTE\\EMAIL", data::forneced::table}.create();
    openConsole().enter("do impzip").expectScreen("impzip");
    cashier.click("importa arquivo zip").expectScreen("janelacomando").expectText("0 arquivos");
}

}  // namespace
}  // namespace orvak::menus
