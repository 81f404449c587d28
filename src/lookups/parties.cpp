/*
 * Builds the pick lists for sellers, suppliers, customers, carriers, employees and municipalities.
 * Most come as a pair: one function builds the list and returns it unrun, and its partner runs
 * that list at once and returns the chosen row. The row order given to a list goes with its
 * search, as with the name index under a name search. Sellers and carriers need extra steps, to
 * set the starting row and to wire a search to buttons.
 */
#include "lookups/parties.h"

#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "data/tables/funciona.h"
#include "data/tables/tabmun.h"
#include "data/tables/transp.h"
#include "data/tables/venda.h"
#include "lookups/engine/pick_list.h"
#include "lookups/engine/row_list.h"
#include "lookups/texts.h"
#include "platform/base/text.h"

namespace orvak::lookups {
namespace {

using namespace data;
using common::Station;
using tables::Row;

// The look shared by the two lists headed as suppliers, which differ in id, columns and table. The
// search mode is fixed at "D" here, while the employee and municipality lists take theirs from a
// station switch.
ListDescription supplierDescription(std::string id, Columns columns) {
    return {.id = std::move(id),
            .title = "",
            .heading = "Tabela de Fornecedores",
            .columns = std::move(columns),
            .search = nameSearch("D", firmNameLabel),
            .hint = searchHint};
}

}  // namespace

std::unique_ptr<PickList> sellerList(Station& station, const std::string& startAt) {
    TableRows rows{station.open(venda::table), &venda::byNumero};
    // The position has to be set before `rows` is moved into the list, and `Start::current` below
    // then keeps it. If no seller has the number `startAt`, the rows are not moved.
    if (const Choice start = rows.table().find(venda::byNumero, startAt)) rows.moveTo(start->number());
    return makeList(station, std::move(rows),
                    {.id = "venda",
                     .heading = "Tabela de Vendedores",
                     .columns = {{"Código", venda::numero}, {"Nome do Vendedor", venda::nome}},
                     .start = Start::current,
                     .hint = incrementalSearchHint});
}

Choice pickSeller(Station& station, const std::string& startAt) {
    return sellerList(station, startAt)->run();
}

std::unique_ptr<PickList> supplierList(Station& station) {
    return makeList(station, TableRows{station.open(forneced::table), &forneced::byNome},
                    supplierDescription("tabfor", {{"Código", forneced::codigo},
                                                   Column{"Razão Social", forneced::nm_for}.upper(),
                                                   {"Nome Fantasia", forneced::nm_fant}}));
}

Choice pickSupplier(Station& station) {
    return supplierList(station)->run();
}

// The screen looks like the supplier list, but its rows come from `cliente`. A caller must read
// the answer with the fields of `cliente`, not those of `forneced`.
std::unique_ptr<PickList> customerAsSupplierList(Station& station) {
    return makeList(
        station, TableRows{station.open(cliente::table), &cliente::byNome},
        supplierDescription("tabfor1", {{"Código", cliente::codigo}, Column{"Razão Social", cliente::nm_cli}.upper()}));
}

Choice pickCustomerAsSupplier(Station& station) {
    return customerAsSupplierList(station)->run();
}

// The rows are chosen by the caller and moved in, so nothing is filtered here. `origin` names the
// table they were taken from.
Choice pickNoteSupplier(Station& station, std::vector<Row> suppliers) {
    return pickAmong(station, std::move(suppliers),
                     {.id = "buscfor",
                      .title = "FORNECEDOR / NOTA FISCAL",
                      .columns = {{"Código", forneced::codigo}, {"Nome ", forneced::nm_for}},
                      .origin = station.open(forneced::table)});
}

std::unique_ptr<PickList> carrierList(Station& station) {
    constexpr int roomForTheSearch = 90;
    auto made = std::make_unique<PickList>(
        station, TableRows{station.open(transp::table), &transp::byCodigo},
        ListDescription{.id = "tabtran",
                        .title = "",
                        .heading = "Tabela de  Transportadoras",
                        .columns = {{"Código", transp::codigo}, Column{"Razão Social", transp::nome}.upper()},
                        .start = Start::last,
                        .search = {.label = firmNameLabel},
                        .choosing = Choosing::inAnyColumn,
                        .hint = searchHint,
                        .width = roomForTheSearch});
    // The handlers below keep this reference after the function has returned. That works because
    // the list lives on the heap: returning `made` hands over the pointer and leaves the list at
    // the same address.
    PickList& list = *made;
    const auto find = [&list] {
        // The text is copied before `endSearch` closes the search. Names are put in capitals for
        // the comparison and the text is used as the box gives it, so a stored "Rapido" matches
        // "RAP". An empty text is a prefix of any name and matches the first row.
        const std::string text = list.searchText();
        list.rows().findFirst([&](const Row& row) { return upper(row[transp::nome]).starts_with(text); });
        list.endSearch();
        // Enter both finds and chooses, provided there is a current row. A click on the button
        // leaves the list on the row found, for the user to look at.
        if (list.rows().hasRow() && list.form().lastKey() == forms::Key::enter) list.choose();
    };
    auto& buttons = list.form().buttons();
    // The search reads the text of the box, so the button is enabled only while the box is open.
    buttons.button("Confirme", forms::Icon::check, find).enabledWhen([&list] { return list.isBoxOpen(); });
    buttons.button("&Nova Pesquisa", forms::Icon::search, [&list] { list.openEmptyBox(); });
    return made;
}

Choice pickCarrier(Station& station) {
    return carrierList(station)->run();
}

std::unique_ptr<PickList> employeeList(Station& station) {
    return makeList(station, TableRows{station.open(funciona::table), &funciona::byNome},
                    {.id = "tabfun",
                     .title = "Tabela de Funcionários",
                     .columns = {{"Código", funciona::codigo}, Column{"Nome", funciona::nome}.upper().width(48)},
                     .search = nameSearch(station.switches().tipoprocuraemcliente, "Nome"),
                     .hint = searchHint});
}

Choice pickEmployee(Station& station) {
    return employeeList(station)->run();
}

Choice pickMunicipality(Station& station) {
    // There is no separate builder for this list: `pick` builds and runs it in one call.
    return pick(station, TableRows{station.open(tabmun::table), &tabmun::byDmun},
                {.id = "tbmun",
                 .title = "Tabela de Municipios",
                 .columns = {{"Cod Mun", tabmun::cmun},
                             Column{"Nome", tabmun::dmun}.upper().width(40),
                             {"Nome da UF", tabmun::nome_uf}},
                 .search = nameSearch(station.switches().tipoprocuraemcliente, "Nome")});
}

}  // namespace orvak::lookups
