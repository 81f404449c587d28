/*
 * Builds small yes-or-no tests on table rows and runs them together, so that a report states its
 * selection as a list of tests. What a maker is given is copied into the closure it returns, so a
 * test stays valid after the call that made it. titlesWhere scans the opened table once and copies
 * out the rows that pass; payablesDue shows the whole path, from tests to a summed amount.
 */
#include "reports/titles/titles.h"

#include "data/tables/apagar.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"

namespace orvak::reports {

namespace receber = data::receber;
using tables::Row;

std::vector<Row> titlesWhere(const common::Station& station, const tables::TableDef& table,
                             const std::vector<TitleTest>& tests) {
    std::vector<Row> kept;
    for (const Row& title : station.open(table).rows()) {
        // The first failing test settles a row, and an empty list of tests keeps every row.
        if (std::ranges::all_of(tests, [&title](const TitleTest& test) { return test(title); })) {
            kept.push_back(title);
        }
    }
    return kept;
}

TitleTest dueIn(Period period) {
    return [period](const Row& title) { return period.holds(title[receber::dt_venc]); };
}

TitleTest issuedIn(Period period) {
    return [period](const Row& title) { return period.holds(title[receber::dt_emissao]); };
}

TitleTest paidIn(Period period) {
    return [period](const Row& title) {
        const Date paid = title[receber::dt_pag];
        return !paid.empty() && period.holds(paid);
    };
}

TitleTest isOpen() {
    return [](const Row& title) { return title.get(receber::dt_pag).empty(); };
}

TitleTest isPaid() {
    return [](const Row& title) { return !title.get(receber::dt_pag).empty(); };
}

TitleTest ofBranch(const std::string& emp) {
    // The false matters: a blank `emp` then matches only rows whose branch is blank, where the
    // default would let every branch through.
    return fieldIs(receber::emp, emp, false);
}

TitleTest fieldIs(const tables::TextField& field, const std::string& code, bool allWhenBlank) {
    const std::string wanted = trimRight(code);
    if (wanted.empty() && allWhenBlank) return [](const Row&) { return true; };
    return [field, wanted](const Row& title) { return trimRight(title.get(field)) == wanted; };
}

TitleTest typeBegins(const std::string& letters) {
    return [letters](const Row& title) { return title.get(receber::tipo).starts_with(letters); };
}

std::string sortable(Date day) {
    return day.empty() ? std::string(8, '0') : day.ymd();
}

Decimal sumOf(const std::vector<Row>& rows, const tables::NumberField& field) {
    Decimal sum;
    for (const Row& row : rows) sum += row[field];
    return sum;
}

std::map<std::string, Row> rowsByCode(const common::Station& station, const tables::TableDef& table,
                                      const tables::TextField& code) {
    std::map<std::string, Row> rows;
    // try_emplace leaves an existing key alone, which is what keeps the first row of a repeated
    // code. Keys are trimmed here and rowOf trims its code, so "01  " finds "01".
    for (const Row& row : station.open(table).rows()) rows.try_emplace(trimRight(row[code]), row);
    return rows;
}

const Row& rowOf(const std::map<std::string, Row>& rows, const std::string& code, const Row& none) {
    // The result refers into `rows` or to `none`, so both must outlive it.
    const auto found = rows.find(trimRight(code));
    return found == rows.end() ? none : found->second;
}

Decimal payablesDue(const common::Station& station, Period period) {
    Decimal owed;
    for (const Row& payable : titlesWhere(station, data::apagar::table, {isOpen(), dueIn(period)})) {
        owed += payable[data::apagar::valor] + payable[data::apagar::juros];
    }
    return owed;
}

}  // namespace orvak::reports
