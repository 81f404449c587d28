#include "fiscal/senders/undo_sale.h"

#include <array>

#include "common/numbering/complementary_note.h"
#include "common/station/station.h"
#include "common/stock/posting_journal.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/matprim.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/saidam.h"
#include "data/tables/sdexclui.h"
#include "platform/base/text.h"

namespace orvak::senders {
namespace {

namespace nt = data::notasaid;
namespace saida = data::saida;
using common::Station;
using tables::LockedRow;
using tables::Row;
using tables::Table;

constexpr const char* itemHeld = "Nao foi Possivel Alterar Registro";
constexpr const char* productHeld = "Error al Tentar Alterar Registro";
constexpr const char* headerHeld = "registro em uso em outro terminal Nao foi Possivel excluier nota Registro";
constexpr const char* receivableHeld = "registro em uso em outro terminal não foi Possivel excluier nota Registro";

constexpr std::string_view journalName = "sale-undo.journal";

os::Path journalPath(const Station& station) {
    return station.folders().company / journalName;
}

/// A product's or a raw material's balance, locked, and the row with the goods given back.
struct HeldBalance {
    const tables::TableDef* table = nullptr;
    LockedRow row;
    Row givenBack;
};

/// Every row that undoing a sale changes. Balances are corrected in memory as they are locked.
struct HeldSale {
    std::vector<LockedRow> headers;
    std::vector<LockedRow> items;
    std::vector<LockedRow> materialIssues;
    std::vector<LockedRow> receivables;
    std::vector<HeldBalance> balances;
};

Result<void> hold(Table& table, const tables::Rows& rows, std::vector<LockedRow>& held, const char* whenHeld) {
    auto locked = table.lockAll(rows);
    if (!locked) return Error{ErrorNumber::rowInUse, whenHeld};
    held = std::move(*locked);
    return {};
}

/// Adds to the balances of products or of raw materials. A code that is gone has none.
Result<void> giveBack(const Station& station, const tables::TableDef& balances,
                      const std::map<std::string, Decimal>& quantities, std::vector<HeldBalance>& held) {
    Table stock = station.open(balances);
    for (const auto& [code, quantity] : quantities) {
        auto row = stock.lock(data::estoque::byCodigo, code);
        if (!row && tables::isMissing(row.error())) continue;
        if (!row) return Error{ErrorNumber::rowInUse, productHeld};
        Row givenBack = *row;
        givenBack.add(data::estoque::quant, quantity);
        held.push_back({&balances, std::move(*row), std::move(givenBack)});
    }
    return {};
}

Result<void> holdItems(const Station& station, std::string_view nota, HeldSale& sale) {
    Table items = station.open(saida::table);
    if (auto held = hold(items, items.matching(saida::byNota, nota), sale.items, itemHeld); !held) return held;
    std::ranges::stable_sort(sale.items, {}, [](const Row& item) { return item[saida::item]; });

    // What a line took comes back; a complement's lines took nothing.
    std::map<std::string, Decimal> taken;
    if (!common::isComplementaryNote(sale.headers.front())) {
        for (const Row& item : sale.items) {
            const bool sold = isOneOf(item[saida::tipo_c_d], {"C", "*"});
            taken[item[saida::codigo]] += sold ? item[saida::quantidade] : -item[saida::quantidade];
        }
    }
    return giveBack(station, data::estoque::table, taken, sale.balances);
}

Result<void> holdMaterials(const Station& station, const Row& header, HeldSale& sale) {
    if (station.config()[data::config::baixam] != "S") return {};
    Table issues = station.open(data::saidam::table);
    const auto rows = issues.matching(data::saidam::byNotaCliente, {header[nt::nota], header[nt::cliente]});
    if (auto held = hold(issues, rows, sale.materialIssues, itemHeld); !held) return held;

    std::map<std::string, Decimal> taken;
    for (const Row& issue : sale.materialIssues) taken[issue[data::saidam::codigo]] += issue[data::saidam::quantidade];
    return giveBack(station, data::matprim::table, taken, sale.balances);
}

Result<HeldSale> holdSale(const Station& station, std::string_view nota) {
    HeldSale sale;
    Table headers = station.open(nt::table);
    if (auto held = hold(headers, headers.matching(nt::byNota, nota), sale.headers, headerHeld); !held) {
        return held.error();
    }
    if (sale.headers.empty()) return sale;
    if (auto held = holdItems(station, nota, sale); !held) return held.error();
    if (auto held = holdMaterials(station, sale.headers.front(), sale); !held) return held.error();

    Table titles = station.open(data::receber::table);
    const auto rows = titles.startingWith(data::receber::byNumero, sale.headers.front().padded(nt::nota));
    if (auto held = hold(titles, rows, sale.receivables, receivableHeld); !held) return held.error();
    return sale;
}

std::vector<Row> archiveCopies(const Table& archive, const std::vector<LockedRow>& rows, Date day, bool cancelled) {
    std::vector<Row> copies;
    for (const Row& row : rows) {
        Row& copy = copies.emplace_back(archive.blank());
        copy.copyFrom(row).set(nt::dt_alt, day);
        if (cancelled && copy.has(nt::cancelada)) copy.set(nt::cancelada, "CAN");
    }
    return copies;
}

void archive(const Station& station, HeldSale& sale, UndoReason reason) {
    const Row& header = sale.headers.front();
    const bool fiscal = !isBlank(header[nt::nf_fiscal] + header[nt::cupomf] + header[nt::nnfce]);
    Table headerArchive = station.open(data::ntexclui::table);
    Table itemArchive = station.open(data::sdexclui::table);
    Table log = station.open(data::mensagem::table);

    std::vector<Row> headers = archiveCopies(headerArchive, sale.headers, station.day(), fiscal);
    const std::vector<Row> items = archiveCopies(itemArchive, sale.items, station.day(), fiscal);
    if (reason != UndoReason::cancelled) {
        for (Row& copy : headers) copy.set(nt::tipont, reason == UndoReason::numberVoided ? "4" : "S");
    }
    const std::vector<Row> lines(items.size(), log.blank().set(data::mensagem::data, station.day()));
    const std::pair<const tables::TableDef*, std::vector<LockedRow>*> removed[] = {
        {&saida::table, &sale.items},
        {&data::saidam::table, &sale.materialIssues},
        {&data::receber::table, &sale.receivables},
        {&nt::table, &sale.headers},
    };

    // The header goes last: for as long as it stands, the sale can be found and undone, and once it is gone the
    // undo stands whole.
    common::PostingJournal journal;
    for (const Row& item : items) journal.append(data::sdexclui::table, itemArchive.recordCount(), item);
    for (const Row& copy : headers) journal.append(data::ntexclui::table, headerArchive.recordCount(), copy);
    for (const Row& line : lines) journal.append(data::mensagem::table, log.recordCount(), line);
    for (const HeldBalance& balance : sale.balances) journal.change(*balance.table, balance.row, balance.givenBack);
    for (const auto& [table, rows] : removed) {
        for (const LockedRow& row : *rows) journal.remove(*table, row);
    }
    journal.write(station, journalPath(station));
    itemArchive.appendAll(items);
    headerArchive.appendAll(headers);
    log.appendAll(lines);
    for (HeldBalance& balance : sale.balances) {
        balance.row.copyFrom(balance.givenBack);
        balance.row.commit();
    }
    for (const auto& [table, rows] : removed) {
        for (LockedRow& row : *rows) row.remove();
    }
    station.files().remove(journalPath(station));
}

}  // namespace

Result<void> undoSale(Station& station, std::string_view nota, UndoReason reason) {
    if (isBlank(nota)) return {};
    auto sale = holdSale(station, nota);
    if (!sale) return sale.error();
    if (sale->headers.empty()) return {};
    archive(station, *sale, reason);
    return {};
}

void recoverSaleUndo(Station& station) {
    constexpr std::array ownTables{&data::sdexclui::table, &data::ntexclui::table, &data::mensagem::table,
                                   &data::estoque::table,  &data::matprim::table,  &saida::table,
                                   &data::saidam::table,   &data::receber::table,  &nt::table};
    common::PostingJournal::settle(station, journalPath(station), ownTables);
}

}  // namespace orvak::senders
