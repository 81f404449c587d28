#include "exchange/transfers/branch_products.h"

#include <algorithm>
#include <array>

#include "common/access/price_rights.h"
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
#include "exchange/table_snapshot.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/desktop.h"
#include "platform/forms/form.h"
#include "platform/os/journal_file.h"

namespace orvak::exchange {
namespace {

using common::Station;
using tables::Row;
namespace d = data;

/// The tables that a branch's update changes, and those that the balances are worked out from.
constexpr std::array<const tables::TableDef*, 5> branchTables{&d::estoque::table, &d::est_redu::table, &d::entra::table,
                                                              &d::saida::table, &d::lote::table};

/// The tables that the update writes in a branch: its products and groups, and what working out its balances rewrites.
constexpr std::array<const tables::TableDef*, 6> writtenTables{
    &d::estoque::table, &d::est_redu::table, &d::saida::table, &d::lote::table, &d::grupo::table, &d::subgrupo::table};

/// The journal of an update, beside our own tables: whether it is under way or whole, and each branch's number and
/// folder, whose tables are kept as they were until the update is whole.
constexpr std::string_view journalName = "filiais.jnl";
constexpr std::string_view underWay = "atualizando";
constexpr std::string_view whole = "atualizado";

os::Path journalOf(const Station& station) {
    return station.folders().company / journalName;
}

/// Where the way back of a branch's tables is kept: in the branch's own folder, as the tables that it keeps.
os::Path wayBackOf(const os::Path& branch) {
    return branch / "atualizacao";
}

/// A branch that the journal names: its number and its folder.
struct Written {
    std::string company;
    os::Path folder;

