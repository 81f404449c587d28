/*
 * Builds the fixed-width lines for the fiscal printer's days (60M and 60A) and for the consumer
 * notes (61). printerDays finds the days by printer serial, and printerDayLines writes each one
 * followed by its totalisers. For the notes, consumerRuns reads the sales headers, groups
 * neighbouring notes of one day into runs, and consumerNoteLines writes a line per run. The line
 * writers are separate from the readers, so a caller can filter or build the days and runs itself.
 */
#include "fiscalfiles/sintegra/coupon_registers.h"

#include <algorithm>

#include "common/station/station.h"
#include "data/printer_serial.h"
#include "data/tables/cab60m.h"
#include "data/tables/cfopsai.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "fiscalfiles/sintegra/fixed_width.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

using enum Form;
using tables::Row;
namespace cab60m = data::cab60m;
namespace notasaid = data::notasaid;

// These names and widths are matched by position with the values array of the function that writes
// the line; a column added or moved here must be added or moved there too.
constexpr Column dayColumns[] = {
    {"dataemi", 8, digits}, {"nsfe", 20, text}, {"nose", 3, digits}, {"mdf", 2, text},    {"ncodia", 6, digits},
    {"ncofdia", 6, digits}, {"ncr", 6, digits}, {"cro", 3, digits},  {"vvb", 16, figure}, {"vtge", 16, figure},
};
constexpr Column totaliserColumns[] = {
    {"dataemi", 8, digits}, {"nsfe", 20, text}, {"aliquota", 4, text}, {"vtp", 12, figure}};
constexpr Column consumerColumns[] = {
    {"b1", 14, text},        {"b2", 14, text},         {"dtemissao", 8, digits},  {"m", 2, digits},
    {"s", 3, text},          {"sub", 2, text},         {"ndfi", 6, digits},       {"ndff", 6, digits},
    {"vltotal", 13, figure}, {"basecalc", 13, figure}, {"valoricms", 12, figure}, {"isenta", 13, figure},
    {"outras", 13, figure},  {"aliquota", 4, digits},  {"branco", 1, text},
};

/// The day's totalisers add up to its gross sales: the taxed one carries what the cancellations leave.
void addTotalisers(std::vector<std::string>& lines, const Row& day) {
    const Date date = day[cab60m::dataemi];
    const std::string serial = day[cab60m::nsfe];
    const Decimal cancelled = day[cab60m::cancela];
    // With gross sales of 1000.00 and 50.00 cancelled, this line carries 950.00 and the one below
    // 50.00. Without cancellations the whole gross goes here and no second line is written.
    lines.push_back(totaliserLine(date, serial, "1700", day[cab60m::vvb] - cancelled));
    if (cancelled <= 0) return;
    lines.push_back(totaliserLine(date, serial, "CANC", cancelled));
}

// The part of a sales header that a run needs, with the number taken from whichever field the kind
// of note uses, so that addRuns can treat both kinds alike.
struct ConsumerNote {
    Date day;
    std::int64_t number = 0;
    Decimal total;
    Decimal base;
    Decimal rate;
};

std::vector<ConsumerNote> consumerNotes(const common::Station& station, Date first, Date last, bool nfce) {
    std::vector<ConsumerNote> notes;
    for (const Row& note : station.open(notasaid::table).rows()) {
        const Date day = note[notasaid::data];
        if (day.empty() || day < first || last < day) continue;
        // An electronic note needs its own number and model 65; a paper one needs a fiscal number
        // and the type M2. A row that lacks the number is left out whatever its model.
        const bool taken = nfce ? !trim(note[notasaid::nnfce]).empty() && note[notasaid::modelo] == "65"
                                : !trim(note[notasaid::nf_fiscal]).empty() && note[notasaid::notatn] == "M2";
        if (!taken) continue;
        const std::string number = nfce ? note[notasaid::nnfce] : note[notasaid::nf_fiscal];
        notes.push_back(
            {day, leadingInteger(trim(number)), note[notasaid::total], note[notasaid::basecal], note[notasaid::icm]});
    }
    // Ordered by number and not by date, since a run states a range of numbers; equal numbers keep
    // their stored order.
    std::ranges::stable_sort(notes, {}, &ConsumerNote::number);
    return notes;
}

