#include "finance/accounts/monthly_run.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/day/day_guards.h"
#include "common/stock/posting_journal.h"
#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"

namespace orvak::finance {
namespace {

namespace receber = data::receber;
namespace apagar = data::apagar;
using tables::Row;

/// Receivables keep six characters of the contract before the slash, payables all seven.
constexpr std::size_t receivablePrefix = 6;
constexpr std::size_t payablePrefix = 7;
/// Widths of the parts of a number made from the record number.
constexpr std::size_t receivableRecordDigits = 5;
constexpr std::size_t payableRecordDigits = 4;
constexpr std::size_t customerCodeDigits = 4;
/// A number that the usual form cannot hold is the record number alone in as many digits.
constexpr std::size_t recordAloneDigits = 10;
constexpr std::int64_t customerCodeLimit = 9'999;
constexpr std::int64_t receivableRecordLimit = 99'999;
constexpr std::int64_t payableRecordLimit = 9'999;
/// Receivables of a monthly run are of type "B", marked "*" and of bank "01".
constexpr std::string_view runType = "B";
constexpr std::string_view runMark = "*";
constexpr std::string_view runBank = "01";
constexpr std::size_t nameOnTitle = 40;
constexpr std::string_view journalName = "monthly-titles.journal";

os::Path journalOf(const common::Station& station) {
    return station.folders().company / std::string{journalName};
}

/// As `val()` takes it: the digits that begin the text, 0 when there are none.
std::int64_t leadingNumber(const std::string& text) {
    std::int64_t number = 0;
    for (const char letter : trimLeft(text)) {
        if (std::isdigit(static_cast<unsigned char>(letter)) == 0) break;
        number = number * 10 + (letter - '0');
        if (number > customerCodeLimit) return number;
    }
    return number;
}

Row receivable(const Row& customer) {
    Row title{receber::table};
    title.set(receber::codigo, customer[data::cliente::codigo])
        .set(receber::tipo, runType)
        .set(receber::pg, runMark)
        .set(receber::banco, runBank)
        .set(receber::nm_cli, left(customer[data::cliente::nm_cli], nameOnTitle));
    return title;
}

Row payable(const Row& supplier) {
    Row title{apagar::table};
    title.set(apagar::codigo, supplier[data::forneced::codigo]);
    return title;
}

std::string code(Ledger ledger, const Row& party) {
    return ledger == Ledger::receivables ? party[data::cliente::codigo] : party[data::forneced::codigo];
}

/// The run's titles as they will be stored. A number made of the record number takes the one that the title is
/// foreseen to get, so that each title is written once and whole.
std::vector<Row> runTitles(const common::Station& station, Ledger ledger, const Row& party, const MonthlyTerms& terms,
                           int recordCount) {
    const bool receivables = ledger == Ledger::receivables;
    std::vector<Row> run;
    int instalment = 0;
    for (const Date due : monthlyDueDates(terms.firstDue, terms.months)) {
        ++instalment;
        Row title = receivables ? receivable(party) : payable(party);
        title.set(receber::valor, terms.value)
            .set(receber::dt_emissao, terms.issued)
            .set(receber::dt_venc, due)
            .set(receber::datai, terms.included)
            .set(receber::emp, station.emp())
            .set(receber::historico, terms.history)
            .set(receber::numero,
                 monthlyTitleNumber(ledger, terms.prefix, instalment, recordCount + instalment, code(ledger, party)));
        run.push_back(std::move(title));
    }
    return run;
}

/// Another station's row came in between: the run stands, and each title moved takes the number of its own record.
void renumberMoved(const common::Station& station, tables::Table& titles, Ledger ledger, int recordCount,
                   const std::vector<tables::RecordNumber>& added, const std::string& party) {
    for (std::size_t index = 0; index < added.size(); ++index) {
        const int instalment = static_cast<int>(index) + 1;
        if (added[index] == recordCount + instalment) continue;
        const std::string number = monthlyTitleNumber(ledger, "", instalment, added[index], party);
        station.succeeded(
            titles.update(*titles.read(added[index]), [&](Row& row) { row.set(receber::numero, number); }));
    }
}

}  // namespace

std::vector<Date> monthlyDueDates(Date firstDue, int months) {
    std::vector<Date> dates;
    dates.reserve(static_cast<std::size_t>(std::max(months, 0)));
    for (int month = 0; month < months; ++month) dates.push_back(firstDue.plusMonths(month));
    return dates;
}

std::string monthlyTitleNumber(Ledger ledger, const std::string& prefix, int instalment, std::int64_t recordNumber,
                               const std::string& party) {
    const bool receivables = ledger == Ledger::receivables;
    if (!isBlank(prefix)) {
        const std::size_t kept = receivables ? receivablePrefix : payablePrefix;
        return left(padRight(prefix, payablePrefix), kept) + "/" + zeroPadded(instalment, 2);
    }
    if (receivables) {
        const std::int64_t code = leadingNumber(party);
        if (recordNumber > receivableRecordLimit || code > customerCodeLimit) {
            return zeroPadded(recordNumber, recordAloneDigits);
        }
        return zeroPadded(recordNumber, receivableRecordDigits) + zeroPadded(code, customerCodeDigits);
    }
    if (recordNumber > payableRecordLimit) return zeroPadded(recordNumber, recordAloneDigits);
    return zeroPadded(recordNumber, payableRecordDigits) + padRight(party, data::forneced::codigo.width);
}

int appendMonthlyTitles(common::Station& station, Ledger ledger, const Row& party, const MonthlyTerms& terms,
                        const std::function<void(int)>& progress) {
    recoverMonthlyRun(station);
    const tables::TableDef& table = ledger == Ledger::receivables ? receber::table : apagar::table;
    tables::Table titles = station.open(table);
    // The titles open hold off a store's closing, whose put-back would undo them.
    if (!station.succeeded(common::requireDayInPlace(station))) return 0;
    const int recordCount = titles.recordCount();
    const std::vector<Row> run = runTitles(station, ledger, party, terms, recordCount);
    if (run.empty()) return 0;

    // The whole run is noted before its first title and its last title makes it whole: a crash half-way is taken
    // back at the next start, so that the run made again gives each title once.
    common::PostingJournal journal;
    for (const Row& title : run) journal.append(table, recordCount, title);
    journal.write(station, journalOf(station));
    std::vector<tables::RecordNumber> added;
    added.reserve(run.size());
    for (const Row& title : run) {
        added.push_back(titles.append(title));
        if (progress) progress(static_cast<int>(added.size()));
    }
    common::PostingJournal::finish(station, journalOf(station));
    if (isBlank(terms.prefix)) renumberMoved(station, titles, ledger, recordCount, added, code(ledger, party));
    return static_cast<int>(run.size());
}

void recoverMonthlyRun(common::Station& station) {
    constexpr std::array ownTables{&receber::table, &apagar::table};
    common::PostingJournal::settle(station, journalOf(station), ownTables);
}

}  // namespace orvak::finance