    data::TableFolders tables(const Station& station) const {
        return {station.files(), folder, folder, {.company = company}};
    }
};

void writeJournal(const Station& station, std::string_view mark, const std::vector<Written>& branches) {
    std::string text = std::string{mark} + '\n';
    for (const Written& branch : branches) text += branch.company + '\t' + branch.folder.text() + '\n';
    os::writeJournal(station.files(), journalOf(station), text);
}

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

/// The prices that the update would change in each branch ask the user's rights over them, as any write of a price
/// does: one he lacks refuses the update, naming the product and the branch, before the first branch is written.
Result<void> checkPriceRights(const Station& station, std::vector<Branch>& branches, const std::vector<Row>& central) {
    const std::shared_ptr<const tables::ColumnGuard> guard = common::priceGuard(station.permissions());
    if (!guard) return {};
    for (Branch& branch : branches) {
        const tables::Table& products = branch.tables[d::estoque::table];
        for (const Row& product : central) {
            const std::optional<Row> theirs = products.find(d::estoque::byCodigo, product[d::estoque::codigo]);
            const Error* refused = guard->refusal(d::estoque::table, product, theirs ? &*theirs : nullptr);
            if (!refused) continue;
            return refusal(format("{}: produto {} da filial {}", refused->message(), product[d::estoque::codigo],
                                  branch.tables.company()));
        }
    }
    return {};
}

/// The branches that a journal names, each still a branch of `endpasta` in a folder judged foreign: a journal that
/// names any other folder is none of this job's, and nothing of it is applied.
std::vector<Written> branchesOf(const Station& station, const std::vector<std::string>& lines,
                                const os::Path& journal) {
    const std::vector<Row> entries = rowsWhere(station.open(d::endpasta::table));
    std::vector<Written> named;
    for (std::size_t at = 1; at < lines.size(); ++at) {
        if (lines[at].empty()) continue;
        const std::vector<std::string> fields = split(lines[at], '\t');
        if (fields.size() != 2) throw os::SpoiltJournal{journal};
        const auto listed = std::ranges::find_if(entries, [&](const Row& entry) {
            if (entry[d::endpasta::filial] != fields[0]) return false;
            const Result<common::ForeignFolder> folder = common::foreignFolder(station, trim(entry[d::endpasta::pasta]),
                                                                               format("Pasta da filial {}", fields[0]));
            return folder && equalIgnoringCase(static_cast<const os::Path&>(*folder).text(), fields[1]);
        });
        if (listed == entries.end()) throw os::SpoiltJournal{journal};
        named.push_back({fields[0], os::Path{fields[1]}});
    }
    return named;
}

/// Puts back the tables of every branch of an update that did not end whole, or lets go of their way back where it
/// did; then the journal goes. A branch whose tables a station of it holds is put back later, and until then the
/// update refuses. Run again after a crash, it goes on from where it was: a way back already moved back is gone.
Result<void> settle(const Station& station) {
    const os::Path journal = journalOf(station);
    const std::optional<std::string> text = os::readJournal(station.files(), journal);
    if (!text) return {};
    const std::vector<std::string> lines = splitLines(*text);
    if (lines.empty() || !isOneOf(lines[0], {underWay, whole})) throw os::SpoiltJournal{journal};
    std::vector<std::string> waiting;
    for (const Written& branch : branchesOf(station, lines, journal)) {
        const os::Path wayBack = wayBackOf(branch.folder);
        if (lines[0] == whole) {
            station.files().removeFolder(wayBack, branch.folder);
            continue;
        }
        TableSnapshot::restore(branch.tables(station), writtenTables, wayBack);
        if (station.files().isFolder(wayBack)) waiting.push_back(branch.company);
    }
    if (!waiting.empty()) {
        return refusal(
            format("A atualização anterior das filiais {} não terminou e será desfeita quando suas tabelas "
                   "estiverem livres.",
                   join(waiting, ", ")));
    }
    station.files().remove(journal);
    return {};
}

/// The products chosen, each as it stands now in the central table: one changed at another station since it was chosen
/// goes as it is now, and one deleted since goes no more. A row copied from no row is sent as it is.
std::vector<Row> asTheyStand(const Station& station, const std::vector<Row>& chosen) {
    const tables::Table products = station.open(d::estoque::table);
    std::vector<Row> standing;
    for (const Row& product : chosen) {
        if (product.number() == 0) {
            standing.push_back(product);
            continue;
        }
        const std::optional<Row> now = products.read(product.number());
        if (now && !now->deleted() && (*now)[d::estoque::codigo] == product[d::estoque::codigo])
            standing.push_back(*now);
    }
    return standing;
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

void recoverBranchProductUpdate(const Station& station) {
    std::ignore = station.succeeded(settle(station));
}

Result<int> updateBranchProducts(const Station& station, const std::vector<Row>& central,
                                 const std::function<void(const Row&)>& onBranch) {
    if (Result<void> settled = settle(station); !settled) return settled.error();
    const std::vector<Row> standing = asTheyStand(station, central);
    const std::vector<Row> branches = rowsWhere(station.open(d::endpasta::table));
    if (branches.empty()) return refusal("Não Existe Filial a ser Atualisada");
    Result<std::vector<Branch>> held = heldBranches(station, branches);
    if (!held) return held.error();
    if (Result<void> allowed = checkPriceRights(station, *held, standing); !allowed) return allowed.error();
    std::vector<Written> written;
    for (const Branch& branch : *held) written.push_back({branch.tables.company(), branch.folder});
    std::optional<Error> failure;
    std::vector<TableSnapshot> ways;
    try {
        // Every branch's tables are kept before the first is written, and the journal says so first.
        writeJournal(station, underWay, written);
        for (const Branch& branch : *held) {
            ways.push_back(TableSnapshot::take(branch.tables.folders(), writtenTables, wayBackOf(branch.folder)));
        }
        for (Branch& branch : *held) {
            if (onBranch) onBranch(branch.entry);
            // A balance too wide for its field is told once the branch is written.
            if (Result<void> done = updateBranch(station, branch, standing); !done) {
                failure = done.error();
                break;
            }
        }
        // Until this mark is on the disk the update is put back; from then on it stands whole.
        if (!failure) writeJournal(station, whole, written);
    } catch (const Error& error) {
        failure = error;
    }
    if (failure) {
        // The tables are let go, or the put-back would find them held.
        held->clear();
        ways.clear();
        if (Result<void> back = settle(station); !back)
            return Error{failure->number(), failure->message() + "\r" + back.error().message()};
        return Error{failure->number(), failure->message() + "\rNenhuma filial foi alterada."};
    }
    // A way back that cannot be let go now is let go by the next settling, which the mark tells to keep the update.
    const Result<void> dropped = attempt([&] {
        for (const TableSnapshot& way : ways) way.drop();
        station.files().remove(journalOf(station));
    });
    std::ignore = dropped;
    return static_cast<int>(written.size());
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
