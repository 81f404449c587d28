/*
 * Brings the stock of one kind of item to zero by offsetting it: the balance that the movements
 * add up to is countered by sale lines noted "ZERA", and the balances are then recomputed from
 * entries and sales. `zeroStock` first secures its tables and checks the day, and only then
 * deletes snapshots and changes rows, so a refusal at that stage leaves the stock as it was. The
 * steps share one `SecuredTables`, and their order matters: old offsets go before the sums are
 * taken, and new ones are written before the recomputation. `showStockZeroing` puts two questions
 * in front of that run.
 */
#include "stock/entries/zeroing.h"

#include <array>
#include <unordered_set>

#include "common/day/day_guards.h"
#include "common/installation/preparation.h"
#include "common/reindex/balances.h"
#include "common/reindex/secured_tables.h"
#include "common/stock/movement_sum.h"
#include "data/tables/composi.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/est_ante.h"
#include "data/tables/est_redu.h"
#include "data/tables/estoque.h"
#include "data/tables/lote.h"
#include "data/tables/sai_ante.h"
#include "data/tables/sai_ence.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::stock {
namespace {

using namespace data;
using common::SecuredTables;
using tables::Row;

/// The note of the offsetting sale lines.
constexpr std::string_view zeroingNote = "ZERA";
/// Entries of goods received from a branch, which a zeroing drops.
constexpr std::string_view branchEntryNote = "ACFILAL";

// Items of type "I", or of a type not named here, match only `everything`.
bool isOfKind(const Row& item, ZeroedKind kind) {
    switch (kind) {
        case ZeroedKind::rawMaterials:
            return item[estoque::tipo] == "M";
        case ZeroedKind::products:
            return item[estoque::tipo] == "L";
        case ZeroedKind::everything:
            return true;
    }
    return false;
}

/// Snapshots of earlier balances that a zeroing makes meaningless. `not_ante` is no table of ours any more.
std::vector<tables::TableFile> snapshotsOf(const SecuredTables& tables) {
    // `not_ante` has no table definition, so its path is put together by hand in the network
    // folder.
    const TableFolders& folders = tables.folders();
    return {folders.file(sai_ence::table), folders.file(est_ante::table), folders.file(sai_ante::table),
            tables::TableFile{folders.files, folders.folder(tables::Folder::network) / "not_ante"}};
}

/// Every table that the run changes, and those of the recomputation after it, before it changes any.
Result<void> secureAll(SecuredTables& tables) {
    const TableFolders& folders = tables.folders();
    std::vector<const tables::TableDef*> wanted{&composi::table, &estoque::table, &saida::table, &entra::table,
                                                &est_redu::table};
    // The lot table joins only when `config` exists and its `stcl` is "S". The existence test
    // comes first, so that a missing `config` is not opened.
    if (folders.file(config::table).exists() && tables[config::table].firstOrBlank()[config::stcl] == "S")
        wanted.push_back(&lote::table);
    if (Result<void> secured = tables.secure(wanted); !secured) return secured;

    for (const tables::TableFile& snapshot : snapshotsOf(tables)) {
        if (!snapshot.exists()) continue;
        // `held` lives only inside this `if`, so the snapshot is closed again before `zeroStock`
        // deletes it. The open serves to find out whether another station is using the file.
        if (Result<tables::Table> held = snapshot.openExclusive(); !held) return held.error();
    }
    return {};
}

/// The codes of the company's items of the kind, in code order.
std::vector<std::string> codesOfKind(SecuredTables& tables, ZeroedKind kind) {
    std::vector<std::string> codes;
    for (const Row& item : tables[estoque::table].rows(estoque::byCodigo)) {
        if (item[estoque::emp] == tables.company() && isOfKind(item, kind)) codes.push_back(item[estoque::codigo]);
    }
    return codes;
}

// Offsets of codes outside the list stay, so zeroing raw materials keeps an earlier zeroing of
// products.
void dropEarlierZeroing(SecuredTables& tables, const std::vector<std::string>& codes) {
    const std::unordered_set<std::string> zeroed{codes.begin(), codes.end()};
    tables.removeIf(saida::table, [&](const Row& line) {
        return line[saida::nota] == zeroingNote && line[saida::emp] == tables.company() &&
               zeroed.contains(line[saida::codigo]);
    });
    tables[saida::table].pack();
    // Unlike the sale lines above, branch entries go for the whole company whatever the kind, so a
    // run for products can also lower the balance of a raw material.
    tables.removeIf(entra::table, [&](const Row& entry) {
        return entry[entra::n_fiscal] == branchEntryNote && entry[entra::emp] == tables.company();
    });
}

// The sign of the balance picks the type and the quantity is stored without it: 7 becomes "C" 7,
// which takes stock off, and -3 becomes "D" 3, which puts it back. The line is dated the day
// before `day`.
Row zeroingLine(const tables::Table& lines, const std::string& code, Decimal balance, const SecuredTables& tables,
                Date day) {
    Row line = lines.blank();
    line.set(saida::codigo, code).set(saida::nota, zeroingNote).set(saida::emp, tables.company());
    line.set(saida::datal, day - 1).set(saida::quantidade, balance.abs());
    return line.set(saida::tipo_c_d, balance > 0 ? "C" : "D");
}

void writeZeroingLines(SecuredTables& tables, const std::vector<std::string>& codes, Date day) {
    // Must follow `dropEarlierZeroing`: with the old offset still counted, an item zeroed before
    // would sum to 0 and get no new line once the old one was gone.
    const common::MovementSums sums =
        common::sumMovements(tables[entra::table], tables[saida::table], tables.goodsLines(), {tables.company()});
    tables::Table& lines = tables[saida::table];
    std::vector<Row> added;
    for (const std::string& code : codes) {
        const Decimal balance = sums.balanceOf(code);
        // A balance larger than one line can keep is offset by as many as it takes.
        for (const Decimal part : tables::partsWithin(saida::quantidade, balance.abs()))
            added.push_back(zeroingLine(lines, code, balance > 0 ? part : -part, tables, day));
    }
    lines.appendAll(added);
}

}  // namespace

