#include "lookups/fiscal_codes.h"

#include "common/installation/preparation.h"
#include "data/master_tables.h"
#include "data/tables/cest.h"
#include "data/tables/cfiscal.h"
#include "data/tables/clafisc.h"
#include "data/tables/cnae.h"
#include "data/tables/ncm.h"
#include "lookups/engine/pick_list.h"

namespace orvak::lookups {
namespace {

using namespace data;
using common::Station;

Column longDescription(const tables::TextField& field) {
    constexpr int width = 110;
    return Column{"Descrição", field}.width(width);
}

Search inBox(Search::Finder find) {
    return {.typing = Search::Typing::inBox, .accepts = isNameKey, .find = std::move(find)};
}

}  // namespace

Choice pickFiscalCode(Station& station) {
    return pick(station, TableRows{station.open(cfiscal::table)},
                {.id = "tbfisc",
                 .title = "Aliquota Fiscal",
                 .columns = {{"Código", cfiscal::cd_fiscal},
                             {"Descricao", cfiscal::descricao},
                             {"%", cfiscal::al},
                             {"CF", cfiscal::cf}},
                 .choosing = Choosing::inAnyColumn});
}

Choice pickCest(Station& station) {
    return pick(station, TableRows{station.open(cest::table), &cest::byDescricao},
                {.id = "tabcest",
                 .heading = "Tabela CEST",
                 .columns = {{"CEST", cest::cest}, longDescription(cest::descricao)},
                 .search = inBox(nearest())});
}

Choice pickNcm(Station& station) {
    return pick(station, TableRows{station.open(ncm::table), &ncm::byDescricao},
                {.id = "tabncm",
                 .heading = "Tabela de NCM",
                 .columns = {{"Codigo", ncm::codigo}, longDescription(ncm::descricao)},
                 .search = inBox(nearest())});
}

Choice pickFiscalClass(Station& station) {
    return pick(station, TableRows{station.open(clafisc::table)},
                {.id = "tbclasf",
                 .title = "Tabela de Classificaçao Fiscal",
                 .columns = {{"Clf.Fiscal", clafisc::cfl}, {"Código", clafisc::codigo}}});
}

Choice pickCnae(Station& station) {
    copyMasterTable(common::tableFoldersOf(station), cnae::table);
    return pick(station, TableRows{station.open(cnae::table), &cnae::byCodigo},
                {.id = "cnae",
                 .title = "Tabela de CNAE",
                 .heading = "Tabela de Mercadoria - CNAE",
                 .columns = {{"Código", cnae::codigo}, longDescription(cnae::descricao)},
                 .start = Start::last,
                 .search = inBox(containing(cnae::descricao))});
}

}  // namespace orvak::lookups
