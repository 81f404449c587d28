/*
 * Finds and writes the rows that make up one transport document, for MDF-e and CT-e alike, with
 * the DocumentBook saying which table and counters apply. A control number is handed out first and
 * rows are stored under it; numberDocument later gives those rows a fiscal number and key through
 * changeAll, which locks before it writes. The searches walk a table in stored order and compare
 * fields exactly, so control numbers must come in already padded.
 */
#include "fiscal/transport/document_rows.h"

#include "common/station/station.h"
#include "data/tables/cte.h"
#include "data/tables/filial.h"
#include "data/tables/mdfeidoc.h"
#include "data/tables/notacte.h"
#include "data/tables/notam.h"
#include "data/tables/ufaliq.h"
#include "fiscal/documents/loading.h"
#include "fiscal/documents/numbering.h"
#include "platform/base/text.h"

namespace orvak::transport {

using tables::Row;

namespace {

constexpr std::size_t sequenceDigits = 5;
// The bound is tested with >=, so 99,998 is the highest sequence handed out.
constexpr std::int64_t lastSequence = 99'999;
constexpr std::size_t numberWidth = 7;
constexpr std::size_t longNumberWidth = 9;

/// The two tables share the names of the fields that this file writes.
namespace md = data::mdfeidoc;

const tables::TextField& notaOf(const DocumentBook& book) {
    return book.model == documents::Model::mdfe ? md::nota : data::cte::nota;
}

}  // namespace

const DocumentBook& manifestBook() {
    static const DocumentBook book{documents::Model::mdfe, md::table, data::notam::table, data::filial::notamdfe};
    return book;
}

const DocumentBook& consignmentBook() {
    static const DocumentBook book{documents::Model::cte, data::cte::table, data::notacte::table,
                                   data::filial::notamcte};
    return book;
}

std::vector<Row> rowsOf(const common::Station& station, const DocumentBook& book, std::string_view control) {
    std::vector<Row> found;
    // A blank control would otherwise gather the rows that have no number as if they were one
    // document.
    if (isBlank(control)) return found;
    const tables::TextField& nota = notaOf(book);
    for (const Row& row : station.open(book.rows).rows()) {
        if (row[nota] == control) found.push_back(row);
    }
    return found;
}

Result<void> changeAll(const common::Station& station, const DocumentBook& book, std::string_view control,
                       const std::function<void(Row&)>& change) {
    tables::Table table = station.open(book.rows);
    std::vector<tables::LockedRow> locked;
    // The locks are gathered before the first change, so a row held elsewhere ends this while none
    // has been altered, rather than after some already carry the new values.
    for (const Row& row : rowsOf(station, book, control)) {
        auto lock = table.lock(row);
        if (!lock) return lock.error();
        locked.push_back(std::move(*lock));
    }
    if (locked.empty()) return refusal("Nota Inválida ou não foi enviada para o SEFAZ");
    for (tables::LockedRow& row : locked) {
        change(row);
        row.commit();
    }
    return {};
}

std::optional<std::string> nextControlNumber(const common::Station& station, const DocumentBook& book) {
    // Only the last five digits count, whichever terminal wrote them: after "0100041", terminal
    // "03" goes on to 42 and the candidate "0300042". A blank field reads as 0, so the sequence
    // starts at 1.
    std::int64_t last = leadingInteger(right(trim(station.filial()[book.lastControl]), sequenceDigits));
    while (true) {
        if (last + 1 >= lastSequence) {
            station.tell("Sistema com problema em numeração de nota favor contactar suporte tecnico");
            station.endProgram();
        }
        const std::string candidate = station.terminal() + zeroPadded(last + 1, sequenceDigits);
        // The candidate is compared with its prefix, so the same five digits under another
        // terminal do not block it.
        if (rowsOf(station, book, candidate).empty()) {
            // Stored before returning, so the next call counts on from here even if no row is ever
            // saved under this number.
            station.change(data::filial::table, [&](Row& filial) { filial.set(book.lastControl, candidate); });
            return candidate;
        }
        ++last;
    }
}

Result<documents::AccessKey> numberDocument(const common::Station& station, const DocumentBook& book,
                                            std::string_view control, Date issued) {
    const std::vector<Row> rows = rowsOf(station, book, control);
    if (rows.empty()) return refusal("Favor digitar o numero de controle do pedido");
    // The first row speaks for the document, since the number is written to all its rows alike. A
    // blank or zero field means that none was given yet, and only then is one taken from the
    // counter.
    std::int64_t number = leadingInteger(rows.front()[md::nf_fiscal]);
    if (number <= 0) {
        const auto taken = documents::takeNumber(station, book.counter, "Arquivo <Notam> travado na rede");
        if (!taken) return taken.error();
        number = *taken;
    }
    const documents::Emitter emitter = documents::loadEmitter(station);
    const documents::AccessKey key{.stateCode = documents::stateCodeOf(emitter),
                                   .yearMonth = documents::yearMonthOf(issued),
                                   .cnpj = digitsOnly(emitter.cnpj),
                                   .model = book.model,
                                   .number = number,
                                   .code = documents::numericCodeOf(number)};
    // The number is kept in two widths: 123 becomes "0000123" in nf_fiscal and "000000123" in nnf.
    const auto stored = changeAll(station, book, control, [&](Row& row) {
        row.set(md::dhmi, issued)
            .set(md::nf_fiscal, zeroPadded(number, numberWidth))
            .set(md::nnf, zeroPadded(number, longNumberWidth))
            .set(md::cnf, key.code)
            .set(md::chnfe, key.text());
    });
    if (!stored) return stored.error();
    return key;
}

std::optional<Row> firstWith(const common::Station& station, const tables::TableDef& table,
                             const tables::TextField& field, std::string_view value) {
    if (isBlank(value)) return std::nullopt;
    for (const Row& row : station.open(table).rows()) {
        if (row[field] == value) return row;
    }
    return std::nullopt;
}

std::optional<Row> rowToWrite(const std::optional<Row>& read, const tables::TextField& key, std::string_view shown,
                              std::optional<Row> stored) {
    // A row read under a different key must not be written over, so once the key shown has changed
    // the stored row is taken, which may be nothing.
    if (read && (*read)[key] == shown) return read;
    return stored;
}

std::string emitterTown(const common::Station& station) {
    const std::string stored = trim(station.filial()[data::filial::cod_mun]);
    if (!stored.empty()) return stored;
    const std::string town = documents::loadEmitter(station).municipality;
    // Written back, so later calls return the town from the field without loading the emitter.
    station.change(data::filial::table, [&](Row& filial) { filial.set(data::filial::cod_mun, town); });
    return town;
}

}  // namespace orvak::transport
