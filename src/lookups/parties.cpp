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

ListDescription supplierList(std::string id, Columns columns) {
    return {.id = std::move(id),
            .title = "",
            .heading = "Tabela de Fornecedores",
            .columns = std::move(columns),
            .search = nameSearch("D", firmNameLabel),
            .hint = searchHint};
}

}  // namespace

Choice pickSeller(Station& station, const std::string& startAt) {
    TableRows rows{station.open(venda::table), &venda::byNumero};
    if (const Choice start = rows.table().find(venda::byNumero, startAt)) rows.moveTo(start->number());
    return pick(station, std::move(rows),
                {.id = "venda",
                 .heading = "Tabela de Vendedores",
                 .columns = {{"Código", venda::numero}, {"Nome do Vendedor", venda::nome}},
                 .start = Start::current,
                 .hint = incrementalSearchHint});
}

Choice pickSupplier(Station& station) {
    return pick(station, TableRows{station.open(forneced::table), &forneced::byNome},
                supplierList("tabfor", {{"Código", forneced::codigo},
                                        Column{"Razão Social", forneced::nm_for}.upper(),
                                        {"Nome Fantasia", forneced::nm_fant}}));
}

Choice pickCustomerAsSupplier(Station& station) {
    return pick(
        station, TableRows{station.open(cliente::table), &cliente::byNome},
        supplierList("tabfor1", {{"Código", cliente::codigo}, Column{"Razão Social", cliente::nm_cli}.upper()}));
}

Choice pickNoteSupplier(Station& station, std::vector<Row> suppliers) {
    return pickAmong(station, std::move(suppliers),
                     {.id = "buscfor",
                      .title = "FORNECEDOR / NOTA FISCAL",
                      .columns = {{"Código", forneced::codigo}, {"Nome ", forneced::nm_for}}});
}

Choice pickCarrier(Station& station) {
    constexpr int roomForTheSearch = 90;
    PickList list{station,
                  TableRows{station.open(transp::table), &transp::byCodigo},
                  {.id = "tabtran",
                   .title = "",
                   .heading = "Tabela de  Transportadoras",
                   .columns = {{"Código", transp::codigo}, Column{"Razão Social", transp::nome}.upper()},
                   .start = Start::last,
                   .search = {.label = firmNameLabel},
                   .choosing = Choosing::inAnyColumn,
                   .hint = searchHint,
                   .width = roomForTheSearch}};
    const auto find = [&] {
        const std::string text = list.searchText();
        list.rows().findFirst([&](const Row& row) { return upper(row[transp::nome]).starts_with(text); });
        list.endSearch();
        if (list.rows().hasRow() && list.form().lastKey() == forms::Key::enter) list.choose();
    };
    auto& buttons = list.form().buttons();
    buttons.button("Confirme", forms::Icon::check, find).enabledWhen([&] { return list.isBoxOpen(); });
    buttons.button("&Nova Pesquisa", forms::Icon::search, [&] { list.openEmptyBox(); });
    return list.run();
}

Choice pickEmployee(Station& station) {
    return pick(station, TableRows{station.open(funciona::table), &funciona::byNome},
                {.id = "tabfun",
                 .title = "Tabela de Funcionários",
                 .columns = {{"Código", funciona::codigo}, Column{"Nome", funciona::nome}.upper().width(48)},
                 .search = nameSearch(station.switches().tipoprocuraemcliente, "Nome"),
                 .hint = searchHint});
}

Choice pickMunicipality(Station& station) {
    return pick(station, TableRows{station.open(tabmun::table), &tabmun::byDmun},
                {.id = "tbmun",
                 .title = "Tabela de Municipios",
                 .columns = {{"Cod Mun", tabmun::cmun},
                             Column{"Nome", tabmun::dmun}.upper().width(40),
                             {"Nome da UF", tabmun::nome_uf}},
                 .search = nameSearch(station.switches().tipoprocuraemcliente, "Nome")});
}

}  // namespace orvak::lookups
