/*
 * Exports the titles of one ledger settled in a period as quoted, comma-separated lines of fixed
 * width. The two screen openers share one form, which passes its dates and type to
 * `exportSettledTitles`. That function gathers and sorts the lines in memory, formats each one,
 * and replaces the file in a single write at the end. The title tables are read, not changed.
 */
#include "finance/accounts/settled_export.h"

#include <algorithm>

#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "data/tables/receber.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::finance {
namespace {

using common::Station;
using forms::Key;
using forms::Verdict;
using tables::Row;
namespace receber = data::receber;

/// Every line is padded to this width before its CR LF.
constexpr std::size_t lineWidth = 126;
/// The names that order the lines of one day are compared on this many characters.
constexpr std::size_t nameWidth = 30;
/// The accounting's constant codes, in the order in which the line holds them around the date and the amount.
constexpr std::string_view history = "28";
constexpr std::string_view account = "2359";
constexpr std::string_view costCentre = "20";
// Kept as text because the leading zeros belong to the field.
constexpr std::string_view debit = "00010";
constexpr std::string_view credit = "00015";

// What the export needs of a title: the three parts of its sort key and the amount. The name
// serves the order and is not written to the file.
struct ExportLine {
    Date paidOn;
    std::string name;
    std::string number;  ///< as stored, at its full width
    Decimal paid;
};

std::string quoted(std::string_view text) {
    return "\"" + std::string{text} + "\"";
}

/// The name that orders a title within its day: the customer's for receivables, the supplier's for payables.
std::string partyName(const Station& station, Ledger ledger, const std::string& code) {
    if (ledger == Ledger::receivables) {
        const auto customer = station.open(data::cliente::table).find(data::cliente::byCodigo, {code});
        // A code without a customer gives an empty name instead of stopping the export. Padded to
        // blanks in the sort key, it comes ahead of the named parties of its day.
        return customer ? left((*customer)[data::cliente::nm_cli], nameWidth) : std::string{};
    }
    const auto supplier = station.open(data::forneced::table).find(data::forneced::byCodigo, {code});
    return supplier ? left((*supplier)[data::forneced::nm_for], nameWidth) : std::string{};
}

std::vector<ExportLine> settledLines(const Station& station, Ledger ledger, Date from, Date to,
                                     const std::string& type) {
    // Rows of either table are read through the `receber` fields below, so both tables have to
    // agree on the fields used here.
    const tables::Table titles = station.open(ledger == Ledger::receivables ? receber::table : data::apagar::table);
    // A blank type trims to nothing, which switches off the type test in the loop.
    const std::string letter = trim(type);
    std::vector<ExportLine> lines;
    for (const Row& title : titles.rows()) {
        const Date paidOn = title[receber::dt_pag];
        // An open title has an empty payment date and is skipped. Both ends of the period count: a
        // payment on `from` or on `to` is listed.
        if (title[receber::emp] != station.emp() || paidOn.empty() || paidOn < from || paidOn > to) continue;
        if (!letter.empty() && !title[receber::tipo].starts_with(letter)) continue;
        // The party is looked up after the tests, so a title left out costs no search.
        lines.push_back({paidOn, partyName(station, ledger, title[receber::codigo]), title.padded(receber::numero),
                         title[receber::pago]});
    }
    std::ranges::stable_sort(lines, {}, [](const ExportLine& line) {
        // The year comes first in `ymd()`, so text order is date order: 20200301 before 20200305.
        // Padding the name makes the number start at the same place in each key; without it, names
        // of different lengths would be compared against digits.
        return line.paidOn.ymd() + padRight(line.name, nameWidth) + line.number;
    });
    return lines;
}

os::Path exportFile(const Station& station, Ledger ledger, Date to) {
    const std::string prefix = ledger == Ledger::receivables ? "REC" : "PAG";
    // The end of the period alone names the file: a `to` of 31/05/2020 gives REC0520.TXT whatever
    // `from` is, so periods ending in the same month replace each other's file.
    return station.folders().company / (prefix + zeroPadded(to.month(), 2) + zeroPadded(to.year() % 100, 2) + ".TXT");
}

}  // namespace

std::string settledTitleLine(Date paidOn, Decimal paid, const std::string& number) {
    // Two decimals and a decimal comma: 0.5 becomes 0,50. The quotes around the field keep that
    // comma apart from the separators.
    std::string amount = paid.toString(2);
    std::ranges::replace(amount, '.', ',');
    const std::vector<std::string> fields{
        quoted(""),         quoted(history), quoted(account), quoted(paidOn.toString()), quoted(amount),
        quoted(costCentre), quoted(debit),   quoted(credit),  quoted(trim(number))};
    return join(fields, ",");
}

os::Path exportSettledTitles(const Station& station, Ledger ledger, Date from, Date to, const std::string& type) {
    std::string text;
    for (const ExportLine& line : settledLines(station, ledger, from, to, type)) {
        text += padRight(settledTitleLine(line.paidOn, line.paid, line.number), lineWidth) + "\r\n";
    }
    const os::Path file = exportFile(station, ledger, to);
    // Written even when no title passed, so an empty period leaves an empty file rather than the
    // lines of an earlier export.
    station.files().replace(file, toWindows1252(text));
    return file;
}

namespace {

void openExport(Station& station, Ledger ledger, const std::string& id, const std::string& caption) {
    Date from = station.day();
    Date to = station.day();
    std::string type;
    forms::Form form{station.desktop(), id, caption};
    form.date("Vencimento Inicial", from).named("dt1");
    form.date("Venciemnto final", to).named("dt2");
    // The export hangs on leaving this last field, when both dates have been passed.
    form.text("TP<D,C,A,O,P,U,<ENTER> Todos", type, 1).named("VTIPO").upper().onLeave([&](Key pressed) {
        // Up and Left go back to the dates; any other way out exports.
        if (pressed == Key::up || pressed == Key::left) return Verdict::goBack();
        exportSettledTitles(station, ledger, from, to, type);
        return form.close();
    });
    form.run();
}

}  // namespace

void openReceivedExport(Station& station) {
    openExport(station, Ledger::receivables, "gerarec", "Gerar Arquivo de Titulos  Recebidos  por Periodo ");
}

void openPaidExport(Station& station) {
    openExport(station, Ledger::payables, "gerapag", "Gerar Arquivo de Titulos  Pagos por Periodo ");
}

}  // namespace orvak::finance
