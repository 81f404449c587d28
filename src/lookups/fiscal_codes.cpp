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

/// The official descriptions are long, and many differ only at their end.
constexpr int wideList = 125;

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
                 .columns = {{"CEST", cest::cest}, {"Descrição", cest::descricao}},
                 .search = inBox(nearest()),
                 .width = wideList});
}

Choice pickNcm(Station& station) {
    return pick(station, TableRows{station.open(ncm::table), &ncm::byDescricao},
                {.id = "tabncm",
                 .columns = {{"Codigo", ncm::codigo}, {"Descrição", ncm::descricao}},
                 .search = inBox(nearest()),
                 .width = wideList});
}

std::unique_ptr<PickList> fiscalClassList(Station& station) {
    return makeList(station, TableRows{station.open(clafisc::table)},
                    {.id = "tbclasf",
                     .title = "Tabela de Classificaçao Fiscal",
                     .columns = {{"Clf.Fiscal", clafisc::cfl}, {"Código", clafisc::codigo}}});
}

Choice pickFiscalClass(Station& station) {
    return fiscalClassList(station)->run();
}

Choice pickCnae(Station& station) {
    copyMasterTable(common::tableFoldersOf(station), cnae::table);
    return pick(station, TableRows{station.open(cnae::table), &cnae::byCodigo},
                {.id = "cnae",
                 .title = "Tabela de CNAE",
                 .heading = "Tabela de Mercadoria - CNAE",
                 .columns = {{"Código", cnae::codigo}, {"Descrição", cnae::descricao}},
                 .start = Start::last,
                 .search = inBox(containing(cnae::descricao)),
                 .width = wideList});
}

}  // namespace orvak::lookups
