/*
 * Splits a stored order by giving its marked lines a new number. `load` locks the header and reads
 * the lines, the caller sets marks through `lines()`, and `split` locks the marked rows, reserves
 * a number and renumbers them. Reserving writes a journal before the new header is appended, and
 * the journal is removed only after the last line is stored, so an interruption in between can be
 * undone. The order's header stays locked for as long as the object holds it.
 */
#include "sales/quotes/order_split.h"

#include "common/day/day_guards.h"
#include "common/stock/posting_journal.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/gitem.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "sales/sale/holding.h"
#include "sales/sale/instalments.h"
#include "sales/sale/sale.h"

namespace orvak::quotes {
namespace {

namespace nt = data::notasaid;
namespace saida = data::saida;
using tables::LockedRow;
using tables::Row;

constexpr std::size_t stemLength = 6;
constexpr int lastDigit = 9;

std::vector<SplitLine> linesOf(const common::Station& station, std::string_view number, std::string_view customer) {
    std::vector<SplitLine> lines;
    for (const Row& line : station.open(saida::table).matching(saida::byNotaCliente, {number, customer})) {
        // A comparison by order, not equality: "C" and "D" lines are both kept, while a line with
        // a blank type is left out.
        if (line[saida::tipo_c_d] >= "C") lines.push_back({line, {}});
    }
    // The sort is stable, so lines with the same item number keep the order in which they were
    // read.
    std::ranges::stable_sort(lines, {}, [](const SplitLine& line) { return line.line[saida::item]; });
    return lines;
}

// Puts the highest item number of the order into the station's counter: items 1, 2 and 3 store 3.
// It runs on each successful load, so merely opening an order changes the counter.
void storeLastItem(const common::Station& station, const std::vector<SplitLine>& lines) {
    Decimal last;
    for (const SplitLine& line : lines) last = std::max(last, line.line[saida::item]);
    station.change(data::gitem::table, [&](Row& counter) { counter.set(data::gitem::ggitem, last); });
}

std::string customerName(const Row& customer, const Row& source) {
    // Record number 0 is the blank row that stands in for a customer who was not found; the name
    // then comes from the order's header.
    return customer.number() != 0 ? customer[data::cliente::nm_cli] : source[nt::nome];
}

}  // namespace

bool SplitLine::isMarked() const {
    return !isBlank(mark);
}

Decimal SplitLine::value() const {
    const Decimal value = line[saida::quantidade] * line[saida::unitario];
    return sale::isReturn(line) ? -value : value;
}

// Adds the stored `total1` without a sign, unlike `value()`. Lines of 20 and 89.90 and a return of
// 10 give 119.90 here, where `value()` would give 99.90.
SplitSums sumOf(const std::vector<SplitLine>& lines, bool markedOnly) {
    SplitSums sums;
    for (const SplitLine& line : lines) {
        if (markedOnly && !line.isMarked()) continue;
        sums.quantity += line.line[saida::quantidade];
        sums.value += line.line[saida::total1];
    }
    return sums;
}

// Keeps only the station's address, so the station must outlive the order.
OrderSplit::OrderSplit(const common::Station& station, LockedRow header)
    : station_{&station}, header_{std::move(header)} {}

Result<OrderSplit> OrderSplit::load(const common::Station& station, std::string_view number) {
    // The header is locked before the lines are read, so a second load of the same order is turned
    // away before it gets to them.
    auto header = sale::holding(station.open(nt::table).lock(nt::byNota, number), "Nota em uso em Outro Terminal");
    if (!header) return header.error();
    OrderSplit order{station, std::move(*header)};
    // The customer of the first stored line wins over the header's, because the lines are looked
    // up by number and customer together. The header's serves only when the number has no lines.
    const auto first = station.open(saida::table).find(saida::byNotaCliente, number);
    order.customer_ = first ? first->get(saida::cliente) : order.header()[nt::cliente];
    order.lines_ = linesOf(station, number, order.customer_);
    storeLastItem(station, order.lines_);
    return order;
}

bool OrderSplit::isInvoiced() const {
    return !isBlank(header()[nt::nf_fiscal]);
}

bool OrderSplit::isPending() const {
    return header()[nt::tipo1] == sale::pendingType;
}

Result<std::string> OrderSplit::split() {
    const Row& source = header();
    // The new digit needs the seventh place: "123456" can be split, while "0100007" is refused.
    if (trim(source[nt::nota]).size() > stemLength) return refusal("Nota Invalida");
    if (std::ranges::none_of(lines_, &SplitLine::isMarked)) {
        return refusal("Nao Existe registro marcado para transferencia");
    }
    auto moving = holdMarkedLines();
    if (!moving) return moving.error();
    // Marks were set, but their rows are no longer stored under that key and item. The error
    // carries no text, and the screen passes over it in silence.
    if (moving->empty()) return Error{ErrorNumber::cancelled, {}};
    // The lines held hold off a store's closing, whose put-back would undo the split.
    if (auto inPlace = common::requireDayInPlace(*station_); !inPlace) return inPlace.error();

    Decimal value;
    // The value is taken from the rows just locked, not from the copies that the caller marked.
    for (const LockedRow& line : *moving) value += SplitLine{line, {}}.value();
    // The seller of the last marked line signs the new order. `moving` has at least one row here,
    // which `back()` needs.
    const std::string seller = moving->back()[saida::vendedor];
    auto number = reserveNumber(value, seller, *moving);
    if (!number) return number;

    // The order keeps its header as it stands, totals and instalments with its titles, until it is paid again.
    for (LockedRow& line : *moving) {
        // The new header and the journal are already on disk, so a stop between two of these
        // commits can still be taken back.
        line.set(saida::nota, *number);
        line.commit();
    }
    // Has to follow the last commit: without the journal a half-moved order could not be put
    // right.
    station_->files().remove(sale::lineJournalOf(*station_));
    return number;
}

Result<std::vector<LockedRow>> OrderSplit::holdMarkedLines() const {
    tables::Table stored = station_->open(saida::table);
    std::vector<Row> found;
    for (const SplitLine& marked : lines_) {
        if (!marked.isMarked()) continue;
        const Row& line = marked.line;
        const tables::KeyValues key{line[saida::nota], customer_, line[saida::tipo_c_d], line[saida::codigo]};
        for (const Row& row : stored.matching(saida::byNotaCliente, key)) {
            // The key ends at the product code, so two lines of one product both match it; the
            // item number picks the marked one.
            if (row[saida::item] == line[saida::item]) found.push_back(row);
        }
    }
    std::vector<LockedRow> held;
    for (const Row& row : found) {
        auto locked = sale::holding(stored.lock(row));
        // One line in use elsewhere fails the whole split, before anything is written.
        if (!locked) return locked.error();
        held.push_back(std::move(*locked));
    }
    return held;
}

/// Appends the new header under the first free number, and looks again that no other terminal took it meanwhile.
/// The header and the moves of the lines are noted first in the journal of the station's sale lines, whose last
/// move makes the split whole: a crash before that takes the new order back at the next start, so that it never
/// stands without its lines.
Result<std::string> OrderSplit::reserveNumber(Decimal value, const std::string& seller,
                                              const std::vector<LockedRow>& moving) const {
    tables::Table headers = station_->open(nt::table);
    const os::Path journalFile = sale::lineJournalOf(*station_);
    // Padding first keeps the digit in the seventh place for short numbers too: "123" gives "123
    // 1".
    const std::string stem = left(padRight(header()[nt::nota], nt::nota.width), stemLength);
    for (int digit = 1; digit <= lastDigit; ++digit) {
        const std::string number = stem + std::to_string(digit);
        // Numbers in use are passed over: with the digits 1 and 2 taken, the split gets 3.
        if (headers.contains(nt::byNota, number)) continue;
        const Row reservation = newHeader(number, value, seller);
        common::PostingJournal journal;
        // The header is noted at the current record count, before the append that stores it.
        journal.append(nt::table, headers.recordCount(), reservation);
        for (const LockedRow& line : moving) {
            Row moved = line;
            journal.change(saida::table, line, moved.set(saida::nota, number));
        }
        journal.write(*station_, journalFile);
        const tables::RecordNumber reserved = headers.append(reservation);
        // A count of 1 means that the number is this split's alone. With more, another terminal
        // appended the same number after the check above, so the header and its journal are
        // withdrawn and the next digit is tried.
        if (headers.matching(nt::byNota, number).count() == 1) return number;
        if (auto mine = headers.lock(reserved)) mine->remove();
        station_->files().remove(journalFile);
    }
    return refusal("Pedido ja desmembrado nove vezes, nao existe numero livre");
}

Row OrderSplit::newHeader(const std::string& number, Decimal value, const std::string& seller) const {
    const Row& source = header();
    const common::Station& station = *station_;
    const Row customer = station.open(data::cliente::table).find(data::cliente::byCodigo, customer_).value_or(Row{});
    // Taken from the first line of the whole order, marked or not; when it is blank, the old
    // header's mode is kept.
    const std::string firstMode = lines_.empty() ? "" : lines_.front().line[saida::xmod];
    Row row{nt::table};
    row.set(nt::nota, number).set(nt::nose, station.config()[data::config::nose]);
    row.set(nt::operador, station.user().code).set(nt::hora, station.clock().now().timeText());
    for (const auto& date : {nt::data, nt::datal, nt::dt_alt, nt::datam}) row.set(date, station.day());
    row.set(nt::cliente, customer_).set(nt::nome, customerName(customer, source));
    row.set(nt::fone_cli, customer[data::cliente::fone_cli]);
    for (const auto& kept : {nt::cpf_cli, nt::obsc, nt::romaneio, nt::modpag}) row.set(kept, source[kept]);
    row.set(nt::baixaf, "S").set(nt::vendedor, seller).set(nt::emp, station.emp());
    row.set(nt::terminal, station.terminal());
    // All twelve slots repeat the old order's first type; its other slots are not carried over.
    for (int slot = 1; slot <= 12; ++slot) row.set(nt::tipoN[slot], source[nt::tipo1]);
    row.set(nt::mod, isBlank(firstMode) ? source[nt::mod] : firstMode);
    row.set(nt::tot_dolar, value).set(nt::total, value);
    return row;
}

Result<void> OrderSplit::markPending() {
    // The header held holds off a store's closing, whose put-back would undo the mark.
    if (auto inPlace = common::requireDayInPlace(*station_); !inPlace) return inPlace;
    // `isPending` reads the first payment type, not this field, so its answer is the same after
    // the mark.
    header_->set(nt::pendencia, "P");
    header_->commit();
    return {};
}

}  // namespace orvak::quotes
