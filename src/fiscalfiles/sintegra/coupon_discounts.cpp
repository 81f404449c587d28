/*
 * Brings stored discounts and printer order numbers into line before they are reported, writing to
 * the sales and printer-day tables. spreadCouponDiscounts recomputes the item discounts of coupon
 * notes from the header, while settleNoteDiscounts only moves the first item of a note whose items
 * do not add up. stampPrinterOrderNumber stands apart and works on the printer's days. Rows that
 * already hold the right value are not written, so a repeated run over settled rows changes
 * nothing.
 */
#include "fiscalfiles/sintegra/coupon_discounts.h"

#include <algorithm>

#include "common/station/station.h"
#include "data/printer_serial.h"
#include "data/tables/cab60m.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

using tables::Row;
namespace notasaid = data::notasaid;
namespace saida = data::saida;

// Both ends belong to the period, and a note without a date is outside it.
bool inPeriod(Date day, Date first, Date last) {
    return !day.empty() && first <= day && day <= last;
}

/// Writes the discount of each line that changes, under the line's lock.
void storeDiscounts(tables::Table& items, const std::vector<Row>& lines, const std::vector<Decimal>& discounts) {
    // The two vectors run in parallel: discounts[place] belongs to lines[place].
    for (std::size_t place = 0; place < lines.size(); ++place) {
        if (lines[place][saida::desconto] == discounts[place]) continue;
        const Decimal discount = discounts[place];
        items.update(lines[place], [&](Row& line) { line.set(saida::desconto, discount); }).orThrow();
    }
}

/// One note: the discount D over the gross G, each line with a total taking D / G of it; false when a line's share
/// would be negative (that line keeps its discount).
bool spreadNote(tables::Table& items, const Row& note) {
    std::vector<Row> lines = items.matching(saida::byNota, {note[notasaid::nota]}).toVector();
    // A note without items has nothing to correct and does not count as an error.
    if (lines.empty()) return true;
    const Decimal discount = note[notasaid::desconto];
    std::vector<Decimal> discounts(lines.size());
    bool sound = true;
    for (std::size_t place = 0; place < lines.size(); ++place) {
        // Starting from the stored discount lets a line that is skipped below still count in the
        // sum that the last line is balanced against.
        discounts[place] = lines[place][saida::desconto];
        // A header without discount clears whatever its items carry, such as a stray 1.50.
        if (discount == 0) {
            discounts[place] = {};
            continue;
        }
        const Decimal total = lines[place][saida::total1];
        if (total <= 0) continue;
        // A discount of 10 over a gross of 30 gives a line of 10 the share 10 * 10 / 30 = 3.33.
        const Decimal share = (discount * total / note[notasaid::tot_dolar]).rounded(2);
        if (share < 0) {
            sound = false;
            continue;
        }
        discounts[place] = share;
    }
    Decimal spread;
    for (const Decimal& each : discounts) spread += each;
    // Three shares of 3.33 make 9.99, so the last line takes the missing 0.01 and becomes 3.34.
    if (spread != discount) discounts.back() += discount - spread;
    storeDiscounts(items, lines, discounts);
    return sound;
}

// Numbers are compared as text, and notes with the same number keep their stored order. The
// starting point of the spreading depends on this order.
std::vector<Row> notesByNumber(const common::Station& station) {
    std::vector<Row> notes = station.open(notasaid::table).rows().toVector();
    std::ranges::stable_sort(notes, {}, [](const Row& note) { return std::string(note[notasaid::nota]); });
    return notes;
}

}  // namespace

std::vector<std::string> spreadCouponDiscounts(const common::Station& station, Date first, Date last) {
    const std::vector<Row> notes = notesByNumber(station);
    // Looks for a note dated exactly on the first day, not on or after it. If there is none, start
    // is the end and no note is spread; a note whose number sorts before the one found is left out
    // even when its date is in the period.
    const auto start = std::ranges::find_if(notes, [&](const Row& note) { return note[notasaid::data] == first; });
    tables::Table items = station.open(saida::table);
    std::vector<std::string> errors;
    for (auto note = start; note != notes.end(); ++note) {
        // Number order need not be date order, so a note outside the period is skipped and the
        // walk goes on.
        if (!inPeriod((*note)[notasaid::data], first, last)) continue;
        if (trim((*note)[notasaid::cupomf]).empty() || (*note)[notasaid::total] == 0) continue;
        // Without a gross amount there is nothing to share the discount by.
        if ((*note)[notasaid::desconto] > 0 && (*note)[notasaid::tot_dolar] == 0) continue;
        if (!spreadNote(items, *note)) errors.push_back("Erro na nota ->" + std::string((*note)[notasaid::nota]));
    }
    return errors;
}

void settleNoteDiscounts(const common::Station& station, Date first, Date last) {
    tables::Table items = station.open(saida::table);
    for (const Row& note : station.open(notasaid::table).rows()) {
        const Decimal discount = note[notasaid::desconto];
        // Unlike the spreading, a note without discount is left alone here, and its items keep
        // what they carry.
        if (discount == 0 || !inPeriod(note[notasaid::data], first, last)) continue;
        const std::vector<Row> lines = items.matching(saida::byNota, {note[notasaid::nota]}).toVector();
        if (lines.empty()) continue;
        Decimal sum;
        for (const Row& line : lines) sum += line[saida::desconto];
        if (sum == discount) continue;
        // With a header discount of 5 and items of 1 and 1, the first becomes 1 + 5 - 2 = 4 and
        // the items add up to 5.
        const Decimal settled = lines.front()[saida::desconto] + discount - sum;
        items.update(lines.front(), [&](Row& line) { line.set(saida::desconto, settled); }).orThrow();
    }
}

namespace {

/// A setting that only some installations' settings file carries: blank, a DARUMA printer's days are stamped in
/// date order.
constexpr tables::Field<std::string> checkedStamp{"checasint", tables::FieldType::text, 1, 0};

// The field must be present before it is read, since a settings file without it is not the same as
// one where it is blank.
bool stampsInDateOrder(const Row& settings) {
    return settings.has(checkedStamp) && trim(settings[checkedStamp]).empty() &&
           trim(settings[data::config::marcaecf]) == "DARUMA";
}

}  // namespace

void stampPrinterOrderNumber(const common::Station& station, Date first, bool darumaByDate) {
    namespace cab60m = data::cab60m;
    const Row settings = station.config();
    // The settings keep the serial scrambled and the printer's days keep it plain, so it is
    // unscrambled before the comparison.
    const std::string serial = trim(data::unscramble(settings[data::config::cnsfe]));
    const std::string order = settings[data::config::cnose];
    tables::Table days = station.open(cab60m::table);
    std::vector<Row> walked = days.rows().toVector();
    if (darumaByDate && stampsInDateOrder(settings)) {
        std::ranges::stable_sort(walked, {}, [](const Row& day) { return Date(day[cab60m::dataemi]); });
    }
    bool reached = false;
    for (const Row& day : walked) {
        // Once a row dated on the first day is met, the rows after it in the walk are considered
        // whatever their date; there is no upper end. The row that opens the range may belong to
        // another printer.
        reached = reached || day[cab60m::dataemi] == first;
        if (!reached || day[cab60m::nose] == order) continue;
        // Another printer's days keep the number they carry: its coupons are found under it.
        if (trim(day[cab60m::nsfe]) != serial && !isBlank(day[cab60m::nose])) continue;
        days.update(day, [&](Row& row) { row.set(cab60m::nose, order); }).orThrow();
    }
}

}  // namespace orvak::fiscalfiles
