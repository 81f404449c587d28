/*
 * Replaces the receivables of a note by rows made anew from its instalment slots, and carries
 * payment dates the other way, from receivables into slots. A book indexes the receivables by note
 * when it is built; a rebuild then finds the old rows there, locks and removes them, and appends
 * new ones, which join the index. The check over all notes goes through one such book, while the
 * copying of dates reads the tables directly and needs none.
 */
#include "finance/cash/receivable_rebuild.h"

#include "common/numbering/note_numbers.h"
#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "finance/cash/letters.h"
#include "platform/base/text.h"

namespace orvak::finance {
namespace {

using tables::Row;
namespace nt = data::notasaid;
namespace receber = data::receber;
namespace cliente = data::cliente;

/// The doubled rows cover the first instalments only.
constexpr int doubledSlots = 7;
/// Slots past it carry no history, and past the next none the entry date.
constexpr int slotsWithHistory = 11;
constexpr int slotsWithEntryDate = 6;
/// The receivables that the payment dates are taken from.
constexpr int daysOfPayments = 10;
/// The counters clear the slots past a new count up to this one only; later slots may hold an older payment's.
constexpr int clearedSlots = 12;

int instalmentCount(const Row& note) {
    return static_cast<int>(leadingInteger(note[nt::n_vezes].toString()));
}

// Exactly two digits pass, so "01" is a branch while "", "1" and "A1" are not, and `rebuild` then
// takes the station's own.
bool isBranchNumber(const std::string& company) {
    return company.size() == 2 && allDigits(company);
}

/// D: settled at the due date, for the first slot where `tbpag` says so.
bool settlesAtDue(const tables::Table& types) {
    // The first `D` row decides; later ones are not looked at.
    for (const Row& type : types.rows()) {
        if (type[data::tbpag::codigo] == "D") return type[data::tbpag::baixa] == "S";
    }
    // With no `D` row in the table, money counts as settled at its due date.
    return true;
}

}  // namespace

// The prefix counts only where the note's fiscal number is blank: type "C", prefix "0100001" and
// slot 3 give "0100001/3". `copyPaymentDates` reads the slot back from what follows the separator,
// so the two must change together.
std::string titleNumber(const Row& note, const std::string& prefix, int slot) {
    const std::string fiscal = note[nt::nf_fiscal];
    const std::string number = isBlank(fiscal) ? prefix : fiscal;
    return number + (note[nt::tipo] == "C" ? "/" : "\\") + std::to_string(slot);
}

// The index is filled once here and grows only through `add`. A row that something else appends
// afterwards is unknown to this book.
ReceivableBook::ReceivableBook(const common::Station& station, CashOptions options)
    : station_{station},
      options_{std::move(options)},
      receivables_{station.open(receber::table)},
      customers_{station.open(cliente::table)},
      moneySettlesAtDue_{settlesAtDue(station.open(data::tbpag::table))} {
    for (const Row& row : receivables_.rows()) byNote_.emplace(row[receber::pedido], row.number());
}

// Index entries are never dropped when rows are removed, so each record is read again here and the
// deleted ones are passed over.
std::vector<Row> ReceivableBook::titlesOf(const std::string& nota) const {
    std::vector<Row> titles;
    const auto [first, last] = byNote_.equal_range(nota);
    for (auto found = first; found != last; ++found) {
        if (auto row = receivables_.read(found->second); row && !row->deleted()) titles.push_back(std::move(*row));
    }
    return titles;
}

// Two passes: a lock that fails returns before any row is removed, and the locks taken so far end
// with the vector. An empty list succeeds.
Result<void> ReceivableBook::remove(const std::vector<Row>& rows) {
    std::vector<tables::LockedRow> locked;
    for (const Row& row : rows) {
        Result<tables::LockedRow> lock = receivables_.lock(row);
        if (!lock) return lock.error();
        locked.push_back(std::move(*lock));
    }
    for (tables::LockedRow& row : locked) row.remove();
    return {};
}

// The new record number goes into the index at once, so that a second rebuild of the same note
// through this book finds these rows and replaces them.
void ReceivableBook::add(const Row& row) {
    const std::string nota = row[receber::pedido];
    byNote_.emplace(nota, receivables_.append(row));
}

// Sets what single and doubled rows share. The number falls back on the order number here;
// `writeDoubled` puts its own prefix over it.
Row ReceivableBook::blankTitle(const Row& note, const RebuildDay& day, const std::string& company, int slot) const {
    Row title = receivables_.blank();
    title.set(receber::emp, company).set(receber::dt_alt, station_.day()).set(receber::conta, note[nt::conta]);
    title.set(receber::codigo, note[nt::cliente]).set(receber::pedido, note[nt::nota]);
    title.set(receber::numero, titleNumber(note, note[nt::nota], slot));
    title.set(receber::dt_venc, note[nt::vencN[slot]]).set(receber::dt_pag, note[nt::dtpgN[slot]]);
    title.set(receber::banco, note[nt::bancoN[slot]]).set(receber::cheque, note[nt::chequeN[slot]]);
    title.set(receber::vend, note[nt::vendedor]);
    // The note's own date is used only when the option asks for it and the note has one; otherwise
    // the caller's issue date stands.
    const bool onNoteDate = options_.issuedOnNoteDate && !note[nt::data].empty();
    title.set(receber::dt_emissao, onNoteDate ? note[nt::data] : day.issued);
    const std::string tipo = note[nt::tipoN[slot]];
    title.set(receber::valor, note[nt::valorN[slot]]).set(receber::tipo, tipo);
    title.set(receber::pg, tipo == "P" || tipo == "U" ? "*" : "");
    return title;
}

void ReceivableBook::writeSingle(const Row& note, const RebuildDay& day, const std::string& company) {
    const auto customer = customers_.find(cliente::byCodigo, {note[nt::cliente]});
    const int count = instalmentCount(note);
    for (int slot = nt::valorN.first(); slot <= nt::valorN.last(); ++slot) {
        if (note[nt::valorN[slot]].isZero()) continue;
        // Up to slot 12 a value alone is enough for a title. Past it the count must reach the slot
        // too: a value in slot 13 is written for a count of 13 and left out for a count of 3.
        if (slot > clearedSlots && slot > count) continue;
        Row title = blankTitle(note, day, company, slot);
        const std::string tipo = note[nt::tipoN[slot]];
        title.set(receber::entr, note[nt::entr]).set(receber::obsc, note[nt::obsc]).set(receber::tipoc, note[nt::tipo]);
        if (slot <= slotsWithHistory && !isBlank(note[nt::nome])) {
            title.set(receber::historico, trim(note[nt::nome]) + " " + trim(note[nt::fone_cli]));
        }
        if (slot <= slotsWithEntryDate) title.set(receber::dtentr, day.entered);
        // A customer that is not found does not stop the title; it is written without these
        // fields.
        if (customer) {
            title.set(receber::nm_cli, (*customer)[cliente::nm_cli])
                .set(receber::fone_cli, (*customer)[cliente::fone_cli]);
            title.set(receber::end_cli, (*customer)[cliente::end_cli])
                .set(receber::bai_cli, (*customer)[cliente::bai_cli]);
            title.set(receber::cid_cli, (*customer)[cliente::cid_cli])
                .set(receber::uf_cli, (*customer)[cliente::uf_cli]);
            title.set(receber::cpf_cli, (*customer)[cliente::cpf_cli]);
        }
        // A down payment is rebuilt as paid where its paid column keeps it; else it stays open, whole.
        if (slot == 1 && tipo == "E" && title.fits(receber::pago, note[nt::valor1]))
            title.set(receber::dt_pag, note[nt::venc1]).set(receber::pago, note[nt::valor1]);
        // The flag from `tbpag` matters for slot 1 only. In later slots type "D" gets its due date
        // as payment date whatever the flag says; an unsettled slot 1 keeps the payment date
        // copied from the note.
        const bool settled = slot > 1 || moneySettlesAtDue_;
        if (tipo == "D" && settled) title.set(receber::dt_pag, note[nt::vencN[slot]]);
        add(title);
    }
}

// Writes two rows under the same number for each of the first seven slots with a value, all the
// first rows before any second one.
void ReceivableBook::writeDoubled(const Row& note, const RebuildDay& day, const std::string& company) {
    const std::string prefix = isBlank(note[nt::nf_fiscal]) ? day.prefix : note[nt::nf_fiscal];
    const auto slotTitle = [&](int slot) {
        Row title = blankTitle(note, day, company, slot);
        return std::move(title.set(receber::numero, titleNumber(note, prefix, slot)));
    };
    for (int slot = 1; slot <= doubledSlots; ++slot) {
        if (note[nt::valorN[slot]].isZero()) continue;
        Row title = slotTitle(slot);
        title.set(receber::tipoc, note[nt::tipo]);
        // Only the first row of slot 4 loses `conta`; its second row keeps the note's.
        if (slot == 4) title.clear(receber::conta);
        if (note[nt::tipoN[slot]] == "D") title.set(receber::dt_pag, note[nt::vencN[slot]]);
        add(title);
    }
    // The second row holds what the user's price multiplier adds to the instalment.
    for (int slot = 1; slot <= doubledSlots; ++slot) {
        const Decimal value = note[nt::valorN[slot]];
        if (value.isZero()) continue;
        Row title = slotTitle(slot);
        // A value of 40 with a multiplier of 0.8 gives 40 / 0.8 - 40 = 10. At a multiplier of 1
        // the row is still written, with 0.
        title.set(receber::valor, value / options_.priceMultiplier - value);
        add(title);
    }
}

Result<void> ReceivableBook::rebuild(const Row& note, std::string_view type, const RebuildDay& day) {
    if (!options_.rebuildReceivables || type == "D" || type == "O") return {};
    std::string company = day.company;
    // The caller's branch is kept only when `mterm` is off and it is a two-digit number.
    if (station_.switches().mterm || isBlank(company) || !isBranchNumber(company)) company = station_.emp();
    // Removal comes before the test for type "E", so such a note loses its old rows and gets no
    // new ones. When a row cannot be locked, nothing is written either.
    if (Result<void> removed = remove(titlesOf(note[nt::nota])); !removed) return removed;
    if (options_.doubledRows) {
        if (type != "E") writeDoubled(note, day, company);
        return {};
    }
    if (type != "E") writeSingle(note, day, company);
    return {};
}

void checkReceivables(common::Station& station, const CashOptions& options) {
    ReceivableBook book{station, options};
    tables::Table notes = station.open(nt::table);
    for (const Row& stored : notes.rows(nt::byNota)) {
        if (stored[nt::total] <= 0 || isBlank(stored[nt::cliente]) || isBlank(stored[nt::vendedor]) ||
            stored[nt::tipo] == "O") {
            continue;
        }
        // Worked on as a copy, which must be given the new fiscal number as well, since the titles
        // are numbered from it.
        Row note = stored;
        if (isBlank(note[nt::nf_fiscal])) {
            const auto numbered = [](Row& row) { row.set(nt::nf_fiscal, row[nt::nota]); };
            if (!station.succeeded(common::renumberNote(station, note, numbered))) return;
            note.set(nt::nf_fiscal, note[nt::nota]);
        }
        // A note without titles is rebuilt whatever its count says, one that counts none included.
        const std::vector<Row> titles = book.titlesOf(note[nt::nota]);
        // The sizes differ in sign, hence `cmp_equal`: a negative count equals no size. Three
        // titles for a count of 3 are left alone, one title for a count of 13 is not.
        if (!titles.empty() && std::cmp_equal(titles.size(), instalmentCount(note))) continue;
        if (!book.remove(titles)) return station.tell("Error ao tentar travar Registro");
        // No entry date is known in this run, so the new rows carry an empty one.
        const RebuildDay day{
            .issued = note[nt::data], .entered = {}, .company = note[nt::emp], .prefix = note[nt::nf_fiscal]};
        // "S" is passed whatever the note's own type, which keeps `rebuild` out of its branches
        // for "D", "O" and "E".
        if (!book.rebuild(note, "S", day)) return station.tell("Error ao tentar travar Registro");
    }
}

void copyPaymentDates(common::Station& station) {
    tables::Table notes = station.open(nt::table);
    // Measured against the issue date, not the payment date, and inclusive: on 10 March 2026
    // titles issued from 28 February on are taken.
    const Date since = station.day() - daysOfPayments;
    std::vector<Row> payments;
    for (const Row& title : station.open(receber::table).rows()) {
        if (!title[receber::dt_pag].empty() && title[receber::dt_emissao] >= since) payments.push_back(title);
    }
    // Stable, so titles of one note stay in table order, and where two name the same slot the
    // later one's date is what remains.
    std::ranges::stable_sort(payments, {}, [](const Row& title) { return title.padded(receber::pedido); });
    for (const Row& title : payments) {
        // The whole number after the separator, so that the tenth slot is not taken for the first.
        const std::string number = title[receber::numero];
        const std::size_t separator = number.find_first_of("/\\");
        if (separator == std::string::npos) continue;
        const std::string slotText = number.substr(separator + 1);
        if (!allDigits(slotText) || slotText.empty()) continue;
        const auto slot = static_cast<int>(leadingInteger(slotText));
        // The slot comes from free text and must lie within the note's columns before it is used
        // as an index.
        if (slot < nt::dtpgN.first() || slot > nt::dtpgN.last()) continue;
        const auto note = notes.find(nt::byNota, {title[receber::pedido]});
        // The number alone is not enough: the title must also belong to the note's customer.
        if (!note || (*note)[nt::cliente] != title[receber::codigo]) continue;
        // The answer is not used, so a note that cannot be written does not keep the remaining
        // dates from being copied.
        station.succeeded(notes.update(*note, [&](Row& row) { row.set(nt::dtpgN[slot], title[receber::dt_pag]); }));
    }
}

}  // namespace orvak::finance
