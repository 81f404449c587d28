/*
 * Walks a table of menu paths and the screen each must open. Every round opens the main screen,
 * follows the path, checks the screen's name and leaves with Esc, then confirms that no document
 * has reached the shell. A new report is covered by adding one row.
 */
#include "menus/menus_test.h"

namespace orvak::menus {
namespace {

using ReportEntries = MenusTest;

// Each stock, production and fiscal report opens from its own entry, and Esc leaves it with nothing run.
TEST_F(ReportEntries, EveryReportOpensFromItsMenuEntry) {
    // `path` holds the captions from the top menu down, joined by ` > `; `screen` is the name
    // expected once the last one is chosen.
    struct Entry {
        std::string path;
        std::string screen;
    };
    // Spaces inside a caption are part of the path handed to `menu`, such as the two in `Registro
    // de Entrada`.
    const std::vector<Entry> entries{
        {"Relatório > Estoque > Produto por Fornecedor", "forpro"},
        {"Relatório > Estoque > Tabela de Preço > Por For/Grupo", "rtfgrupo"},
        {"Relatório > Estoque > Tabela de Preço > Por Ref. Grade", "rfg1"},
        {"Relatório > Estoque > Produto em Pendência", "pengrup"},
        {"Relatório > Estoque > Itens Vendidos", "rtfgitem"},
        {"Relatório > Estoque > Previsao de Compras", "previsao"},
        {"Relatório > Estoque > Produto por Carga", "ppc"},
        {"Relatório > Estoque > Romaneio de Carga", "rrc"},
        {"Relatório > Estoque > Romaneio de Carga Simples", "rrcc2"},
        {"Relatório > Estoque > Rotatividade ABC", "rotativ"},
        {"Relatório > Estoque > Produto por SubGrupo", "relgrupo"},
        {"Relatório > Entrada > Entrada/Trasnferencia", "renttran"},
        {"Relatório > Entrada > Transferencia de Saida", "rsaitran"},
        {"Relatório > Entrada > Entrada/Grupo", "rentra1"},
        {"Relatório > Entrada > Remessa Lida", "rlida"},
        {"Relatório > PCP > Inventario Grade", "ivgrad"},
        {"Relatório > PCP > Total Vendido/Faturado", "tvend"},
        {"Relatório > PCP > Pedido de Cliente", "pedcli"},
        {"Relatório > PCP > Ordem de Produção", "ordpro"},
        {"Relatório > PCP > Total dos Pedidos", "totalv"},
        {"Relatório > PCP > Ordem de Produçaõ Avulsa", "rordav"},
        {"Relatório > PCP > Consumo de Matéria Prima", "consmat"},
        {"Relatório > PCP > Pedidos não Faturados", "pednfat"},
        {"Relatório > Operacoes Fiscal > Espelho da nota fiscal", "ppl1"},
        {"Relatório > Operacoes Fiscal > Registro  de Entrada", "regentr"},
        {"Relatório > Operacoes Fiscal > Registro de Saida", "regsai"},
        {"Relatório > Operacoes Fiscal > Nota fiscal de entrada por fornecedor", "forentr"},
        {"Relatório > Operacoes Fiscal > Nota fiscal Saida p/Transportadora", "forfrete"},
    };
    for (const Entry& entry : entries) {
        // All rows run in one test, so the trace puts the path into the failure message; without
        // it a failure would not tell which report it came from.
        SCOPED_TRACE(entry.path);
        openMainScreen().menu(entry.path).expectScreen(entry.screen).press(forms::Key::escape);
        // The loop never empties `documents`. A document left by one report can therefore fail the
        // rows after it as well, and the first path named in the output is the one to look at.
        EXPECT_TRUE(shop.shell.documents.empty());
    }
}

}  // namespace
}  // namespace orvak::menus
