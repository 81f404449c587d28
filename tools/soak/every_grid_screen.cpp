/*
 * Describes grid screens as data: how each is opened, which table fields its columns show, how a
 * row is added or dropped, and why the description is written by hand. Small builders make the
 * columns, tableScreen joins them into a screen edited in place, and the functions for single
 * screens adjust the result or fill in a GridScreen themselves. The functions stored in a
 * description run later, against a station, so what they capture by reference must still exist
 * then. The order of the columns matters, because the rules for dropped rows read cells by
 * position.
 */
#include "data/tables/apagar.h"
#include "data/tables/caixa.h"
#include "data/tables/cfiscal.h"
#include "data/tables/cheque.h"
#include "data/tables/clafisc.h"
#include "data/tables/convcbar.h"
#include "data/tables/familia.h"
#include "data/tables/grupo.h"
#include "data/tables/itens.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "data/tables/subgrupo.h"
#include "data/tables/tbpag.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/grid_station.h"

// The grid screens that the round over every grid screen cannot learn from the menus alone: each says why.
namespace orvak::soak {
namespace {

using forms::Key;
using Kind = GridColumn::Kind;
using tables::Row;

/// The customer whose cheques the stations keep.
constexpr std::string_view chequeCustomer = "0100001";
// The usual limit of a number column, which a caller may lower, as the cost sheet does with 99. A
// text column takes its field's width as its limit instead.
constexpr int mostValue = 999;

// The stored function keeps a reference to the field, so the field must outlive the column; pass a
// table's own definition, not a temporary. The value is trimmed, so padding in the row does not
// count as a difference.
GridColumn textColumn(std::string header, const tables::TextField& field, Kind kind = Kind::text) {
    return {.header = std::move(header),
            .field = field.name,
            .kind = kind,
            .stored = [&field](const Row& row) { return trim(row[field]); },
            .most = field.width};
}

// The column that holds the text by which a round knows its own row. Each screen described here
// has exactly one.
GridColumn tagColumn(std::string header, const tables::TextField& field) {
    return textColumn(std::move(header), field, Kind::tag);
}

// The stored value is written with two decimals, so zero reads "0.00", the text that cashScreen
// looks for.
GridColumn numberColumn(std::string header, const tables::NumberField& field, int most = mostValue) {
    return {.header = std::move(header),
            .field = field.name,
            .kind = Kind::number,
            .stored = [&field](const Row& row) { return row[field].toString(2); },
            .most = most};
}

// Wraps the column of another builder and leaves the rest of it alone, so one column can be both
// the tag and a deleting one, as "Descrição" is on the Fiscal screen.
GridColumn deleting(GridColumn column) {
    column.deletes = true;
    return column;
}

// No table field stands behind this column, so it has neither a field name nor a stored function.
GridColumn deletionMark() {
    return {.header = "Excluir", .kind = Kind::mark};
}

/// A table edited in place: Down on the last row adds one.
GridScreen tableScreen(std::string_view menu, std::string_view id, const tables::TableDef& table,
                       std::vector<GridColumn> columns, std::string_view why) {
    // The screen keeps the table's address and, in its open function, a view of the menu path
    // rather than a copy. Both must outlive the screen, which string literals and the tables' own
    // definitions do.
    GridScreen screen{.id = std::string{id},
                      .table = &table,
                      .open = [menu](GridStation& station) { station.menu(menu); },
                      .add = addBelowTheLast,
                      .columns = std::move(columns)};
    screen.byHand = why;
    return screen;
}

std::vector<GridScreen> fiscalTables() {
    namespace cfiscal = data::cfiscal;
    namespace clafisc = data::clafisc;
    return {
        tableScreen("Manutenção > Tabelas > Alíquota Fiscal", "cfiscal", cfiscal::table,
                    {deleting(textColumn("Código", cfiscal::cd_fiscal)), tagColumn("Descricao", cfiscal::descricao),
                     textColumn("CFOP/ENTRADA", cfiscal::cfopentr), textColumn("CFOP Estoque", cfiscal::cfopesto),
                     textColumn("CST", cfiscal::cst), textColumn("CSOSN", cfiscal::csosn), deletionMark()},
                    "a mark that deletes its row unasked"),
        tableScreen("Manutenção > Tabelas > Classificação Fiscal", "clafisc", clafisc::table,
                    {deleting(textColumn("Cl. Fiscal", clafisc::cfl)), tagColumn("Código", clafisc::codigo)},
                    "its deleting column takes no token, so F2 there is not learnt by typing"),
    };
}

// The first two screens edit the same table, tbpag, under different ids and with different
// columns, so a change to that table's fields concerns both. "Código" and "Descrição" stand in
// both lists.
std::vector<GridScreen> paymentTables() {
    namespace tbpag = data::tbpag;
    namespace convcbar = data::convcbar;
    return {
        tableScreen("Manutenção > Tabelas > Tipo de Pagamento", "tbpag1", tbpag::table,
                    {deleting(textColumn("Código", tbpag::codigo)), tagColumn("Descrição", tbpag::desc),
                     textColumn("Baixa Automatica", tbpag::baixa), textColumn("Conta", tbpag::contac, Kind::shown)},
                    "its deleting column, the code, takes no token"),
        tableScreen("Manutenção > Tabelas > Fiscal", "tbfisc1", tbpag::table,
                    {deleting(textColumn("Código", tbpag::codigo)), deleting(textColumn("Baixa", tbpag::baixa)),
                     deleting(tagColumn("Descrição", tbpag::desc)), deleting(textColumn("ECF", tbpag::ecf)),
                     deleting(textColumn("Tipocm", tbpag::tipocm)), deletionMark()},
                    "a mark that deletes its row unasked"),
        tableScreen("Manutenção > Tabelas > Conversão de Codigo de Barra", "convbar", convcbar::table,
                    // Enter in the first column closes the screen, so the tag stands in the second.
                    {textColumn("Código", convcbar::codigo, Kind::shown), tagColumn("CodBarra", convcbar::codbarra)},
                    "Enter in its first column closes it"),
    };
}

/// A group or subgroup without a code goes when the screen is next opened.
GridScreen withoutCodesDropped(GridScreen screen) {
    // Cell 0 must be the code column, so the code has to stay first in the lists passed in. A row
    // with the cells "", "ABC" and "0.00" is expected to go, and one with "12" in front to stay.
    screen.droppedAtLeaving = [](const std::vector<std::string>& cells) { return cells.at(0).empty(); };
    // An empty table of groups is given a row to begin with.
    screen.madeItself = {"."};
    return screen;
}

// The groups and subgroups are wrapped in the rule for missing codes; the accounts are not, so an
// account row without a number is not expected to vanish.
std::vector<GridScreen> registerTables() {
    namespace grupo = data::grupo;
    namespace subgrupo = data::subgrupo;
    namespace plano = data::plano;
    return {
        withoutCodesDropped(
            tableScreen("Cadastro > Grupo", "tabgrp", grupo::table,
                        {deleting(textColumn("Grupo", grupo::numero)), deleting(tagColumn("Descrição", grupo::desc)),
                         deleting(numberColumn("Indice", grupo::indice))},
                        "a group without a code goes at leaving")),
        withoutCodesDropped(tableScreen(
            "Cadastro > Sub-Grupo", "tabsgp", subgrupo::table,
            {deleting(textColumn("SubGrupo", subgrupo::numero)), deleting(tagColumn("Descriçaõ", subgrupo::desc))},
            "a subgroup without a code goes at leaving")),
        tableScreen("Financeiro > Centro de Custos > Manutenção de Contas", "ccusto", plano::table,
                    {deleting(textColumn("Numero", plano::codigo, Kind::shown)),
                     deleting(tagColumn("Descrição", plano::descricao)), deleting(textColumn("Tipo", plano::tipo))},
                    "the demonstration company has no account to stand on"),
    };
}

/// "Ficha de Custo": a line without an item goes when the screen is left.
GridScreen costSheet() {
    namespace itens = data::itens;
    // The percentage is limited to 99 in place of the usual limit. The item has to stay the first
    // column, because the rule below reads it as cell 0.
    GridScreen screen =
        tableScreen("Manutenção > Tabelas > Ficha de Custo", "fichac", itens::table,
                    {deleting(textColumn("Item", itens::item)), deleting(numberColumn("Porc", itens::porc, 99)),
                     deleting(tagColumn("Descrição", itens::descricao))},
                    "a line without an item goes at leaving, and the sheet is packed");
    screen.droppedAtLeaving = [](const std::vector<std::string>& cells) { return cells.at(0).empty(); };
    screen.packs = true;
    // Both offers to generate something are declined, so that leaving the sheet goes no further
    // than the sheet itself.
    screen.answers = {{"Gerar ficha de custo", "Não"}, {"Gerar preço de venda", "Não"}};
    return screen;
}

/// The day's cash receipts or payments: a row without a value goes when the screen is left, the current one too.
GridScreen cashScreen(std::string_view menu, std::string_view id, const tables::TableDef& table,
                      const tables::TextField& codigo, const tables::TextField& historico,
                      const tables::NumberField& valor, const tables::TextField& tipo, std::string historyHeader,
                      int typeLength) {
    // The limit from the field's width is replaced by the length the caller gives: 1 for receipts
    // and 2 for payments.
    GridColumn type = deleting(textColumn("Tipo", tipo));
    type.most = typeLength;
    GridScreen screen = tableScreen(menu, id, table,
                                    {deleting(tagColumn(std::move(historyHeader), historico)),
                                     deleting(numberColumn("Valor", valor)), std::move(type)},
                                    "a row without a value goes at leaving, the current one too");
    // The table also serves rows that are not the cash desk's, so only those with the code CAIXA
    // are counted as the screen's own. The field is captured by reference, like those in the
    // columns.
    screen.belongs = [&codigo](const Row& row) { return row[codigo] == "CAIXA"; };
    // Cell 1 is "Valor" in the list above. A row showing "0.00" is expected to go and one showing
    // "12.50" to stay; the comparison is on text, so an empty cell does not match.
    screen.droppedAtLeaving = [](const std::vector<std::string>& cells) { return cells.at(1) == "0.00"; };
    screen.dropsCurrentAtLeaving = true;
    screen.answers = {{"Imprimir Recibo", "Não"}};
    return screen;
}

/// A customer's cheques, from his account card: a mark deletes one unasked, and "Gravar Dados" adds one typed in the
/// fields below the grid.
GridScreen cheques() {
    namespace cheque = data::cheque;
    // None of the field columns is marked as deleting here; only the mark at the end removes a
    // cheque.
    GridScreen screen =
        tableScreen("Financeiro > Contas a Receber > Lançamento", "cheque", cheque::table,
                    {numberColumn("Valor", cheque::valor), textColumn("Banco", cheque::banco),
                     textColumn("Emitido", cheque::obsc), tagColumn("Historico", cheque::historico), deletionMark()},
                    "the customer is typed on the account card first, and a cheque is added below the grid");
    screen.open = [](GridStation& station) {
        station.menu("Financeiro > Contas a Receber > Lançamento");
        // The line break presses Enter after the code, which brings up the customer's card.
        station.keys(format("{}\n", chequeCustomer));
        // The card must be on top before F9 is pressed, or the key would go to some other screen.
        station.expect(station.top().id == "movicli", "the customer's account card");
        station.press(Key::f9);
    };
    // The same constant is typed on the card and tested here, so the rows expected are those of
    // the customer whose card was opened.
    screen.belongs = [](const Row& row) { return row[cheque::codigo] == chequeCustomer; };
    screen.addTagged = [](GridStation& station, const std::string& tag) {
        // Keys go to the control that has the focus, so the field is clicked before the tag is
        // typed.
        station.click("historicocheque");
        station.keys(tag);
        station.click("Gravar Dados");
    };
    return screen;
}

/// "Alterar Saldo de Caixa": the cash book, whose rows the screen cannot add.
GridScreen cashBook() {
    namespace caixa = data::caixa;
    // Filled in directly rather than through tableScreen, which would set a way of adding rows.
    // The screen has none, so its rows come from the seed, and no column is marked as deleting.
    GridScreen screen{.id = "atsaldo",
                      .table = &caixa::table,
                      .open = [](GridStation& station) { station.menu("Financeiro > Caixa > Alterar Saldo de Caixa"); },
                      .columns = {tagColumn("Histórico", caixa::historico), numberColumn("Crédito", caixa::receber),
                                  numberColumn("Débito", caixa::apagar)},
                      .byHand = "rows of the cash book to stand on, which the screen cannot add"};
    screen.seed = [](common::Station& station) {
        tables::Table book = station.open(caixa::table);
        for (const std::string_view history : {"SALDO ANTERIOR", "SUPRIMENTO", "SANGRIA"}) {
            // The rows carry the station's own day and company. Credit and debit are not set and
            // stay as blank() leaves them.
            book.append(book.blank()
                            .set(caixa::historico, history)
                            .set(caixa::dt_emissao, station.day())
                            .set(caixa::emp, station.emp()));
        }
    };
    return screen;
}

/// "Ref. Grade": the references with their sizes, whose F4 deletes one once confirmed.
GridScreen references() {
    namespace familia = data::familia;
    constexpr int typedDescription = 30;
    GridColumn description = deleting(tagColumn("Descrição", familia::desc));
    // The limit is set below the builder's, which would be the full width of the field.
    description.most = typedDescription;
    GridScreen screen{
        .id = "refgra",
        .table = &familia::table,
        .open = [](GridStation& station) { station.menu("Cadastro > Ref. Grade"); },
        .columns = {std::move(description), deleting(numberColumn("Varejo", familia::preco1)),
                    deleting(numberColumn("Atacado", familia::preco)), deleting(textColumn("Grupo", familia::grupo))}};
    // Rows are removed here with F4, so the key is set explicitly.
    screen.removalKey = Key::f4;
    screen.byHand = "F4 deletes a reference, and the demonstration company has none to stand on";
    screen.answers = {{"Veriricar e cadastrar no produto acabado", "Não"}, {"Referencia Cadastrada", "OK"}};
    screen.seed = [](common::Station& station) {
        tables::Table table = station.open(familia::table);
        // Makes R01, R02 and R03. R02, for instance, gets the description REFERENCIA 2 and the
        // detail text DETALHE R02.
        for (int reference = 1; reference <= 3; ++reference) {
            table.append(table.blank()
                             .set(familia::codigo, format("R{:02}", reference))
                             .set(familia::desc, format("REFERENCIA {}", reference))
                             .set(familia::dtexto, format("DETALHE R{:02}", reference)));
        }
    };
    // A new reference: its code, then its description, which is the tag, and out of its detail text.
    screen.addTagged = [](GridStation& station, const std::string& tag) {
        // Escape leaves the grid first, so that the code is typed outside it.
        station.press(Key::escape);
        // The code is the tag's first character and its last width - 1 characters, which fills the
        // field exactly. If the width were 6, the tag T1234567 would give T34567. A tag shorter
        // than width - 1 makes the unsigned start wrap round, and substr throws. Tags that differ
        // only in the middle part would share a code.
        station.keys(tag.substr(0, 1) + tag.substr(tag.size() - familia::codigo.width + 1) + "\n");
        // The snapshot is kept in a variable because the control found in it is used through a
        // pointer.
        const forms::Snapshot top = station.top();
        const forms::ControlSnapshot* description = top.find("nova descricao");
        // The description is typed only if the code led to that field; otherwise the tag would
        // land in whatever has the focus.
        if (description && description->focused) station.keys(tag + "\n");
        station.press(Key::escape);
    };
    // The detail text below the grid is the current reference's: it is reached by typing the reference's code, which
    // opens that one.
    screen.beside =
        BesideField{.caption = "Detalhamento da Referência",
                    .field = familia::dtexto.name,
                    .stored = [](const Row& row) { return trim(row[familia::dtexto]); },
                    .enter =
                        [](GridStation& station) {
                            // Answers false when there is no grid, no current row or no code
                            // column, before any key is pressed.
                            const forms::Snapshot top = station.top();
                            const forms::ControlSnapshot* grid = gridOf(top);
                            const auto [place, cells] = currentRow(top);
                            if (!grid || place < 0) return false;
                            // The code is not among the columns described above, so it is found by
                            // its header. If "Ref." were the second header, the offset would be 1
                            // and cells.at(1) would hold the code.
                            const auto code = std::ranges::find(grid->headers, "Ref.");
                            if (code == grid->headers.end()) return false;
                            station.press(Key::escape);
                            // The cells come from the snapshot taken before Escape, so the code is
                            // still at hand once the grid has been left.
                            station.keys(trim(cells.at(static_cast<std::size_t>(code - grid->headers.begin()))) + "\n");
                            // A new snapshot is needed, as the first one shows the screen before
                            // the keys. Only a focused detail field counts as reached, so that
                            // later typing goes into it.
                            const forms::Snapshot there = station.top();
                            const forms::ControlSnapshot* detail = there.find("Detalhamento da Referência");
                            return detail && detail->focused;
                        }};
    return screen;
}

}  // namespace

std::vector<GridScreen> gridScreensByHand() {
    std::vector<GridScreen> screens;
    // Each group is taken by value on purpose: the elements of a braced list are const, and only
    // from a copy can the screens be moved out.
    for (auto group : {fiscalTables(), paymentTables(), registerTables()}) {
        for (GridScreen& screen : group) screens.push_back(std::move(screen));
    }
    screens.push_back(costSheet());
    namespace receber = data::receber;
    namespace apagar = data::apagar;
    // Receipts and payments differ only in their table, header and type length. The header is
    // spelled without an accent here and with one below, each as its own screen is described.
    screens.push_back(cashScreen("Financeiro > Caixa > Recebimentos", "recebi", receber::table, receber::codigo,
                                 receber::historico, receber::valor, receber::tipo, "Historico", 1));
    screens.push_back(cashScreen("Financeiro > Caixa > Pagamentos", "pagame", apagar::table, apagar::codigo,
                                 apagar::historico, apagar::valor, apagar::tipo, "Histórico", 2));
    screens.push_back(cheques());
    screens.push_back(cashBook());
    screens.push_back(references());
    return screens;
}

}  // namespace orvak::soak
