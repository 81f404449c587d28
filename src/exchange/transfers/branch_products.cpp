#include "exchange/transfers/branch_products.h"

#include <algorithm>

#include "common/reindex/balances.h"
#include "data/table_folders.h"
#include "data/tables/endpasta.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/subgrupo.h"
#include "exchange/table_moves.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/forms/form.h"

namespace orvak::exchange {
namespace {

using common::Station;
using tables::Row;
namespace d = data;

std::vector<Row> changedProducts(const Station& station, Date first, Date last) {
    return rowsWhere(station.open(d::estoque::table), [&](const Row& product) {
        const Date changed = product[d::estoque::dt_alt];
        return !changed.empty() && first <= changed && changed <= last;
    });
}

/// One branch: the central rows first, then its own, one per code, all of them its own.
Result<void> updateBranch(const Station& station, const data::TableFolders& branch, const std::vector<Row>& central) {
    Result<tables::Table> products = branch.file(d::estoque::table).openExclusive();
    if (!products) return products.error();
    std::vector<Row> rows =
        firstPerKey(central, rowsWhere(*products), [](const Row& product) { return product[d::estoque::codigo]; });
    for (Row& row : rows) row.set(d::estoque::emp, branch.naming.company);
    std::ranges::stable_sort(rows, {}, [](const Row& product) { return product[d::estoque::codigo]; });
    replaceRows(*products, rows);
    products->reindex();
    for (const tables::TableDef* groups : {&d::grupo::table, &d::subgrupo::table}) {
        const tables::Table source = station.open(*groups);
        branch.file(*groups).create(source.layout()).appendAll(source.rows());
    }
    return {};
}

}  // namespace

Result<int> updateBranchProducts(const Station& station, Date first, Date last) {
    const std::vector<Row> branches = rowsWhere(station.open(d::endpasta::table));
    if (branches.empty()) return refusal("Não Existe Filial a ser Atualisada");
    const std::vector<Row> central = changedProducts(station, first, last);
    int updated = 0;
    for (const Row& entry : branches) {
        const os::Path folder{trim(entry[d::endpasta::pasta])};
        if (folder.empty() || !station.files().isFolder(folder)) return refusal("Pasta inexistente " + folder.text());
        const std::string code = entry[d::endpasta::filial];
        const data::TableFolders branch{station.files(), folder, folder, {.company = code}};
        if (Result<void> done = updateBranch(station, branch, central); !done) return done.error();
        if (Result<void> done = common::recomputeBalances({station.files(), folder, code}); !done) return done.error();
        ++updated;
    }
    return updated;
}

void showBranchProductUpdate(Station& station) {
    Date first = station.day();
    Date last = station.day();
    forms::Form form{station.desktop(), "atestfil", "Atualizar  Cadastro de Estoque de Filial"};
    auto& dates = form.row();
    dates.date("Informe a Data  de Cadastro Inicial", first);
    dates.date("Data  Final", last).onLeave([&] {
        if (!station.ask("Confirma Atualizar Estoque de Filial?" + spaces(38), common::Proposed::no)) {
            return form.close();
        }
        const Result<int> done = updateBranchProducts(station, first, last);
        std::ignore = station.succeeded(done);
        return form.close();
    });
    form.run();
}

}  // namespace orvak::exchange