Result<void> zeroStock(const common::Station& station, ZeroedKind kind) {
    SecuredTables tables{common::tableFoldersOf(station)};
    if (Result<void> secured = secureAll(tables); !secured) return secured;
    // Stands after the tables are held and before the first change, so a refusal here has nothing
    // to undo.
    if (Result<void> inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;

    for (const tables::TableFile& snapshot : snapshotsOf(tables)) snapshot.remove().orThrow();
    const std::vector<std::string> codes = codesOfKind(tables, kind);
    dropEarlierZeroing(tables, codes);
    // Clears `quant_a` for every item of the company, not just those in `codes`; rows of other
    // companies keep theirs.
    tables.repair(estoque::table, [&](Row& item) {
        if (item[estoque::emp] == tables.company()) item.set(estoque::quant_a, 0);
    });
    writeZeroingLines(tables, codes, station.day());
    // Only `est_ante` comes back, empty, and only on a station that is not a terminal; the other
    // snapshots stay deleted.
    if (!station.isTerminal()) tables.folders().file(est_ante::table).create();
    // Sets the balances from the movements, offsets included: the chosen items reach 0, while the
    // others get what their own entries and sales give.
    return common::recomputeBalances(tables);
}

void showStockZeroing(common::Station& station) {
    forms::Form form{station.desktop(), "at_zero", "Zera Estoque"};
    const auto run = [&](ZeroedKind kind) {
        // "No" is preset for both questions, so confirming by habit does not start the run.
        const forms::MessageOptions question{.icon = forms::Icon::question, .preset = forms::Answer::no};
        if (!station.desktop().confirm("Zerar estoque ?" + spaces(38), question)) return;
        if (!station.desktop().confirm("Tem Certeza ?" + spaces(38), question)) return;
        if (station.succeeded(zeroStock(station, kind))) form.close();
    };
    auto& buttons = form.buttons();
    buttons.button("Materia prima", forms::Icon::box, [&] { run(ZeroedKind::rawMaterials); });
    buttons.button("Produto", forms::Icon::box, [&] { run(ZeroedKind::products); });
    buttons.button("Tudo", forms::Icon::box, [&] { run(ZeroedKind::everything); });
    form.closeButton();
    form.run();
}

}  // namespace orvak::stock
