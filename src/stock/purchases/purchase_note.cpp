/*
 * Posts a purchase note so that its header, book row, payables, entry lines and product changes
 * stand together or are taken back together. A posting settles any journal left behind, locks the
 * rows it will change, and builds the new rows and their journal entries in memory. It then writes
 * the journal, writes the tables and removes the journal. Recovery and edits of stored notes share
 * that journal path, so a journal left there must be settled before another is written.
 */
#include "stock/purchases/purchase_note.h"

#include <array>

#include "common/access/price_rights.h"
#include "common/day/day_guards.h"
#include "common/station/station.h"
#include "common/stock/posting_journal.h"
#include "data/tables/apagar.h"
#include "data/tables/entra.h"
#include "data/tables/entraf.h"
#include "data/tables/estoque.h"
#include "data/tables/icm.h"
#include "data/tables/nfiscal.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table.h"

namespace orvak::stock {
namespace {

using namespace data;
using tables::LockedRow;
using tables::Row;
using tables::Table;

constexpr std::string_view heldMessage = "Erro ao tentar travar Registro";
constexpr std::string_view journalName = "purchase-note.journal";
constexpr std::size_t numberDigits = 6;
/// The six digits and the blanks that every instalment number of a note begins with.
constexpr std::size_t payablePrefix = 8;

/// The columns of the ICMS book, by rate, and the CFOP that a note of that rate takes when it has none.
struct BookColumn {
    int rate;
    const tables::NumberField& column;
    std::string_view defaultCfop;
};
const BookColumn bookColumns[] = {
    {4, icm::ent4, "2949"},   {7, icm::ent7, "2102"},   {12, icm::ent12, "    "},
    {17, icm::ent17, "1102"}, {25, icm::ent25, "    "},
};

os::Path journalPath(const common::Station& station) {
    return station.folders().company / journalName;
}

Error held() {
    return refusal(std::string{heldMessage});
}

template <typename T>
Result<T> orHeld(Result<T> result) {
    if (!result && tables::isHeld(result.error())) return held();
    return result;
}

/// The book's row of the note: its rate's column holds the base, and the other entry columns are 0.
void fillBook(Row& book, const PurchaseHeader& header, const std::string& company) {
    book.set(icm::emp, company).set(icm::fornec, header.cod_fornec).set(icm::nota, header.codigo);
    for (const BookColumn& column : bookColumns) {
        // The zeros are written too, because the row may be a stored one: a note saved at 17 with
        // a base of 800 and again at 18 with 500 must have its 800 taken out of ent17.
        book.set(column.column, header.al == column.rate ? header.basecal : Decimal{});
    }
}

// Works on a blank row or on the stored header, so a column not set here keeps what was stored.
// The book's row must be filled first, since the rate and base are read back from it.
void fillHeader(Row& row, const PurchaseHeader& header, const Row& book, const common::Station& station) {
    using namespace nfiscal;
    row.set(codigo, header.codigo).set(cod_fornec, header.cod_fornec).set(tipon, "F");
    // An empty key is not written, so a note imported with its key keeps it when it is saved again
    // without one.
    if (!header.chavenota.empty()) row.set(chavenota, header.chavenota);
    row.set(modelo, header.modelo).set(serie, header.serie).set(subserie, header.subserie);
    row.set(obx, isBlank(header.subserie) ? "" : "X").set(dtent, header.dtent);
    row.set(dt_emissao, header.dt_emissao.empty() ? station.clock().today() : header.dt_emissao);
    // The discount is kept once, in `per_desc`: a purchase note carries no surcharge, and one read into `acrescimo`
    // would add to the note what it took off.
    row.set(vl_nf, header.vl_nf).set(per_desc, header.per_desc).set(acrescimo, 0);
    row.set(basecalipi, header.basecalipi).set(valipi, header.valipi).set(ii, header.ii);
    if (header.ii > 0) row.set(vl_ii, (header.vl_nf + row[seg]) * header.ii / 100);
    row.set(al, header.al).set(basecal, header.basecal).set(cd_fiscal, header.cd_fiscal);
    // At most one of these columns is not zero. A base of 800 at 17 gives al 17, and CFOP 1102
    // when the note has none. At 18, or with a base of 0, no column matches and the values set
    // just above stay.
    for (const BookColumn& column : bookColumns) {
        if (book[column.column].isZero()) continue;
        row.set(basecal, book[column.column]).set(al, column.rate);
        if (isBlank(header.cd_fiscal)) row.set(cd_fiscal, column.defaultCfop);
        break;
    }
    // Slot 0 goes to column 1. Empty dates are written as well, so a date taken off the note does
    // not stay in a stored header.
    for (std::size_t slot = 0; slot < dueDateCount; ++slot)
        row.set(prazoN[static_cast<int>(slot) + 1], header.prazo[slot]);
    row.set(dt_alt, station.day()).set(basesubst, header.basesubst).set(valorsubst, header.valorsubst);
    row.set(valorfrete, header.valorfrete).set(valorsegur, header.valorsegur).set(outras, header.outras);
    row.set(valoricms, header.valoricms).set(isenta, header.isenta).set(quanticms, header.quanticms);
    row.set(quantsub, header.quantsub).set(frete, 0).set(esp, "NF").set(ser, "U").set(emp, station.emp());
    if (header.totalpro) row.set(totalpro, *header.totalpro);
    if (header.quantt) row.set(quantt, *header.quantt);
}

// The issue date comes from the header's finished row, where an empty one has become today's, so
// the payables and the header bear the same date.
Row payableRow(const Table& payables, const PurchaseHeader& header, Date issued, const Payable& payable,
               const common::Station& station) {
    Row row = payables.blank();
    const Date today = station.clock().today();
    row.set(apagar::codigo, header.cod_fornec).set(apagar::numero, payableNumber(header.codigo, payable.instalment));
    row.set(apagar::dt_emissao, issued).set(apagar::dt_venc, payable.due).set(apagar::valor, payable.value);
    row.set(apagar::emp, station.emp()).set(apagar::dt_alt, today).set(apagar::datai, today).set(apagar::imp, "S");
    return row;
}

/// The tables that a purchase posting writes; the typed note's edits write the deleted lines too.
constexpr std::array purchaseTables{&estoque::table, &entra::table,   &apagar::table,
                                    &icm::table,     &nfiscal::table, &entraf::table};

/// Every row that the note changes, locked, and what each becomes. Built before anything is written.
class Posting {
public:
    // Keeps a reference to the note and reads it again in build and store, so the note must
    // outlive the Posting.
    Posting(common::Station& station, const PurchaseNote& note)
        : station_{station},
          note_{note},
          headers_{station.open(nfiscal::table)},
          books_{station.open(icm::table)},
          payables_{station.open(apagar::table)},
          // The cost that a purchase posts is the note's, the record of what was bought; the sale and term prices that
          // it sets are the user's.
          goods_{common::ownFlow(station, station.file(estoque::table), {common::PriceRight::cost}).open()},
          lines_{station.open(entra::table)} {}

