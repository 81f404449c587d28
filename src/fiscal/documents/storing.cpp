/*
 * Carries a finished draft into the files and the sale's tables. Item and receivable rows are
 * locked and changed in memory first, then the files are written, and only then is each row
 * committed or removed. The lists of locked rows travel from the helpers to `storeDraft`, which
 * alone commits. The header arrives already locked by the caller.
 */
#include "fiscal/documents/storing.h"

#include "common/station/station.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"

namespace orvak::documents {

using common::Station;
using tables::LockedRow;

namespace {

// Compares the very fields that `put` writes to an item's row. The two must stay in step: a field
// that `put` wrote but this did not compare would go unstored whenever it was the only one
// changed.
bool agree(const Item& one, const Item& other) {
    return one.item == other.item && one.icms == other.icms && one.cstpis == other.cstpis && one.pis == other.pis &&
           one.cstcofins == other.cstcofins && one.cofins == other.cofins;
}

void put(tables::Row& row, const Item& from) {
    using namespace data::saida;
    row.set(item, from.item);
    row.set(bicms, from.icms.base).set(imposto, from.icms.rate).set(vlicms, from.icms.value);
    row.set(cstpis, from.cstpis).set(vbcpis, from.pis.base).set(ppis, from.pis.rate).set(vpis, from.pis.value);
    row.set(cstcofins, from.cstcofins).set(vbccofins, from.cofins.base);
    row.set(pcofins, from.cofins.rate).set(vcofins, from.cofins.value);
}

void put(tables::Row& row, const Header& from) {
    using namespace data::notasaid;
    row.set(datal, from.datal).set(just, from.just).set(fret_p, from.fret_p);
    row.set(basecal, from.basecal).set(imposto, from.imposto).set(troco, from.troco);
}

/// The items that the draft changed, locked and changed but not committed.
Result<std::vector<LockedRow>> changedItems(const Station& station, const StoredNote& stored, const Draft& draft) {
    auto items = station.open(data::saida::table);
    std::vector<LockedRow> rows;
    // The draft's items, the note's items and the stored rows are matched by position alone, so
    // the draft must keep their order and have no more items than were loaded.
    for (std::size_t index = 0; index < draft.items.size(); ++index) {
        if (agree(draft.items[index], stored.note.items[index])) continue;
        auto row = items.lock(stored.items[index]);
        if (!row) return row.error();
        put(*row, draft.items[index]);
        rows.push_back(std::move(*row));
    }
    return rows;
}

Result<std::vector<LockedRow>> changedReceivables(const Station& station, const StoredNote& stored,
                                                  const Draft& draft) {
    std::vector<LockedRow> rows;
    // An empty list leaves `storeDraft` nothing to commit or remove, and the table is not even
    // opened.
    if (draft.receivables == Receivables::kept) return rows;
    auto receivables = station.open(data::receber::table);
    for (const tables::Row& instalment : stored.instalments) {
        auto row = receivables.lock(instalment);
        if (!row) return row.error();
        // Set for rows about to be removed as well. They are never committed, so the value matters
        // only where the instalment stays.
        row->set(data::receber::nf_fiscal, draft.header.nf_fiscal);
        rows.push_back(std::move(*row));
    }
    return rows;
}

Result<void> writeFile(const Station& station, const os::Path& file, std::string_view text) {
    // Turns a failure of either step into a result that keeps the error's number and puts the
    // file's path before its message.
    const auto written = attempt([&] {
        station.files().makeFolder(file.parent());
        station.files().replace(file, text);
    });
    if (written) return {};
    const Error& error = written.error();
    return Error{error.number(), format("Não foi possível gravar o arquivo {}\n{}", file, error.message())};
}

}  // namespace

Result<void> writeDraftFiles(const Station& station, const Draft& draft, const std::vector<os::Path>& files) {
    for (const os::Path& file : files) {
        // Stops at the first file that fails. Those before it already hold the new document.
        if (auto written = writeFile(station, file, draft.xml); !written) return written;
    }
    return {};
}

Result<void> storeDraft(const Station& station, LockedRow& header, const StoredNote& stored, const Draft& draft,
                        const std::vector<os::Path>& files) {
    auto items = changedItems(station, stored, draft);
    if (!items) return items.error();
    auto receivables = changedReceivables(station, stored, draft);
    if (!receivables) return receivables.error();
    // Changes the locked row in memory only; the table sees it at the commit below, once every
    // file is written.
    put(header, draft.header);

    if (auto written = writeDraftFiles(station, draft, files); !written) return written;
    header.commit();
    for (LockedRow& item : *items) item.commit();
    for (LockedRow& receivable : *receivables) {
        if (draft.receivables == Receivables::removed) {
            receivable.remove();
        } else {
            receivable.commit();
        }
    }
    return {};
}

}  // namespace orvak::documents
