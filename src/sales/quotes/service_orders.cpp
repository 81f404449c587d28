/*
 * Stores service orders in `ordem` and numbers them from the counter in `contord`. Opening an
 * order locks the counter, notes both changes in a journal, commits the counter, appends the order
 * and then removes the journal, which recovery settles after a crash. Changing an order locks its
 * row against the copy read earlier and rewrites the typed fields. Both ways of writing open the
 * orders' table before they ask whether the day is in place.
 */
#include "sales/quotes/service_orders.h"

#include <algorithm>
#include <array>

#include "common/day/day_guards.h"
#include "common/stock/posting_journal.h"
#include "data/tables/contord.h"
#include "data/tables/ordem.h"
#include "platform/base/text.h"
#include "sales/sale/holding.h"

namespace orvak::quotes {
namespace {

namespace ordem = data::ordem;
using tables::Row;

constexpr std::size_t numberDigits = 7;
// The largest value of seven digits, so it moves together with `numberDigits`.
constexpr std::int64_t lastNumber = 9'999'999;
constexpr std::string_view journalName = "service-order.journal";

// Writing and recovery both take the path from here; with two different paths a cut-short order
// would not be found.
os::Path journalOf(const common::Station& station) {
    return station.folders().company / std::string{journalName};
}

std::string storedNumber(std::string_view number) {
    return padRight(trim(number), ordem::numero.width);
}

/// The fields that the screens type; `dt_alt` tells the day's closing that the order changed.
void describe(Row& row, const ServiceOrder& order, const Date& day) {
    // `codigo` and `produto` are not set here, so a change keeps the customer that the order was
    // opened for.
    row.set(ordem::tipos, order.kind).set(ordem::dt_emissao, order.issued).set(ordem::numero, order.number);
    row.set(ordem::problema, upper(order.problem)).set(ordem::dt_agen, order.scheduled);
    row.set(ordem::dt_aten, order.attended).set(ordem::tecnico, order.technician);
    row.set(ordem::hi, storedHour(order.startHour)).set(ordem::hf, storedHour(order.endHour));
    // `pago` follows the attended date: 1 once it is filled, and 0 again if a change clears it.
    row.set(ordem::pago, order.attended.empty() ? 0 : 1).set(ordem::dt_alt, day);
}

}  // namespace

// Drops the colons and checks nothing: "0830" stays as it is, and an empty hour stays empty.
std::string storedHour(std::string_view typed) {
    std::string digits;
    for (const char character : typed) {
        if (character != ':') digits += character;
    }
    return digits;
}

bool isOpen(const Row& order) {
    return order[ordem::dt_aten].empty();
}

std::vector<Row> ordersOfCustomer(const common::Station& station, std::string_view customer) {
    return station.open(ordem::table).matching(ordem::byCodigoNumero, customer).toVector();
}

// The code is cut to the width of `tecnico`, "01234" to "012", so employees who share those
// characters share one list.
std::vector<Row> ordersOfTechnician(const common::Station& station, std::string_view employee) {
    std::vector<Row> orders =
        station.open(ordem::table).matching(ordem::byTecnico, left(employee, ordem::tecnico.width)).toVector();
    std::ranges::stable_sort(orders, [](const Row& one, const Row& other) {
        // Where just one of the two is open, the attended one goes first.
        if (isOpen(one) != isOpen(other)) return isOpen(other);
        // Two open orders compare as equal here, and the stable sort leaves them as the index gave
        // them. Orders attended on 1 March, not at all and on 5 March come out as 5 March, 1
        // March, open.
        return one[ordem::dt_aten] > other[ordem::dt_aten];
    });
    return orders;
}

Result<Row> openServiceOrder(const common::Station& station, std::string_view customer, std::string_view customerName,
                             const ServiceOrder& order) {
    tables::Table orders = station.open(ordem::table);
    // Held from before the number is read until it is committed, so two stations cannot take the
    // same one.
    auto counter = sale::holding(station.open(data::contord::table).lockFirst(tables::counterWait));
    if (!counter) return counter.error();
    // Asked with the orders' table open, so a day in place now stays so until the order is written.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    const std::int64_t next = counter->get(data::contord::numcont).toInt() + 1;
    // Refused before anything is written, so the counter stays where it is.
    if (next > lastNumber) return refusal("Numeração das ordens de serviço esgotada favor contactar suporte tecnico");

    ServiceOrder numbered = order;
    numbered.number = storedNumber(zeroPadded(next, numberDigits));
    Row row = orders.blank();
    describe(row, numbered, station.day());
    row.set(ordem::codigo, customer).set(ordem::produto, customerName);
    // The counter and the order are noted first and the order is written last: a crash before that takes the
    // number back at the next start, so that no number is given twice, nor lost.
    const Row before = *counter;
    counter->set(data::contord::numcont, next);
    common::PostingJournal journal;
    journal.change(data::contord::table, before, *counter);
    // The record count is taken before the append, while the order is not yet in the table.
    journal.append(ordem::table, orders.recordCount(), row);
    journal.write(station, journalOf(station));
    counter->commit();
    const tables::RecordNumber number = orders.append(row);
    station.files().remove(journalOf(station));
    // Answers the row as the table holds it, which a later change can pass as `asRead`; the row
    // built here stands in if it cannot be read.
    return orders.read(number).value_or(row);
}

void recoverServiceOrder(common::Station& station) {
    // The two tables that an order's journal writes to; a table added to the journal above belongs
    // here too.
    constexpr std::array ownTables{&data::contord::table, &ordem::table};
    common::PostingJournal::settle(station, journalOf(station), ownTables);
}

Result<Row> changeServiceOrder(const common::Station& station, const Row& asRead, const ServiceOrder& order) {
    tables::Table orders = station.open(ordem::table);
    auto held = sale::holding(orders.lockAsRead(asRead));
    if (!held) return held.error();
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    ServiceOrder changed = order;
    // The number is written over the stored one, so the caller has to pass the order's own number
    // in `order`.
    changed.number = storedNumber(order.number);
    describe(*held, changed, station.day());
    // One row is the whole change, so no journal is kept.
    held->commit();
    return Row{*held};
}

}  // namespace orvak::quotes
