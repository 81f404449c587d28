/*
 * Repairs the day's tables in place so that they can be summed for a cash closing. prepareClosing
 * drives the helpers in a fixed order: balances and packing first, then the pending marks, the
 * check for a used-up note number, the notes, the items, the opening-balance lines and last the
 * cash flow. The helpers share no state but the tables themselves, so a later step reads what an
 * earlier one wrote, such as `situacao` and `total`. ClosingDay carries the branch, the day and
 * the ClosingForm whose flags switch single steps on or off. tidyAfterClosing runs inside the
 * preparation for the branch's last closed day, and can also be called on its own.
 */
#include "finance/cash/closing_preparation.h"

#include <array>
#include <set>

#include "common/accounts/booklet_paid.h"
#include "common/reindex/balances.h"
#include "common/reindex/secured_tables.h"
#include "common/station/station.h"
#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/entra.h"
#include "data/tables/est_ante.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/fluxo.h"
#include "data/tables/forneced.h"
#include "data/tables/mensagem.h"
#include "data/tables/not_ante.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/sai_ence.h"
#include "data/tables/saida.h"
#include "data/tables/tbpag.h"
#include "data/tables/tvendas.h"
#include "finance/cash/letters.h"
#include "finance/cash/sale_rows.h"
#include "platform/base/text.h"