    // Must come before write, which works on the rows held here. The first row that cannot be
    // locked ends it; nothing has been written yet, so there is nothing to undo.
    Result<void> lockAll() {
        const PurchaseHeader& header = note_.header;
        const auto stored = headers_.find(nfiscal::byFornecCodigo, {header.cod_fornec, header.codigo});
        if (stored) {
            auto locked = orHeld(headers_.lock(*stored));
            if (!locked) return locked.error();
            header_.emplace(std::move(*locked));
        }
        // Asked of the locked row, so no other station can change it between the answer and the
        // write. With no stored header the note is refused without calling isAsRead.
        if (note_.isAsRead && !(header_ && note_.isAsRead(*header_))) return tables::changedSinceRead();
        if (const auto stored = storedBook()) {
            auto locked = orHeld(books_.lock(*stored));
            if (!locked) return locked.error();
            book_.emplace(std::move(*locked));
        }
        if (auto removed = lockOldPayables(); !removed) return removed;
        // The locked rows are kept in the order of note_.products, because build and store pair
        // the lists by index.
        for (const ProductChange& product : note_.products) {
            auto locked = goods_.lock(estoque::byCodigo, {product.codigo});
            if (!locked && tables::isMissing(locked.error())) {
                return refusal(format("Produto {} não cadastrado no estoque", product.codigo));
            }
            if (!locked) return held();
            products_.push_back(std::move(*locked));
        }
        return {};
    }

