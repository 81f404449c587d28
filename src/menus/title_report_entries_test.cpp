/*
 * Takes each title, sales and customer report through its menu path and checks that the named
 * screen opens. Every round starts from a newly opened main screen and ends with Esc, after which
 * the shell must hold no document. Rows are independent, so a report is added or dropped by its
 * own line.
 */
#include "menus/menus_test.h"

namespace orvak::menus {
namespace {

using TitleReportEntries = MenusTest;

// Each receivables, payables, billing, sales and customer report opens from its own entry, and Esc leaves it with
// nothing run.
TEST_F(TitleReportEntries, EveryReportOpensFromItsMenuEntry) {
    struct Entry {
        std::string path;
        std::string screen;
    };
    // Two paths may lead to one screen: `cheque1` is expected both under `Contas a Receber` and
    // under `Outros`, and each entry is checked by itself.
    const std::vector<Entry> entries{
        {"Relatório > Financeiro > Contas a Pagar > Vencer/Vencidos", "relpag"},
        {"Relatório > Financeiro > Contas a Pagar > Titulos Pagos", "relpag1"},
        {"Relatório > Financeiro > Contas a Pagar > Despesa/Tit.Pagos", "relpag2"},
        {"Relatório > Financeiro > Contas a Receber > A Vencer/Vencidos", "avencer"},
        {"Relatório > Financeiro > Contas a Receber > A Vencer/Por Representante", "avenrep"},
        {"Relatório > Financeiro > Contas a Receber > Recebidos", "avencer1"},
        {"Relatório > Financeiro > Contas a Receber > Totais Por Especie", "relesp"},
        {"Relatório > Financeiro > Contas a Receber > Por Vendedor", "avenven"},
        {"Relatório > Financeiro > Contas a Receber > Relatorio de Cheque", "cheque1"},
        {"Relatório > Outros > Relatorio de Cheque", "cheque1"},
        {"Relatório > Financeiro > Faturamento > No Periodo", "ved_mes"},
        {"Relatório > Financeiro > Faturamento > Vendas Resumido", "vendres"},
        {"Relatório > Financeiro > Faturamento > Diario de Vendas", "reldia"},
        {"Relatório > Financeiro > Faturamento > Detalhamento de notas", "fff"},
        {"Relatório > Financeiro > Faturamento > Total Geral", "vedmes1"},
        {"Relatório > Cliente > Listagem  de Cliente", "relacli"},
        {"Relatório > Cliente > Maiores Clientes", "climaior"},
    };
    for (const Entry& entry : entries) {
        // Names the path in a failure message, as the rows share the same checks.
        SCOPED_TRACE(entry.path);
        openMainScreen().menu(entry.path).expectScreen(entry.screen).press(forms::Key::escape);
        // Nothing in the loop clears `documents`, so a document left by an earlier row also fails
        // the later ones.
        EXPECT_TRUE(shop.shell.documents.empty());
    }
}

}  // namespace
}  // namespace orvak::menus