namespace orvak::finance {
namespace {

using tables::Row;
namespace nt = data::notasaid;
namespace saida = data::saida;
namespace filial = data::filial;

// closingTables hands out a view of this array, so it has to outlive every caller, which its
// static storage gives. Keep the size in step with the list: with fewer entries than the size, the
// rest would be null pointers. The snapshots `not_ante` and `sai_ence` are not held; the steps
// below open them from the folder.
constexpr std::array<const tables::TableDef*, 13> held{
    &nt::table,           &saida::table,          &data::estoque::table, &data::entra::table, &data::receber::table,
    &data::apagar::table, &data::carne::table,    &data::fluxo::table,   &data::tbpag::table, &data::tvendas::table,
    &filial::table,       &data::mensagem::table, &data::forneced::table};

// The part of a note number after its two terminal digits, at its highest value.
constexpr std::string_view lastSequence = "99999";
// Terminals run from 00 to 99, all that two digits can hold.
constexpr int terminals = 100;

/// `tipo1` beginning with "P": a pending (promissory) sale.
bool isPending(const Row& note, const ClosingForm& form) {
    // The padded value keeps leading blanks, so " P" is pending for a form that trims and not
    // pending for the others.
    const std::string type = note.padded(nt::tipo1);
    return beginsWith(form.trimsPendingTypes ? trimLeft(type) : type, "P");
}

bool hasCustomer(const Row& note) {
    return !isBlank(note[nt::cliente]);
}

/// `situacao` "P" on exactly the items of pending notes.
void markPendingItems(common::SecuredTables& tables, const ClosingForm& form) {
    // The numbers are gathered first, so that the items need one pass with a set lookup each. An
    // item whose note is not in the set has its mark cleared, which also removes marks left from
    // an earlier day.
    std::set<std::string> pending;
    for (const Row& note : tables[nt::table].rows()) {
        if (isPending(note, form)) pending.insert(note[nt::nota]);
    }
    tables.repair(saida::table,
                  [&](Row& item) { item.set(saida::situacao, pending.contains(item[saida::nota]) ? "P" : ""); });
}

/// The pending notes that the last store closing set aside come back, when they are missing.
void restorePendingNotes(common::SecuredTables& tables, const ClosingDay& day) {
    // Without a snapshot nothing happens here, and the future dates below stay as they are too.
    const tables::TableFile kept = tables.folders().file(data::not_ante::table);
    if (!kept.exists()) return;
    if (day.form.bringsFutureDatesBack) {
        tables.repair(saida::table, [&](Row& item) {
            // Lines numbered "ENCE" are the opening balance, not sales, and keep their date.
            if (item[saida::datal] > day.day && !beginsWith(item[saida::nota], "ENCE")) item.set(saida::datal, day.day);
        });
        tables.repair(nt::table, [&](Row& note) {
            if (isPending(note, day.form) && note[nt::data] > day.day) note.set(nt::data, day.day);
        });
    }
    tables::Table& notes = tables[nt::table];
    std::vector<Row> missing;
    for (Row row : kept.open().rows()) {
        // A note still in the table wins over its kept copy, so running this step twice does not
        // double it.
        if (notes.contains(nt::byNota, {row[nt::nota]})) continue;
        missing.push_back(std::move(row.set(data::not_ante::tipo12, "P")));
    }
    notes.appendAll(missing);
}

// Works through each note in an order that matters: the total is worked out before the tests on
// zero, and those come before the removal of empty notes.
void settleNotes(common::SecuredTables& tables, const ClosingDay& day) {
    // Other branches' notes keep their branch: only one that has none is given this one.
    tables.repair(nt::table, [&](Row& note) {
        if (isBlank(note[nt::emp])) note.set(nt::emp, day.company);
        note.set(nt::total, noteTotal(note));
        // A pending note worth nothing stops being pending; it uses the total set just above, not
        // the stored one.
        if (isPending(note, day.form) && note[nt::total].isZero()) note.set(nt::tipo1, "C");
        // Compared before an empty sale date is filled in below, so a note that gets its date here
        // is not taken for one closed on the day of its sale.
        if (day.form.reopensSameDayClosings && note[nt::datal] == note[nt::data]) note.set(nt::datal, Date{});
        if (note[nt::data].empty()) note.set(nt::data, day.day);
    });
    // Both conditions are needed: a note without a customer but with a value stays, and so does a
    // zero note with a customer.
    tables.removeIf(nt::table, [](const Row& note) { return !hasCustomer(note) && note[nt::total].isZero(); });
    tables[nt::table].pack();
}

// Takes the highest number among the branch's own notes of the day that have a customer, and
// stores it with the day in the branch's row. With "0300125" found and "0300120" stored the row is
// written; with equal numbers neither field changes. A failed update throws instead of coming back
// as a Result.
void raiseLastNoteNumber(common::SecuredTables& tables, const ClosingDay& day) {
    std::string last;
    for (const Row& note : tables[nt::table].rows()) {
        if (note[nt::data] == day.day && note[nt::emp] == day.company && hasCustomer(note)) {
            last = std::max(last, note.padded(nt::nota));
        }
    }
    tables::Table& branches = tables[filial::table];
    const auto branch = common::branchRow(branches, day.company);
    if (last.empty() || !branch) return;
    // The number is only ever raised.
    if (leadingInteger(mid(last, 2)) <= leadingInteger(mid(branch->padded(filial::ultnota), 2))) return;
    branches.update(*branch, [&](Row& row) { row.set(filial::data, day.day).set(filial::ultnota, last); }).orThrow();
}

/// The branch's opening-balance lines, where they no longer add up to those of the last store closing.
void restoreOpeningBalances(common::SecuredTables& tables, const ClosingDay& day,
                            const std::function<void(const std::string&)>& tell) {
    const tables::TableFile keptFile = tables.folders().file(data::sai_ence::table);
    if (!keptFile.exists()) return;
    // The branch's lines in `saida` are told apart by the "ENCE" prefix; the snapshot is filtered
    // by branch alone.
    const auto isOurs = [&](const Row& item) {
        return item[saida::emp] == day.company && beginsWith(item[saida::nota], "ENCE");
    };
    Decimal current;
    for (const Row& item : tables[saida::table].rows()) {
        if (isOurs(item)) current += item[saida::quantidade];
    }
    const tables::Table kept = keptFile.open();
    std::vector<Row> keptLines;
    Decimal previous;
    for (const Row& item : kept.rows()) {
        if (item[saida::emp] != day.company) continue;
        previous += item[saida::quantidade];
        keptLines.push_back(item);
    }
    const auto branch = common::branchRow(tables[filial::table], day.company);
    const auto first = kept.rows().first();
    // Only the sums are compared, say 120 against 125. The snapshot must also bear the date of the
    // branch's last closing, read from its first row, or older balances would be put back.
    if (current == previous || !first || !branch || first->get(saida::datal) != branch->get(filial::dataf)) return;

    tell("O saldo anterior ser\u00A0 corrigido");
    // The kept lines were copied out before this removal. If the run stops before they are
    // appended, the next one finds a sum of zero, which differs from a non-zero kept sum, and puts
    // them back.
    tables.removeIf(saida::table, isOurs);
    tables[saida::table].appendAll(keptLines);
}

/// `fluxo`: the day's payments and receipts of the branch.
void fillCashFlow(common::SecuredTables& tables, const ClosingDay& day) {
    namespace fluxo = data::fluxo;
    namespace apagar = data::apagar;
    namespace receber = data::receber;
    tables::Table& flow = tables[fluxo::table];
    // The table is rebuilt from nothing on each run, so a repeated closing does not add the same
    // movements twice.
    flow.clear();
    std::vector<Row> rows;
    const tables::Table suppliers = tables[data::forneced::table];
    for (const Row& payment : tables[apagar::table].rows()) {
        if (payment[apagar::emp] != day.company || payment[apagar::dt_pag] != day.day) continue;
        Row row = flow.blank();
        // The amount moves from `valor` to `apagar`, or to `receber` for receipts further down;
        // `valor` is zeroed after the copy because the copy would otherwise leave the amount there
        // as well.
        row.copyFrom(payment).set(fluxo::apagar, payment[apagar::valor]).set(fluxo::valor, 0);
        // A payment without a description in its first 20 characters borrows the supplier's name;
        // if no supplier has the code, it stays blank.
        if (isBlank(left(payment.padded(apagar::historico), 20))) {
            if (const auto supplier = suppliers.find(data::forneced::byCodigo, {payment[apagar::codigo]})) {
                row.set(fluxo::historico, left(supplier->padded(data::forneced::nm_for), 20));
            }
        }
        rows.push_back(std::move(row));
    }
    for (const Row& receipt : tables[receber::table].rows()) {
        if (receipt[receber::emp] != day.company || receipt[receber::dt_emissao] != day.day) continue;
        Row row = flow.blank();
        rows.push_back(
            std::move(row.copyFrom(receipt).set(fluxo::receber, receipt[receber::valor]).set(fluxo::valor, 0)));
    }
    flow.appendAll(rows);
}

/// The booklet rows that pass the test and have no amount paid get the one that they count with.
void fillBookletAmounts(common::SecuredTables& tables, const std::function<bool(const Row&)>& test) {
    namespace carne = data::carne;
    tables.repair(carne::table, [&](Row& booklet) {
        if (test(booklet)) common::noteBookletReceived(booklet);
    });
}

}  // namespace

std::span<const tables::TableDef* const> closingTables() {
    return held;
}

void tidyAfterClosing(common::SecuredTables& tables, const std::string& company, Date closed) {
    namespace apagar = data::apagar;
    namespace carne = data::carne;
    tables.removeIf(apagar::table, [&](const Row& payment) {
        // Strictly before the closed day: the balance dated on that day itself is kept.
        return payment[apagar::emp] == company && beginsWith(payment[apagar::tipo], "S") &&
               payment[apagar::dt_emissao] < closed;
    });
    fillBookletAmounts(tables, [&](const Row& booklet) { return booklet[carne::dt_pag] == closed; });
}

// Tries each terminal in turn, "0099999" to "9999999", by index lookup, and gives the first number
// found.
std::optional<std::string> exhaustedNoteNumber(const tables::Table& notes) {
    for (int terminal = 0; terminal < terminals; ++terminal) {
        const std::string number = zeroPadded(terminal, 2) + std::string{lastSequence};
        if (notes.contains(nt::byNota, {number})) return number;
    }
    return std::nullopt;
}

Result<void> prepareClosing(common::SecuredTables& tables, const ClosingDay& day,
                            const std::function<void(const std::string&)>& tell) {
    if (Result<void> balances = common::recomputeBalances(tables); !balances) return balances;
    tables[data::estoque::table].pack();
    tables[saida::table].pack();
    tables[nt::table].pack();
    tables[nt::table].reindex();
    markPendingItems(tables, day.form);
    // A refusal leaves the repairs made so far in place; the steps from here on have not begun.
    if (const auto number = exhaustedNoteNumber(tables[nt::table])) {
        return refusal("Caixa com problema favor verifica nota=> " + *number);
    }

    restorePendingNotes(tables, day);
    settleNotes(tables, day);
    raiseLastNoteNumber(tables, day);
    if (day.form.closesTheItems) {
        tables.repair(saida::table, [&](Row& item) {
            // Relies on the marks that markPendingItems set above; run earlier, this would also
            // date the items of pending notes.
            if (item[saida::situacao] != "P" && !beginsWith(item[saida::nota], "ENCE")) item.set(saida::datal, day.day);
        });
    }
    if (day.form.listsPaymentTypes) {
        tables.removeIf(data::tbpag::table, [](const Row& type) { return isBlank(type[data::tbpag::codigo]); });
        tables[data::tbpag::table].pack();
    }
    tables[data::receber::table].reindex();
    restoreOpeningBalances(tables, day, tell);
    // A branch that has no closing yet is passed over. An empty date would match the booklet rows
    // whose payment date is empty and give them an amount paid.
    if (const auto branch = common::branchRow(tables[filial::table], day.company);
        branch && !branch->get(filial::dataf).empty()) {
        tidyAfterClosing(tables, day.company, branch->get(filial::dataf));
    }
    fillCashFlow(tables, day);
    // The sums take a row without an amount as paid with `valor` + `juros` either way, so they do not change.
    if (day.form.fillsEveryBookletAmountFirst) fillBookletAmounts(tables, [](const Row&) { return true; });
    return {};
}

}  // namespace orvak::finance