    /// A value that a table cannot keep, as a total too wide for the header, is refused before anything is written:
    /// every row is built first.
    Result<void> write() {
        try {
            build();
        } catch (const Error& error) {
            if (error.number() != ErrorNumber::numericOverflow && error.number() != ErrorNumber::refused) throw;
            return refusal(error.message());
        }
        // Outside the try: an error while writing must not pass for a refusal, which promises that
        // nothing was written.
        store();
        return {};
    }

private:
    void build() {
        const PurchaseHeader& header = note_.header;
        common::PostingJournal& journal = journal_;
        std::vector<Row>& changedProducts = changedProducts_;
        for (std::size_t at = 0; at < products_.size(); ++at) {
            Row changed = products_[at];
            // The caller's change runs here once, on a copy; store copies its result instead of
            // running it again, which would add a quantity twice.
            note_.products[at].change(changed);
            if (std::optional<Error> refused = goods_.guardRefusal(changed, &products_[at])) throw *std::move(refused);
            journal.change(estoque::table, products_[at], changed);
            changedProducts.push_back(std::move(changed));
        }
        // The count is the one before anything is appended, so it is the same for all lines: with
        // 50 records in the table, two lines are both entered with 50.
        for (const Row& line : note_.lines) journal.append(entra::table, lines_.recordCount(), line);
        for (const LockedRow& old : oldPayables_) journal.remove(apagar::table, old);

        Row& book = bookRow_;
        book = book_ ? Row{*book_} : books_.blank();
        fillBook(book, header, station_.emp());
        if (book_) {
            journal.change(icm::table, *book_, book);
        } else {
            journal.append(icm::table, books_.recordCount(), book);
        }
        Row& headerRow = headerRow_;
        headerRow = header_ ? Row{*header_} : headers_.blank();
        fillHeader(headerRow, header, book, station_);
        std::vector<Row>& newPayables = newPayables_;
        if (note_.stored == StoredPayables::replace) {
            for (const Payable& payable : note_.payables) {
                newPayables.push_back(payableRow(payables_, header, headerRow[nfiscal::dt_emissao], payable, station_));
                journal.append(apagar::table, payables_.recordCount(), newPayables.back());
            }
        }
        if (header_) {
            journal.change(nfiscal::table, *header_, headerRow);
        } else {
            journal.append(nfiscal::table, headers_.recordCount(), headerRow);
        }
    }

    void store() {
        // The journal must be on the disk before the first table is touched, or a crash would
        // leave rows that nothing can take back.
        journal_.write(station_, journalPath(station_));
        for (std::size_t at = 0; at < products_.size(); ++at) products_[at].copyFrom(changedProducts_[at]);
        goods_.commitAll(products_);
        lines_.appendAll(note_.lines);
        for (LockedRow& old : oldPayables_) old.remove();
        payables_.appendAll(newPayables_);
        commitOrAppend(book_, books_, bookRow_);
        commitOrAppend(header_, headers_, headerRow_);
        station_.files().remove(journalPath(station_));
    }

    // Reads the whole book and, if several rows match, takes the last. The number is compared
    // without its trailing blanks, as 000123.
    std::optional<Row> storedBook() const {
        std::optional<Row> last;
        for (const Row& row : books_.rows()) {
            const bool ours = row[icm::nota] == trimRight(note_.header.codigo) && row[icm::emp] == station_.emp() &&
                              row[icm::fornec] == note_.header.cod_fornec;
            if (ours) last = row;
        }
        return last;
    }