// A run ends where the day changes, so notes 10 and 11 on the 1st, 12 on the 2nd and 13 on the 1st
// give three runs: 10 to 11, 12 to 12 and 13 to 13.
void addRuns(std::vector<ConsumerRun>& runs, const std::vector<ConsumerNote>& notes, bool nfce, bool untaxed) {
    for (auto begin = notes.begin(); begin != notes.end();) {
        const auto end =
            std::find_if(begin, notes.end(), [&](const ConsumerNote& note) { return note.day != begin->day; });
        // The note at begin matches its own day, so the range is never empty and std::prev(end) is
        // a note of this run.
        ConsumerRun run{.day = begin->day, .nfce = nfce, .first = begin->number, .last = std::prev(end)->number};
        for (auto note = begin; note != end; ++note) {
            run.total += note->total;
            run.base += note->base;
            // ICMS is worked out note by note at the note's own rate, while the run shows only the
            // last note's rate. Bases of 100 at 17 and 100 at 12 give an ICMS of 29 on a base of
            // 200, with rate 12.
            if (!untaxed) run.icms += percentOf(note->base, note->rate);
        }
        if (!untaxed) run.rate = std::prev(end)->rate;
        runs.push_back(run);
        begin = end;
    }
}

std::string consumerNoteLine(const ConsumerRun& run) {
    // Numbers keep their last six digits, so 1234567 is written as 234567. The model and the
    // series depend on the kind of run, and the series of an electronic one is blank.
    const std::string values[] = {"",
                                  "",
                                  run.day.ymd(),
                                  run.nfce ? "65" : "02",
                                  run.nfce ? "" : "D",
                                  "",
                                  zeroPadded(run.first % 1'000'000, 6),
                                  zeroPadded(run.last % 1'000'000, 6),
                                  centsOf(run.total),
                                  centsOf(run.base),
                                  centsOf(run.icms),
                                  "",
                                  "",
                                  rateText(run.rate),
                                  ""};
    return writeRecord("61", consumerColumns, values);
}

}  // namespace

std::vector<Row> printerDays(const common::Station& station, Date first, Date last, bool storedSerial) {
    const std::string stored = station.config()[data::config::cnsfe];
    // The index is searched by the serial at its full width of 20, so the key is padded.
    // storedSerial searches by the setting as it stands; otherwise it is unscrambled and trimmed
    // first.
    const std::string serial = padRight(storedSerial ? stored : trim(data::unscramble(stored)), 20);
    const tables::Table days = station.open(cab60m::table);
    std::vector<Row> found;
    // Looks up one day at a time, the last included, so the rows come in date order with at most
    // one per day. A day without a row is passed over, and a period that ends before it starts
    // gives none.
    for (Date day = first; !(last < day); day = day + 1) {
        if (auto row = days.find(cab60m::bySerial, {serial, day})) found.push_back(*row);
    }
    return found;
}

// The order number comes from the caller; the one stored on the row is not used.
std::string printerDayLine(const Row& row, const std::string& order) {
    const std::string values[] = {row[cab60m::dataemi].ymd(), row[cab60m::nsfe],   order,
                                  row[cab60m::mdf],           row[cab60m::ncodia], row[cab60m::ncofdia],
                                  row[cab60m::ncr],           row[cab60m::cro],    centsOf(row[cab60m::vvb]),
                                  centsOf(row[cab60m::vtge])};
    return writeRecord("60M", dayColumns, values);
}

std::string totaliserLine(Date day, const std::string& serial, const std::string& rate, Decimal amount) {
    const std::string values[] = {day.ymd(), serial, rate, centsOf(amount)};
    return writeRecord("60A", totaliserColumns, values);
}

std::vector<std::string> printerDayLines(const common::Station& station, const std::vector<Row>& days) {
    const Row settings = station.config();
    std::vector<std::string> lines;
    for (const Row& row : days) {
        // The 60M line goes first and its 60A lines follow directly, so each day stays together.
        // The order number is the configured one for all days.
        lines.push_back(printerDayLine(row, settings[data::config::cnose]));
        addTotalisers(lines, row);
    }
    return lines;
}

std::vector<ConsumerRun> consumerRuns(const common::Station& station, Date first, Date last) {
    // A CFOP "0000" in the firm's table says that its consumer notes carry no ICMS.
    const bool untaxed = station.open(data::cfopsai::table).contains(data::cfopsai::byCfop, {"0000"});
    std::vector<ConsumerRun> runs;
    // Paper notes come before electronic ones, and the two never share a run, so a caller can drop
    // either kind by the run's nfce flag. When untaxed, the runs keep their total and base but
    // have no ICMS or rate.
    addRuns(runs, consumerNotes(station, first, last, false), false, untaxed);
    addRuns(runs, consumerNotes(station, first, last, true), true, untaxed);
    return runs;
}

std::vector<std::string> consumerNoteLines(const std::vector<ConsumerRun>& runs) {
    std::vector<std::string> lines;
    lines.reserve(runs.size());
    for (const ConsumerRun& run : runs) lines.push_back(consumerNoteLine(run));
    return lines;
}

}  // namespace orvak::fiscalfiles
