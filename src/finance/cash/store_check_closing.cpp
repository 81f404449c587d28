#include <set>

#include "common/day/day_guards.h"
#include "common/numbering/note_numbers.h"
#include "common/printer/hand_off.h"
#include "common/reindex/balances.h"
#include "common/screens/viewers.h"
#include "common/settings/switches.h"
#include "common/station/hooks.h"
#include "common/station/station.h"
#include "data/tables/carne.h"
#include "data/tables/filial.h"
#include "data/tables/not_ante.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/sai_ante.h"
#include "data/tables/saida.h"
#include "finance/cash/booklet_receipts.h"
#include "finance/cash/cash_summary.h"
#include "finance/cash/closing.h"
#include "finance/cash/closing_report.h"
#include "finance/cash/letters.h"
#include "finance/cash/receivable_rebuild.h"
#include "finance/cash/sale_rows.h"
#include "finance/cash/store_closing.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace orvak::finance {
namespace {

/// The number under which the store closing files the day, as the cash-closing launcher steps it.
std::string closingNumberOf(const common::Station& station) {
    const auto branch = common::branchRow(station.open(data::filial::table), station.emp());
    return nextClosingNumber(branch ? branch->get(data::filial::fechanum) : "",
                             station.switches().sistematrabalhacommaisdeumfechamento);
}

using common::Station;
using tables::Row;
namespace nt = data::notasaid;
namespace saida = data::saida;
namespace receber = data::receber;

constexpr std::string_view recovered = "Recuperado com sucesso";

bool isPending(const Row& note) {
    return beginsWith(note[nt::tipo1], "P");
}

/// A pending sale keeps its whole value in its first instalment, and its items are marked pending.
void consolidatePending(const Station& station) {
    tables::Table notes = station.open(nt::table);
    std::set<std::string> pending;
    station.succeeded(notes.updateAll(notes.rows(), [&](Row& note) {
        if (!isPending(note)) return;
        pending.insert(note[nt::nota]);
        note.set(nt::valor1, noteTotal(note));
        for (int slot = 2; slot <= nt::valorN.last(); ++slot) note.set(nt::tipoN[slot], "P").set(nt::valorN[slot], 0);
    }));
    tables::Table items = station.open(saida::table);
    station.succeeded(items.updateAll(
        items.rows(), [&](Row& item) { item.set(saida::situacao, pending.contains(item[saida::nota]) ? "P" : ""); }));
}

/// The pending notes and their items that the last store closing set aside come back where they are missing.
void restoreFromSnapshots(const Station& station) {
    const tables::TableFile notesKept = station.file(data::not_ante::table);
    if (!notesKept.exists()) return;
    tables::Table notes = station.open(nt::table);
    std::vector<Row> missingNotes;
    for (Row row : notesKept.open().rows()) {
        if (!notes.contains(nt::byNota, {row[nt::nota]})) missingNotes.push_back(std::move(row.set(nt::tipo12, "P")));
    }
    notes.appendAll(missingNotes);
    const tables::TableFile itemsKept = station.file(data::sai_ante::table);
    if (!itemsKept.exists()) return;
    tables::Table items = station.open(saida::table);
    std::vector<Row> missingItems;
    for (Row row : itemsKept.open().rows()) {
        if (!items.contains(saida::byNota, {row[saida::nota]})) {
            missingItems.push_back(std::move(row.set(data::sai_ante::prn, "P")));
        }
    }
    items.appendAll(missingItems);
}

/// The day's notes of the branch that have a customer, each once, in note order.
std::vector<Row> notesOfTheDay(const Station& station) {
    std::vector<Row> found;
    for (const Row& note : station.open(nt::table).rows(nt::byNota)) {
        if (note[nt::emp] == station.emp() && note[nt::data] == station.day() && !isBlank(note[nt::cliente]) &&
            (found.empty() || found.back()[nt::nota] != note[nt::nota])) {
            found.push_back(note);
        }
    }
    return found;
}

/// A header's total is that of its instalments; a pending one at nothing is closed, and the closing date of one
/// closed on its own day goes.
void mendHeader(const Station& station, Row& note) {
    note.set(nt::total, noteTotal(note));
    if (isPending(note) && note[nt::total].isZero()) note.set(nt::tipo1, "C");
    if (note[nt::datal] == note[nt::data]) note.set(nt::datal, Date{});
    if (note[nt::data].empty()) note.set(nt::data, station.day());
}

bool isEmptyHeader(const Row& note) {
    return isBlank(note[nt::cliente]) && note[nt::total].isZero();
}

/// Every header is mended, and one without a customer and at nothing goes. Each is taken only as it was read and
/// under its own lock: a header that another station holds, as a counter holds the sale that it recalled until it
/// closes it, or has written since, is that station's work, still blank as it may be, and stays as it stands.
void cleanHeaders(const Station& station) {
    tables::Table notes = station.open(nt::table);
    std::vector<tables::LockedRow> mended;
    std::vector<tables::LockedRow> empty;
    for (const Row& read : notes.rows().toVector()) {
        Row after = read;
        mendHeader(station, after);
        const bool goes = isEmptyHeader(after);
        const bool changes = after[nt::total] != read[nt::total] || after[nt::tipo1] != read[nt::tipo1] ||
                             after[nt::datal] != read[nt::datal] || after[nt::data] != read[nt::data];
        if (!goes && !changes) continue;
        Result<tables::LockedRow> locked = notes.lockAsRead(read);
        if (!locked) {
            if (tables::isHeld(locked.error()) || tables::isChanged(locked.error()) ||
                tables::isMissing(locked.error())) {
                continue;
            }
            station.succeeded(locked);
            return;
        }
        mendHeader(station, *locked);
        (goes ? empty : mended).push_back(std::move(*locked));
    }
    notes.commitAll(mended);
    for (tables::LockedRow& note : empty) note.remove();
}

/// The headers that went leave the file for good, and the header orders are rebuilt. That needs the table alone, and
/// it is only housekeeping, since deleted rows are never read and every write keeps the orders current: while another
/// station has the headers open it is left for the next check.
void packHeaders(const Station& station) {
    Result<tables::Table> alone = station.file(nt::table).openExclusive();
    if (!alone) {
        if (!tables::isHeld(alone.error())) station.succeeded(alone);
        return;
    }
    alone->pack();
    alone->reindex();
}

void closeTheItems(const Station& station, const std::vector<Row>& notes) {
    std::set<std::string> pending;
    for (const Row& note : notes) {
        if (isPending(note)) pending.insert(note[nt::nota]);
    }
    tables::Table items = station.open(saida::table);
    station.succeeded(items.updateAll(items.rows(), [&](Row& item) {
        if (item[saida::situacao] != "P") item.set(saida::datal, station.day());
        if (pending.contains(item[saida::nota])) item.set(saida::situacao, "P");
    }));
}

/// The day's receivables are written anew from the notes. Every row that goes is locked before the first goes.
bool rebuildReceivables(const Station& station, const std::vector<Row>& notes, const CashOptions& options) {
    tables::Table titles = station.open(receber::table);
    std::set<std::string> prefixes;
    for (const Row& note : notes) prefixes.insert(isBlank(note[nt::nf_fiscal]) ? note[nt::nota] : note[nt::nf_fiscal]);
    std::vector<tables::LockedRow> doomed;
    for (const Row& title : titles.rows()) {
        if (title[receber::codigo] == "CAIXA") continue;
        const bool ofTheDay = title[receber::emp] == station.emp() && title[receber::dt_emissao] == station.day();
        if (!ofTheDay && !prefixes.contains(left(title.padded(receber::numero), 7))) continue;
        Result<tables::LockedRow> locked = titles.lock(title);
        if (!locked) return false;
        doomed.push_back(std::move(*locked));
    }
    tables::Table headers = station.open(nt::table);
    std::vector<common::NoteNumbering> unnumbered;
    for (const Row& note : notes) {
        if (!isBlank(note[nt::nf_fiscal])) continue;
        Result<tables::LockedRow> locked = headers.lock(note);
        if (!locked) return false;
        Result<common::NoteNumbering> held = common::NoteNumbering::hold(station, std::move(*locked));
        if (!held) return false;
        unnumbered.push_back(std::move(*held));
    }
    for (tables::LockedRow& title : doomed) title.remove();
    for (common::NoteNumbering& note : unnumbered) {
        note.header().set(nt::nf_fiscal, note.header()[nt::nota]);
        note.write();
    }
    doomed.clear();
    unnumbered.clear();

    station.desktop().passingNotice("Verificando/Ajustando Nota de venda com Contas Receber ");
    ReceivableBook book{station, options};
    for (const Row& stored : notes) {
        const Row note = headers.find(nt::byNota, {stored[nt::nota]}).value_or(stored);
        const RebuildDay day{.issued = note[nt::data],
                             .entered = station.day(),
                             .company = note[nt::emp],
                             .prefix = note[nt::nf_fiscal]};
        if (!book.rebuild(note, note[nt::tipo], day)) return false;
    }
    return true;
}

/// `T_S` and `T_N` + the note's five digits: the copies of a note's items and header that the counters leave.
std::optional<tables::Table> backup(const Station& station, std::string_view prefix, const std::string& nota) {
    // The number is a table's field: a name made of it must be one entry of the folder.
    const Result<os::Path> named = os::entryIn(station.folders().network, std::string{prefix} + mid(nota, 2));
    if (!station.succeeded(named)) return std::nullopt;
    const tables::TableFile file{station.files(), *named};
    if (!file.exists()) return std::nullopt;
    return file.open();
}

std::vector<Row> rowsOf(const tables::Table& table, const std::string& nota) {
    std::vector<Row> found;
    for (const Row& row : table.rows()) {
        if (row[saida::nota] == nota) found.push_back(row);
    }
    return found;
}

Decimal quantityOf(const std::vector<Row>& items) {
    Decimal total;
    for (const Row& item : items) total += item[saida::quantidade];
    return total;
}

/// Each note's items against its backup, and each item against its note. Answers the last note without a header.
std::string checkItemsAgainstHeaders(const Station& station) {
    tables::Table notes = station.open(nt::table);
    tables::Table items = station.open(saida::table);
    for (const Row& note : notes.rows(nt::byNota)) {
        const std::string nota = note[nt::nota];
        std::vector<Row> lines;
        for (const Row& line : items.matching(saida::byNota, {nota})) lines.push_back(line);
        const auto copy = backup(station, "T_S", nota);
        if (station.switches().mterm && copy) {
            const std::vector<Row> kept = rowsOf(*copy, nota);
            if (quantityOf(kept) != quantityOf(lines)) {
                for (const Row& line : lines) station.succeeded(items.remove(line));
                items.appendAll(kept);
                lines = kept;
            }
        }
        if (!lines.empty()) continue;
        station.tell(" A nota de numero:" + nota + " Esta sem movimentacao Favor verificar esta nota ");
        if (copy) {
            items.appendAll(rowsOf(*copy, nota));
            station.tell(recovered);
        }
    }
    std::string noteWithoutHeader(8, ' ');
    for (const Row& item : items.rows(saida::byNotaCliente)) {
        const std::string nota = item[saida::nota];
        if (nota < "0000000" || nota > "9999999" || beginsWith(nota, "ENCE") || item[saida::quantidade].isZero()) {
            continue;
        }
        if (notes.contains(nt::byNota, {nota})) continue;
        station.tell(" A nota de numero:" + nota + " Esta sem os valores financeiros Favor verificar esta nota ");
        noteWithoutHeader = padRight(nota, 8);
        if (const auto copy = backup(station, "T_N", nota)) {
            notes.appendAll(rowsOf(*copy, nota));
            station.tell(recovered);
            continue;
        }
        notes.append(notes.blank()
                         .set(nt::emp, item[saida::emp])
                         .set(nt::cliente, item[saida::cliente])
                         .set(nt::nota, nota)
                         .set(nt::vendedor, item[saida::vendedor])
                         .set(nt::data, item[saida::datal]));
    }
    return noteWithoutHeader;
}

/// The branch's row takes the day and, when it is higher, the day's last note number.
void raiseLastNote(const Station& station, const std::vector<Row>& notes) {
    if (notes.empty()) return;
    const std::string last = notes.back()[nt::nota];
    tables::Table branches = station.open(data::filial::table);
    const auto branch = common::branchRow(branches, station.emp());
    if (!branch) return;
    // Never lowered: the store's tables are emptied at each closing, so the numbering could not see that a number
    // between the day's last and the one kept was given out already, and would give it again.
    const bool higher = leadingInteger(mid(last, 2)) > leadingInteger(mid((*branch)[data::filial::ultnota], 2));
    std::ignore = branches.update(*branch, [&](Row& row) {
        row.set(data::filial::data, station.day());
        if (higher) row.set(data::filial::ultnota, last);
    });
}

/// The mends and the summary of the store's day, which the store's closing then takes.
bool checkStoreDay(Station& station) {
    // It mends the day's sales and titles before the store's closing, which cannot begin before a closing cut short
    // is put back, and that put-back would undo the mends. No other closing begins while they are written.
    const Result<tables::Table> held = common::holdDayInPlace(station);
    if (!station.succeeded(held)) return false;
    const CashOptions& options = station.kept<CashOptions>();
    if (station.switches().mterm) {
        if (options.pendingApart) {
            consolidatePending(station);
            restoreFromSnapshots(station);
        }
        if (!station.succeeded(common::recomputeBalances(station))) return false;
        cleanHeaders(station);
        packHeaders(station);
        const std::vector<Row> notes = notesOfTheDay(station);
        raiseLastNote(station, notes);
        closeTheItems(station, notes);
        if (!rebuildReceivables(station, notes, options)) return false;
    }
    const std::string noteWithoutHeader = checkItemsAgainstHeaders(station);
    const Result<std::string> summary = cashSummary(
        station, {.range = {station.day(), station.day()}, .isDay = true, .noteWithoutHeader = noteWithoutHeader},
        options);
    if (!station.succeeded(summary)) return false;
    station.files().replace(station.folders().company / "TESTE.PRN", toWindows1252(*summary));
    common::savePrintFile(station, closingFileText(*summary));
    common::startPrintBatch(station);
    const bool booklets = std::ranges::any_of(station.open(data::carne::table).rows(),
                                              [&](const Row& row) { return row[data::carne::emp] == station.emp(); });
    if (booklets) showBookletReceipts(station);
    return true;
}

}  // namespace

bool closeStoreDayWithCheck(Station& station) {
    if (!station.succeeded(checkClosingNumber(closingNumberOf(station)))) return false;
    if (!checkStoreDay(station)) return false;
    // The store closing exports the day, marks it closed and ends the program; it belongs to the exchange.
    station.hooks().closeStoreDay(closingNumberOf(station));
    return true;
}

bool checkCashBalance() {
    return true;
}

}  // namespace orvak::finance