    Result<void> lockOldPayables() {
        if (note_.stored == StoredPayables::keep) return {};
        // Eight characters, not nine: six digits and two blanks begin the numbers of instalments 1
        // to 9 and of 10 to 12 alike, while a third blank would miss the latter.
        const std::string prefix = left(padRight(note_.header.codigo, payablePrefix), payablePrefix);
        for (const Row& row : payables_.matching(apagar::byCodigo, {note_.header.cod_fornec})) {
            if (!row.padded(apagar::numero).starts_with(prefix)) continue;
            auto locked = orHeld(payables_.lock(row));
            if (!locked) return locked.error();
            oldPayables_.push_back(std::move(*locked));
        }
        return {};
    }

    static void commitOrAppend(std::optional<LockedRow>& stored, Table& table, const Row& row) {
        if (stored) {
            stored->copyFrom(row);
            stored->commit();
        } else {
            table.append(row);
        }
    }

    common::Station& station_;
    const PurchaseNote& note_;
    Table headers_;
    Table books_;
    Table payables_;
    Table goods_;
    Table lines_;
    std::optional<LockedRow> header_;
    std::optional<LockedRow> book_;
    std::vector<LockedRow> oldPayables_;
    std::vector<LockedRow> products_;
    // What `build` makes of the note, for `store` to write.
    common::PostingJournal journal_;
    std::vector<Row> changedProducts_;
    Row bookRow_;
    Row headerRow_;
    std::vector<Row> newPayables_;
};

}  // namespace

Result<void> writePurchaseNote(common::Station& station, const PurchaseNote& note) {
    // Must come first: the new journal goes to the same path, and the rows of the old posting must
    // be put right before they are read and locked.
    recoverPurchaseNote(station);
    return common::PostingJournal::guarded(station, journalPath(station), purchaseTables, [&]() -> Result<void> {
        Posting posting{station, note};
        if (auto locked = posting.lockAll(); !locked) return locked;
        if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;
        return posting.write();
    });
}

// A journal that is not whole, or that names a table outside purchaseTables, is not applied; the
// error reaches the caller.
void recoverPurchaseNote(common::Station& station) {
    common::PostingJournal::settle(station, journalPath(station), purchaseTables);
}

// Takes no lock and settles nothing itself. If write throws, the removal is skipped and the
// journal stays for recoverPurchaseNote.
void writeNoteEdit(const common::Station& station, const common::PostingJournal& journal,
                   const std::function<void()>& write) {
    journal.write(station, journalPath(station));
    write();
    station.files().remove(journalPath(station));
}

std::string numberOfNote(std::int64_t number) {
    return zeroPadded(number, numberDigits) + "   ";
}

// From 10 on one blank gives way to the second digit, so both forms are 11 characters wide and
// begin with the eight that lockOldPayables looks for.
std::string payableNumber(std::string_view codigo, int instalment) {
    const std::string digits = left(trim(codigo), numberDigits);
    if (instalment < 10) return digits + "   /" + std::to_string(instalment);
    return digits + "  /" + zeroPadded(instalment, 2);
}

bool carriesPayables(std::string_view cfop) {
    return !isOneOf(trim(cfop), {"1202", "2202", "2910", "2911"});
}

// Without the test for zero, a note of value 0 with a discount of 50 would owe -50.
Decimal amountToPay(const PurchaseHeader& header) {
    return header.vl_nf.isZero() ? Decimal{} : header.vl_nf - header.per_desc;
}

std::vector<Payable> evenPayables(Decimal amount, const std::array<Date, dueDateCount>& dueDates) {
    std::vector<Payable> payables;
    for (std::size_t slot = 0; slot < dueDateCount; ++slot) {
        // The instalment number is the slot's, not the payable's place in the list: dates in slots
        // 0, 2 and 3 give 1, 3 and 4.
        if (!dueDates[slot].empty()) payables.push_back({static_cast<int>(slot) + 1, dueDates[slot], {}});
    }
    // Also keeps the division below from dividing by zero.
    if (payables.empty() || amount.isZero()) return {};
    // Cut, not rounded: 1000 over three dates gives 333,33, and the cent left over makes the first
    // 333,34. Rounding up could make the shares exceed the amount.
    const Decimal share = (amount / static_cast<int>(payables.size())).truncated(2);
    for (Payable& payable : payables) payable.value = share;
    payables.front().value += amount - share * static_cast<int>(payables.size());
    return payables;
}

}  // namespace orvak::stock
