/*
 * Copies a stored purchase note, with its supplier, lines, products and payables, into another
 * company's folder. The screen takes a number, transfer() has the supplier picked, gatherNote()
 * reads the note and locks its payables, and after the user's yes copyNote() writes it. The
 * NoteCopy carries those locks from the gathering through the question to the end of the copy. The
 * header in the destination is the sign that a note has been transferred, so it has to be written
 * last.
 */
#include "stock/entries/note_transfer.h"

#include <set>

#include "common/access/price_rights.h"
#include "common/day/day_guards.h"
#include "common/settings/setting_folders.h"
#include "data/tables/apagar.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/nfiscal.h"
#include "lookups/choice.h"
#include "lookups/notes.h"
#include "lookups/parties.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "stock/entries/typed_note.h"
#include "stock/purchases/purchase_note.h"

namespace orvak::stock {
namespace {

using namespace data;
using tables::Row;

/// The six digits of a note's number with which its payables begin, whatever the instalment.
constexpr std::size_t payablePrefix = 6;

/// The line's IPI again from its rate, as the entry screens keep it.
void recomputeLineIpi(tables::Table& lines, const Row& line) {
    // A line without a positive rate keeps the IPI it has. For others, 3 units at 20 with a rate
    // of 10 give 3 * 20 * 10 / 100 = 6.
    if (line[entra::ipicomp] <= 0) return;
    const Decimal ipi = line[entra::quant_e] * line[entra::unitario] * line[entra::ipicomp] / 100;
    std::ignore = lines.update(line, [&](Row& row) { row.set(entra::totalipi, ipi); });
}

// Goes on after a failed lock so that the refusal can name each payable it could not get. On
// refusal the locks already taken end with the local vector.
Result<std::vector<tables::LockedRow>> lockPayables(const common::Station& station, const std::string& number,
                                                    const std::string& supplier) {
    tables::Table payables = station.open(apagar::table);
    std::vector<tables::LockedRow> locked;
    std::vector<std::string> held;
    for (const Row& payable : payables.startingWith(apagar::byCodigoNumero, {supplier, left(number, payablePrefix)})) {
        if (Result<tables::LockedRow> lock = payables.lock(payable)) {
            locked.push_back(std::move(*lock));
        } else {
            held.push_back(payable[apagar::numero]);
        }
    }
    if (!held.empty())
        return refusal("Conta a pagar em uso em outro terminal, nota não transferida: " + join(held, ", "));
    return locked;
}

// Rows whose code is already there are left untouched, so the destination keeps its own prices and
// names for products it knows.
void appendMissing(tables::Table& table, const tables::IndexDef& index, const tables::TextField& code,
                   const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        if (!table.contains(index, row[code])) table.append(row);
    }
}

}  // namespace

