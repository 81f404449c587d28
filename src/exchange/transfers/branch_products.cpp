#include "exchange/transfers/branch_products.h"

#include <algorithm>
#include <array>

#include "common/reindex/balances.h"
#include "common/reindex/secured_tables.h"
#include "common/settings/setting_folders.h"
#include "data/table_folders.h"
#include "data/tables/endpasta.h"
#include "data/tables/entra.h"
#include "data/tables/est_redu.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/lote.h"
#include "data/tables/saida.h"
#include "data/tables/subgrupo.h"
#include "exchange/table_moves.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/desktop.h"
#include "platform/forms/form.h"

namespace orvak::exchange {
namespace {

using common::Station;
using tables::Row;
namespace d = data;

/// The tables that a branch's update changes, and those that the balances are worked out from.
constexpr std::array<const tables::TableDef*, 5> branchTables{&d::estoque::table, &d::est_redu::table, &d::entra::table,
                                                              &d::saida::table, &d::lote::table};

/// A branch as the update meets it: its row, its folder, and its tables once they are held.
struct Branch {
    const Row& entry;
    common::ForeignFolder folder;
    common::SecuredTables tables;
};

/// The group tables of the central folder into the branch: over its own where it has them, which the update holds,
/// else new.
void copyGroups(const Station& station, Branch& branch) {
    for (const tables::TableDef* groups : {&d::grupo::table, &d::subgrupo::table}) {
        const tables::Table source = station.open(*groups);
        const tables::TableFile there = branch.tables.folders().file(*groups);
        if (there.exists()) {
            tables::Table& own = branch.tables[*groups];
            own.clear();
            own.appendAll(source.rows());
        } else {
            there.create(source.layout()).appendAll(source.rows());
        }
    }
}

/// One branch: the central rows first, then its own, one per code, all of them its own; then its balances.
Result<void> updateBranch(const Station& station, Branch& branch, const std::vector<Row>& central) {
    tables::Table& products = branch.tables[d::estoque::table];
    std::vector<Row> rows =
        firstPerKey(central, rowsWhere(products), [](const Row& product) { return product[d::estoque::codigo]; });
    for (Row& row : rows) row.set(d::estoque::emp, branch.tables.company());
    std::ranges::stable_sort(rows, {}, [](const Row& product) { return product[d::estoque::codigo]; });
    replaceRows(products, rows);
    products.reindex();
    copyGroups(station, branch);
    return common::recomputeBalances(branch.tables);
}

/// The folder of one branch row, judged and there: a row that names one of our own folders would have the update
/// rewrite our products, and a missing one would stop it after the branches before it were written.
Result<common::ForeignFolder> branchFolder(const Station& station, const Row& entry) {
    const std::string folder = trim(entry[d::endpasta::pasta]);
    if (folder.empty()) return refusal("Pasta inexistente ");
    const std::string field = format("Pasta da filial {} (endpasta.pasta)", trim(entry[d::endpasta::filial]));
    Result<common::ForeignFolder> judged = common::foreignFolder(station, folder, field);
    if (!judged) return judged;
    if (!station.files().isFolder(*judged)) return refusal("Pasta inexistente " + folder);
    // A table there that leads back into ours would have the update write our own.
    if (Result<void> foreign = station.files().checkForeignTables(*judged); !foreign) return foreign.error();
    return judged;
}

/// Every branch, its folder judged and its tables held, before the first is written: a table that a station of a
/// branch has open refuses the update while nothing has changed.
Result<std::vector<Branch>> heldBranches(const Station& station, const std::vector<Row>& entries) {
    std::vector<Branch> branches;
    branches.reserve(entries.size());
    for (const Row& entry : entries) {
        Result<common::ForeignFolder> folder = branchFolder(station, entry);
        if (!folder) return folder.error();
        const os::Path& path = *folder;
        branches.push_back(
            {entry, *folder,
             common::SecuredTables{{station.files(), path, path, {.company = entry[d::endpasta::filial]}}}});
    }
    for (Branch& branch : branches) {
        std::vector<const tables::TableDef*> wanted;
        for (const tables::TableDef* table : branchTables) {
            if (table != &d::lote::table || branch.tables.folders().file(*table).exists()) wanted.push_back(table);
        }
        for (const tables::TableDef* groups : {&d::grupo::table, &d::subgrupo::table}) {
            if (branch.tables.folders().file(*groups).exists()) wanted.push_back(groups);
        }
        if (Result<void> held = branch.tables.secure(wanted); !held) return held.error();
    }
    return branches;
}

/// A failure after some branches were written says which they are, since they stay updated.
Error afterUpdated(const Error& failure, const std::vector<std::string>& updated) {
    if (updated.empty()) return failure;
    std::string names;
    for (const std::string& name : updated) names += "\r" + name;
    return Error{failure.number(), failure.message() + "\rFiliais já atualizadas:" + names};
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
    Result<std::vector<Branch>> held = heldBranches(station, branches);
    if (!held) return held.error();
    std::vector<std::string> updated;
    for (Branch& branch : *held) {
        if (onBranch) onBranch(branch.entry);
        const std::string name = branch.entry[d::endpasta::filial] + "  " + trim(branch.entry[d::endpasta::nomeemp]);
        try {
            // A balance too wide for its field is told once the branch is written.
            if (Result<void> done = updateBranch(station, branch, central); !done) {
                updated.push_back(name);
                return afterUpdated(done.error(), updated);
            }
        } catch (const Error& failure) {
            throw afterUpdated(failure, updated);
        }
        updated.push_back(name);
    }
    return static_cast<int>(updated.size());
}

void showBranchProductUpdate(Station& station) {
    Date first = station.day();
    Date last = station.day();
    std::string progress;
    std::vector<Row> chosen;
    // The products are sent as they stand: one changed or deleted at another station since it was listed is listed
    // again as it stands, or no more.
    forms::VectorRows<Row> rows{chosen, forms::copiedFrom(station.open(d::estoque::table))};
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
