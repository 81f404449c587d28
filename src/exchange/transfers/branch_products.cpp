#include "exchange/transfers/branch_products.h"

#include <algorithm>

#include "common/reindex/balances.h"
#include "common/settings/setting_folders.h"
#include "data/table_folders.h"
#include "data/tables/endpasta.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/subgrupo.h"
#include "exchange/table_moves.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/forms/form.h"

namespace orvak::exchange {
namespace {

using common::Station;
using tables::Row;
namespace d = data;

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

/// The folders of the branches, in table order, judged before any is written: a row that names one of our own folders
/// would have the update rewrite our products. A blank one names no folder, and the update stops there as at a missing
/// one.
Result<std::vector<std::optional<common::ForeignFolder>>> branchFolders(const Station& station,
                                                                        const std::vector<Row>& branches) {
    std::vector<std::optional<common::ForeignFolder>> folders;
    for (const Row& entry : branches) {
        const std::string folder = trim(entry[d::endpasta::pasta]);
        if (folder.empty()) {
            folders.emplace_back();
            continue;
        }
        const std::string field = format("Pasta da filial {} (endpasta.pasta)", trim(entry[d::endpasta::filial]));
        Result<common::ForeignFolder> judged = common::foreignFolder(station, folder, field);
        if (!judged) return judged.error();
        folders.emplace_back(*judged);
    }
    return folders;
}

}  // namespace

std::vector<Row> changedProducts(const Station& station, Date first, Date last) {
    return rowsWhere(station.open(d::estoque::table), [&](const Row& product) {
        const Date changed = product[d::estoque::dt_alt];
        return !changed.empty() && first <= changed && changed <= last;
    });
}

Result<int> updateBranchProducts(const Station& station, Date first, Date last) {
    return updateBranchProducts(station, changedProducts(station, first, last));
}

Result<int> updateBranchProducts(const Station& station, const std::vector<Row>& central,
                                 const std::function<void(const Row&)>& onBranch) {
    const std::vector<Row> branches = rowsWhere(station.open(d::endpasta::table));
    if (branches.empty()) return refusal("Não Existe Filial a ser Atualisada");
    const auto folders = branchFolders(station, branches);
    if (!folders) return folders.error();
    int updated = 0;
    for (std::size_t index = 0; index < branches.size(); ++index) {
        const Row& entry = branches[index];
        if (onBranch) onBranch(entry);
        const std::optional<common::ForeignFolder>& judged = (*folders)[index];
        if (!judged || !station.files().isFolder(*judged)) {
            return refusal("Pasta inexistente " + (judged ? judged->path().text() : std::string{}));
        }
        const os::Path& folder = *judged;
        if (Result<void> foreign = station.files().checkForeignTables(folder); !foreign) return foreign.error();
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
    std::string progress;
    std::vector<Row> chosen;
    forms::VectorRows<Row> rows{chosen};
    forms::Form form{station.desktop(), "atestfil", "Atualização de Cadastro de Estoque"};
    form.heading("Atualizar  Cadastro de ");
    form.heading("Estoque de Filial");
    auto& dates = form.row();
    auto& firstField = dates.date("Informe a Data  de Cadastro Inicial", first);
    auto& lastField = dates.date("Data  Final", last);
    form.label([&] { return progress; });
    auto& list = form.grid(rows).lines(10).visibleWhen([&] { return !chosen.empty(); });
    const auto cell = [&](const tables::TextField& field) { return [&rows, &field] { return rows.current()[field]; }; };
    list.text("Codigo", cell(d::estoque::codigo), d::estoque::codigo.width);
    list.text("Descrição", cell(d::estoque::desc), d::estoque::desc.width).stretch();
    list.date("Data", [&] { return Date{rows.current()[d::estoque::data]}; });
    list.text("Cod Barra", cell(d::estoque::codexp), d::estoque::codexp.width);

    // Every selection adds to the list; the update keeps the first row of each code.
    lastField.onLeave([&] {
        for (Row& product : changedProducts(station, first, last)) chosen.push_back(std::move(product));
        if (chosen.empty()) return forms::Verdict::goTo(firstField);
        return forms::Verdict::goTo(list);
    });
    for (forms::DateField* field : {&firstField, &lastField}) field->onKey(forms::Key::escape, [&] { form.close(); });
    list.onKey(forms::Key::escape, [&] {
        const std::vector<Row> products = std::move(chosen);
        chosen.clear();
        if (!station.ask("Confirma Atualizar Estoque de Filial?" + spaces(38), common::Proposed::no)) {
            form.close();
            return;
        }
        const auto show = [&](const Row& branch) {
            progress =
                "Atualizando a Filial " + branch[d::endpasta::filial] + "  " + trim(branch[d::endpasta::nomeemp]);
        };
        std::ignore = station.succeeded(updateBranchProducts(station, products, show));
        form.close();
    });
    form.run();
}

}  // namespace orvak::exchange