Result<NoteCopy> gatherNote(const common::Station& station, const std::string& number, const std::string& supplier) {
    if (isRawMaterialNote(station, number, supplier)) return refusal("Nota Cadastradad é de mateiria prima");
    NoteCopy note;
    // The note must exist, as value() throws on an empty find. transfer() meets this by choosing
    // among the suppliers that have the note.
    note.header = station.open(nfiscal::table).find(nfiscal::byFornecCodigo, {supplier, number}).value();
    note.supplier = station.open(forneced::table).find(forneced::byCodigo, supplier);

    tables::Table lines = station.open(entra::table);
    // The lines open hold off a store's closing, whose put-back would undo what is written to them and to the payables.
    if (Result<void> inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    const tables::Table products = station.open(estoque::table);
    std::set<std::string> seen;
    for (const Row& line : lines.matching(entra::byNotaFornec, {lineNumberOf(number), supplier})) {
        // The line is taken before its IPI is recomputed, so the copy carries the stored figure
        // and only the source row gets the new one. That update stays even if a payable is refused
        // below or the user then says no.
        note.lines.push_back(line);
        const std::optional<Row> product = products.find(estoque::byCodigo, line[entra::codigo]);
        // Several lines may name one product, and seen lets it through once. A code without a
        // product row is skipped, though its line is still copied.
        if (product && seen.insert(line[entra::codigo]).second) note.products.push_back(*product);
        recomputeLineIpi(lines, line);
    }
    Result<std::vector<tables::LockedRow>> payables = lockPayables(station, number, supplier);
    if (!payables) return payables.error();
    note.payables = std::move(*payables);
    return note;
}

Result<void> copyNote(const common::Station& station, const NoteCopy& note, const os::Path& destination) {
    if (Result<void> foreign = station.files().checkForeignTables(destination); !foreign) return foreign;
    tables::Table headers = station.file(nfiscal::table, destination).open();
    const std::string number = note.header[nfiscal::codigo];
    const std::string supplier = note.header[nfiscal::cod_fornec];
    // Checked ahead of the first append, so a note already transferred leaves the destination as
    // it was.
    if (headers.contains(nfiscal::byFornecCodigo, {supplier, number})) return refusal("NOTA JA FOI TRANSFERIDA");

    // The header goes last, and marks the note transferred. A copy that a crash cut short before it left each of the
    // others whole or not at all (the lines are one write), so copying again adds only what is missing.
    tables::Table suppliers = station.file(forneced::table, destination).open();
    if (note.supplier) appendMissing(suppliers, forneced::byCodigo, forneced::codigo, {*note.supplier});
    // Our products go as they stand with the note that names them: no act of the user on their prices.
    tables::Table products = common::ownFlow(station, station.file(estoque::table, destination)).open();
    appendMissing(products, estoque::byCodigo, estoque::codigo, note.products);
    tables::Table lines = station.file(entra::table, destination).open();
    // One line found means they are all there, since appendAll writes them together. Adding them
    // without this check would double them when a copy is repeated.
    if (!lines.contains(entra::byNotaFornec, {lineNumberOf(number), supplier})) lines.appendAll(note.lines);
    tables::Table payables = station.file(apagar::table, destination).open();
    std::vector<Row> missing;
    // Payables are compared by supplier and full number, so each instalment counts on its own.
    for (const tables::LockedRow& payable : note.payables) {
        if (!payables.contains(apagar::byCodigoNumero, {payable[apagar::codigo], payable[apagar::numero]}))
            missing.emplace_back(payable);
    }
    payables.appendAll(missing);
    headers.append(note.header);
    return {};
}

}  // namespace orvak::stock

namespace orvak::stock {
namespace {

using forms::Verdict;

/// Answers whether the screen is done with.
bool transfer(common::Station& station, const std::string& number) {
    // False keeps the user at the number field: no supplier has the note, none was picked, or the
    // question got a no. After a refusal or an attempted copy the answer is true and the screen
    // closes, whether or not the copy worked.
    const std::vector<Row> suppliers = suppliersWithNote(station, number);
    if (suppliers.empty()) return false;
    const lookups::Choice supplier = lookups::pickNoteSupplier(station, suppliers);
    if (!supplier || (*supplier)[forneced::codigo].empty()) return false;

    const Result<NoteCopy> note = gatherNote(station, number, (*supplier)[forneced::codigo]);
    if (!station.succeeded(note)) return true;
    // The payables stay locked while this question is open; saying no drops them together with
    // note.
    if (!station.desktop().confirm("Tranferir nota fiscal ", {.icon = forms::Icon::question})) return false;

    const Result<common::ForeignFolder> destination = common::transferFolder(station);
    if (!destination) {
        station.tell(destination.error().message());
    } else if (const Result<void> copied = copyNote(station, *note, *destination); !copied) {
        station.tell(copied.error().message(), "");
    }
    return true;
}

}  // namespace

void showNoteTransfer(common::Station& station) {
    if (station.open(estoque::table).empty()) return station.tell("Cadastro de Meracoria vazio nota fiscal invalida");
    std::string typed;
    forms::Form form{station.desktop(), "transnota", "Transferencia de nota fiscal de entrada"};
    form.label("Informar nota");
    auto& number = form.masked("", typed, "X99999999").named("vcod_nota").upper();
    number.lookup([&] { return lookups::fieldOf(lookups::pickPurchaseNote(station), nfiscal::codigo); });
    number.onLeave([&] {
        if (trim(typed).empty()) return Verdict::stay();
        // Gives no number when there are too many digits, as for "1234567", and the field then
        // refuses.
        const std::optional<std::string> note = noteNumberOf(typed);
        if (!note) return form.refuse("Nota Fiscal contem mas de 6 Digito");
        return transfer(station, *note) ? form.close() : Verdict::stay();
    });
    form.run();
}

}  // namespace orvak::stock
