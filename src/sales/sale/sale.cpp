/*
 * Keeps one sale in step with its stored rows. A sale starts under a placeholder, under a given
 * number, or by recall, which locks its header and keeps it held. Construction first settles an
 * interrupted job, then loads the lines into a sorted copy with a running tally; the methods that
 * write lines reload both afterwards. Repricing locks its rows, notes them in a journal, writes
 * that, commits the rows and removes the journal, in that order. Changes to the header go to the
 * held row if there is one, or else to a row locked for that change.
 */
#include "sales/sale/sale.h"

#include <array>

#include "common/access/permissions.h"
#include "common/day/day_guards.h"
#include "common/numbering/complementary_note.h"
#include "common/numbering/sale_numbers.h"
#include "common/settings/switches.h"
#include "common/stock/posting_journal.h"
#include "common/taxes/stated_ipi.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/gitem.h"
#include "data/tables/lote.h"
#include "data/tables/matprim.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/saidam.h"
#include "data/tables/sdexclui.h"
#include "platform/base/text.h"
#include "sales/sale/customers.h"
#include "sales/sale/header_totals.h"
#include "sales/sale/holding.h"
#include "sales/sale/instalments.h"

namespace orvak::sale {
namespace {

namespace nt = data::notasaid;
namespace saida = data::saida;
using common::Station;
using tables::Row;

// The ending that tells a placeholder from a real number: placeholderOf adds it and isPlaceholder
// looks for it, so both must use this constant.
constexpr std::string_view placeholderDigits = "99999";
constexpr std::string_view lineJournalName = "sale-line.journal";

}  // namespace

// Workstation "01" gives "0199999". Padding the name to two characters keeps the digits at the
// same place for a shorter name.
std::string placeholderOf(const Station& station) {
    const std::string workstation = station.config()[data::config::computador];
    if (isBlank(workstation)) return common::placeholderSaleNumber(station);
    return padRight(workstation, 2) + std::string{placeholderDigits};
}

// The change runs on a scratch row with the full table's layout, so it can use that table's fields
// whichever counter's table the row comes from. Nothing is stored here: a locked row still has to
// be committed by the caller.
void changeAs(const tables::TableDef& full, Row& row, const std::function<void(Row&)>& change) {
    Row scratch{full};
    scratch.copyFrom(row);
    change(scratch);
    row.copyFrom(scratch);
}

// Anything but "C" or "*" counts as a return, a blank included.
bool isReturn(const Row& line) {
    return !isOneOf(line[saida::tipo_c_d], {"C", "*"});
}

// One file in the company's folder serves line removal, cancellation and repricing alike.
os::Path lineJournalOf(const Station& station) {
    return station.folders().company / std::string{lineJournalName};
}

bool Sale::movesGoods() const {
    // A recalled sale is what its header states, where that says; a new one what its counter issues.
    const std::string stated = isRecalled() ? common::noteModel(recalled_) : std::string{};
    // This is a view into the string above, which must stay alive as long as the model is used.
    const std::string_view model = stated.empty() ? policy_->model : std::string_view{stated};
    // Before the sale has a number, the terminal stands in for it in the test.
    return !common::isComplementaryNote(hasNumber() ? number_ : station_->terminal(), model);
}

bool isPlaceholder(std::string_view number) {
    return number.ends_with(placeholderDigits);
}

Sale::Sale(Station& station, const Policy& policy, std::string number)
    : station_{&station},
      policy_{&policy},
      settings_{station.config()},
      lineTable_{station.open(*policy.lines)},
      number_{std::move(number)} {
    terms.date = station.day();
    // Must come before reload, or the lines and the tally would be read from a job that was only
    // half written.
    settleInterruptedLine(station);
    reload();
}

std::span<const tables::TableDef* const> lineTables() {
    // A line moves its product, its lot and the raw materials of a return, and is written to a counter's lines. Its
    // removal, or the sale's cancellation, also writes the issues, the titles, the log, the archive and the header.
    // An instalment writes the lines' marks, the header and the titles; a discount the lines, the header and the
    // customer's credit.
    static constexpr std::array tables{&data::estoque::table,  &data::lote::table,     &data::matprim::table,
                                       &saida::table,          &data::proposta::table, &data::saidam::table,
                                       &data::mensagem::table, &data::sdexclui::table, &data::ntexclui::table,
                                       &data::receber::table,  &data::notasaid::table, &data::pnotasai::table,
                                       &data::cliente::table};
    // The array is static, so the span stays valid after the return.
    return tables;
}

void settleInterruptedLine(Station& station) {
    common::PostingJournal::settle(station, lineJournalOf(station), lineTables());
}

// Lines still stored under this placeholder are picked up again: the delegated constructor loads
// them, and the terms are then taken from them.
Sale::Sale(Station& station, const Policy& policy) : Sale{station, policy, placeholderOf(station)} {
    undoInterruptedClose();
    takeTermsFromLines();
    storeLastItem(lastItem_);
}

// Loads the lines, but takes no terms from them or from a header, holds no header and leaves the
// item counter alone.
Sale Sale::numbered(Station& station, const Policy& policy, std::string_view number) {
    return {station, policy, std::string{number}};
}

// The header is locked before the lines are read, and the lock passes to the sale. If the total is
// refused, the lock goes no further than this call.
Result<Sale> Sale::recall(Station& station, const Policy& policy, std::string_view number) {
    auto header = holding(station.open(*policy.headers).lock(nt::byNota, number), "Nota em uso em Outro Terminal");
    if (!header) return header.error();

    Sale sale{station, policy, std::string{number}};
    // Lines that came to more than the header keeps, as from an older import: refused before the sale is held.
    if (auto total = checkTotal(*header, sale.tally_.subtotal, "Nota " + std::string{number}); !total)
        return total.error();
    // The copy has to come before the move on the next line, which empties the local header. It
    // keeps the header as it was at recall, while the held row may change.
    sale.recalled_ = *header;
    sale.heldHeader_ = std::move(*header);
    sale.takeTermsFromHeader();
    // Runs second, so the seller, customer and price mode of the first line win over those of the
    // header.
    sale.takeTermsFromLines();
    sale.storeLastItem(sale.lastItem_);
    return sale;
}

void Sale::takeTermsFromHeader() {
    terms.seller = recalled_[nt::vendedor];
    terms.customer = recalled_[nt::cliente];
    terms.name = recalled_[nt::nome];
    terms.cpf = recalled_[nt::cpf_cli];
    terms.address = recalled_[nt::obsc];
    terms.credit = recalled_[nt::descprom];
    terms.romaneio = recalled_[nt::romaneio];
    // A blank mode leaves the one already in the terms.
    if (!isBlank(recalled_[nt::mod])) terms.priceMode = recalled_[nt::mod];
    terms.modality = recalled_[nt::modpag];
    terms.returnNote = !isBlank(recalled_[nt::tiponota]);
    terms.movesFiscalStock = !isBlank(recalled_[nt::nf_fiscal]);
}

void Sale::takeTermsFromLines() {
    if (lines_.empty()) return;
    // The line with the lowest item number speaks for the whole sale.
    const Row& first = lines_.front();
    terms.seller = first[saida::vendedor];
    terms.customer = first[saida::cliente];
    if (!isBlank(first[saida::xmod])) terms.priceMode = first[saida::xmod];
    if (isReturn(first) && !isBlank(first[saida::tiponota])) terms.returnNote = true;
    // A recalled sale has these terms from its header already. What follows is for a new sale,
    // which has only its lines to go by.
    if (isRecalled()) return;

    terms.modality = terms.priceMode;
    terms.romaneio = first[saida::romaneio];
    terms.movesFiscalStock = first[saida::quant_f] != 0;
}

bool Sale::hasNumber() const {
    return !isPlaceholder(number_);
}

bool Sale::isPending() const {
    return recalled_[nt::tipo1] == pendingType;
}

bool Sale::isFrozen() const {
    return isRecalled() && !station_->permissions().mayChangeClosedSale();
}

bool Sale::isWalkIn() const {
    return terms.customer == walkInCustomer;
}

// A counter without return lines is never returning, whatever the terms say. Elsewhere any one of
// the three conditions is enough.
bool Sale::isReturning() const {
    return policy_->hasReturnLines && (terms.returning || terms.returnNote || isPending());
}

tables::Table Sale::headerTable() const {
    return station_->open(*policy_->headers);
}

// Prefers the held row, which may carry newer values, then the stored one. Without either it gives
// an empty row, so callers read blank fields and need no test for a missing header.
Row Sale::header() const {
    if (heldHeader_) return *heldHeader_;
    return headerTable().find(nt::byNota, number_).value_or(Row{*policy_->headers});
}

// A held header is committed and stays held; any other is locked for this change alone. A sale
// without a stored header gets an error, not a new header.
Result<void> Sale::changeHeader(const std::function<void(Row&)>& change) {
    if (auto inPlace = common::requireDayInPlace(*station_); !inPlace) return inPlace;
    if (heldHeader_) {
        changeAs(nt::table, *heldHeader_, change);
        heldHeader_->commit();
        return {};
    }
    auto header = holding(headerTable().lock(nt::byNota, number_));
    if (!header) return header.error();
    changeAs(nt::table, *header, change);
    header->commit();
    return {};
}

// Null is a success here and means that there is no header to write. The pointer refers to the
// sale's own held header or into own, so own must outlive its use.
Result<tables::LockedRow*> Sale::headerForLine(std::optional<tables::LockedRow>& own) {
    if (!isRecalled()) return nullptr;
    if (heldHeader_) return &*heldHeader_;
    auto header = holding(headerTable().lock(nt::byNota, number_));
    if (!header) return header.error();
    return &own.emplace(std::move(*header));
}

// Changes the header in memory as well as noting it. The caller must commit it, and only after the
// journal is written.
void Sale::noteHeaderChange(common::PostingJournal& journal, tables::LockedRow* header,
                            const std::function<void(Row&)>& change) const {
    if (header == nullptr) return;
    const Row before = *header;
    changeAs(nt::table, *header, change);
    journal.change(*policy_->headers, before, *header);
}

Result<void> Sale::removeHeader() {
    if (auto inPlace = common::requireDayInPlace(*station_); !inPlace) return inPlace;
    if (!heldHeader_) {
        auto header = holding(headerTable().lock(nt::byNota, number_));
        // A header that is already missing counts as removed; other failures are passed on.
        if (!header) return tables::isMissing(header.error()) ? Result<void>{} : Result<void>{header.error()};
        heldHeader_ = std::move(*header);
    }
    heldHeader_->remove();
    heldHeader_.reset();
    return {};
}

tables::Rows Sale::storedLines() const {
    return lineTable_.matching(saida::byNotaCliente, number_);
}

void Sale::reload() {
    lines_ = storedLines().toVector();
    // Lines with the same item number keep their stored order.
    std::ranges::stable_sort(lines_, {}, [](const Row& line) { return line[saida::item]; });
    // The tally starts from zero, but the last item does not: removing the highest line leaves its
    // number as the last one used.
    tally_ = {};
    for (const Row& line : lines_) count(line);
}

// A return of 50 counts as -50, but as 50 when its tiponota is filled. With long prices the value
// is worked out anew to four decimals: 3 at 1.2345 gives 3.7035, where total1 holds whatever was
// stored.
Decimal Sale::signedValueOf(const Row& line) const {
    const bool longPrices = policy_->sumsLongPrices && station_->switches().precocommaisdetrescasasdecimal &&
                            (isReturn(line) || isBlank(settings_[data::config::mimpres]));
    const Decimal value =
        longPrices ? (line[saida::quantidade] * line[saida::unitario]).rounded(4) : line[saida::total1];
    return isReturn(line) && isBlank(line[saida::tiponota]) ? -value : value;
}

void Sale::count(const Row& line) {
    tally_.subtotal += signedValueOf(line);
    (isReturn(line) ? tally_.returned : tally_.sold) += line[saida::quantidade];
    tally_.ipi += common::statedIpiOf(line);
    lastItem_ = std::max(lastItem_, line[saida::item].toInt());
}

// Writes only when the number differs. A counter that cannot be locked is left as it is, and the
// sale goes on.
void Sale::storeLastItem(int item) {
    auto counter = station_->open(data::gitem::table).lockFirst();
    if (!counter || counter->get(data::gitem::ggitem) == item) return;
    counter->set(data::gitem::ggitem, item);
    counter->commit();
}

// The tally may depend on whatever was changed, hence the reload. A failure returns before it and
// leaves the loaded lines as they were.
Result<void> Sale::changeLines(const std::function<void(Row&)>& change) {
    if (auto inPlace = common::requireDayInPlace(*station_); !inPlace) return inPlace;
    const auto byName = [&](Row& line) { changeAs(saida::table, line, change); };
    if (auto changed = holding(lineTable_.updateAll(storedLines(), byName)); !changed) return changed;
    reload();
    return {};
}

Result<void> Sale::reprice(Decimal factor) {
    // Each new price and the new total are checked before a row is locked, so a factor that is too
    // large is refused without touching the sale.
    const bool fits = std::ranges::all_of(
        lines_, [&](const Row& line) { return line.fits(saida::unitario, line[saida::unitario] * factor); });
    if (!fits) return refusal("Valor Invalido");
    if (auto total = checkTotal(Row{*policy_->headers}, tally_.subtotal * factor, "Valor Invalido"); !total)
        return total;

    if (auto inPlace = common::requireDayInPlace(*station_); !inPlace) return inPlace;
    auto lines = holding(lineTable_.lockAll(storedLines()));
    if (!lines) return lines.error();
    std::optional<tables::LockedRow> ownHeader;
    const auto header = headerForLine(ownHeader);
    if (!header) return header.error();

    // The lines and the header are noted first and written together: a crash among them takes them all back at the
    // next start, so that a second try never prices a line twice, nor leaves the total apart from its lines.
    common::PostingJournal journal;
    Decimal subtotal = 0;
    for (tables::LockedRow& line : *lines) {
        const Row before = line;
        changeAs(saida::table, line, [&](Row& stored) {
            stored.set(saida::unitario, stored[saida::unitario] * factor);
            // Reads the price back from the row, so it must follow the line above: 3 at 10 with a
            // factor of 0.9 becomes 3 at 9, or 27.
            stored.set(saida::total1, stored[saida::quantidade] * stored[saida::unitario]);
        });
        journal.change(*policy_->lines, before, line);
        // Summed from the repriced lines and not taken as the old subtotal times the factor, so
        // that the header agrees with its lines after rounding.
        subtotal += signedValueOf(line);
    }
    noteHeaderChange(journal, *header, [&](Row& stored) {
        clearSlotsAfter(stored, 0);
        stored.set(nt::total, subtotal);
    });
    journal.write(*station_, lineJournalOf(*station_));
    for (tables::LockedRow& line : *lines) line.commit();
    if (*header) (*header)->commit();
    station_->files().remove(lineJournalOf(*station_));
    reload();
    return {};
}

// The lines are stored first, and the terms and header follow only if that succeeds. The two
// writes are separate and share no journal.
Result<void> Sale::redate(Date date) {
    if (auto changed = changeLines([&](Row& line) { line.set(saida::datal, date); }); !changed) return changed;
    terms.date = date;
    return changeHeader([&](Row& header) {
        // The same date keeps the due dates; a new one clears them all, as they were set for the
        // old date.
        if (header[nt::data] == date) return;
        header.set(nt::data, date);
        for (const auto& due : nt::vencN) header.clear(due);
    });
}

}  // namespace orvak::sale
