/*
 * Turns the rows that travel from a store into lists of text, one list per table, and works on
 * those lists from then on: they are written out and read back, merged closing by closing, and
 * compared. The order of the tables in samples() ties it all together, since a table's position
 * there is its index in StoreRows and the number that starts each of its lines of text. The union
 * and the differences need sorted lists, so both ways of obtaining rows, from the tables and from
 * text, sort them first.
 */
#include "year/store_rows.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "data/tables/apagar.h"
#include "data/tables/entra.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::year {
namespace {

namespace d = data;
using tables::Row;

// Two rows that agree in `fields` count as the same row, whatever else they hold. A table without
// a filter of its own sends all its rows.
struct Sample {
    const tables::TableDef& table;
    std::vector<std::string_view> fields;
    std::function<bool(const Row&)> travels = [](const Row&) { return true; };
};

// The positions run from 0 for notasaid to 5 for entra. A table put in between would shift the
// numbers of those after it, and text written under the old order would then be read into the
// wrong tables.
const std::vector<Sample>& samples() {
    static const std::vector<Sample> all{
        {d::notasaid::table, {"nota", "nnfce", "data", "total", "cancelada"}},
        {d::saida::table,
         {"nota", "codigo", "quantidade", "total1", "tipo_c_d"},
         [](const Row& line) { return line[d::saida::nota] != "ENCE" && line[d::saida::nota] != "ZERA"; }},
        {d::receber::table, {"numero", "tipo", "valor", "dt_venc"}},
        // The change left in a store's drawer stays with the store: the head office reads no balance of type "S".
        {d::apagar::table,
         {"numero", "valor", "dt_venc"},
         [](const Row& payable) { return payable[d::apagar::tipo] != "S"; }},
        {d::nfiscal::table, {"codigo", "cod_fornec", "vl_nf"}},
        {d::entra::table,
         {"n_fiscal", "codigo", "quant_e"},
         [](const Row& entry) { return entry[d::entra::n_fiscal] != "ACFILAL"; }},
    };
    return all;
}

std::vector<std::string> sampled(const common::Station& station, const Sample& sample) {
    std::vector<std::string> rows;
    for (const Row& row : station.open(sample.table).rows()) {
        if (!sample.travels(row)) continue;
        std::string text;
        // A bar closes each field, blank ones too, so that fields cannot run together: "a", blank
        // and "b" give "a||b|".
        for (const std::string_view field : sample.fields) text += trim(row.value(field).text()) + '|';
        rows.push_back(std::move(text));
    }
    std::ranges::sort(rows);
    return rows;
}

}  // namespace

StoreRows travellingRows(const common::Station& station) {
    StoreRows taken;
    for (const Sample& sample : samples()) taken.push_back(sampled(station, sample));
    return taken;
}

void emptyTravellingTables(const common::Station& station) {
    // The whole table is cleared, including the rows that its filter keeps from travelling.
    for (const Sample& sample : samples()) station.file(sample.table).openExclusive().value().clear();
}

std::string textOf(const StoreRows& rows) {
    std::string text;
    for (std::size_t table = 0; table < rows.size(); ++table) {
        // The first row of saida "1|1001|" becomes "1", a tab and "1|1001|". An empty table writes
        // nothing, and rowsOfText still gives it an empty list.
        for (const std::string& row : rows[table]) text += format("{}\t{}\n", table, row);
    }
    return text;
}

StoreRows rowsOfText(std::string_view text) {
    StoreRows rows(samples().size());
    for (const std::string& line : splitLines(text)) {
        const std::size_t tab = line.find('\t');
        // Only the first tab divides the line, so a later one stays part of the row. Lines without
        // a tab, or with something other than digits before it, are passed over.
        if (tab == std::string::npos || !allDigits(line.substr(0, tab))) continue;
        const auto table = static_cast<std::size_t>(leadingInteger(line.substr(0, tab)));
        if (table < rows.size()) rows[table].push_back(line.substr(tab + 1));
    }
    // The text may hold its lines in any order, while addClosing and compareRows need them sorted.
    for (std::vector<std::string>& table : rows) std::ranges::sort(table);
    return rows;
}

void addClosing(StoreRows& all, const StoreRows& closing) {
    // This gives an empty `all` its lists on the first closing. `closing` has to cover all the
    // tables, since a shorter one would cut lists off `all`.
    all.resize(closing.size());
    for (std::size_t table = 0; table < closing.size(); ++table) {
        // The union needs a list of its own, because its output may not overlap the ranges it
        // reads.
        std::vector<std::string> joined;
        // The union of sorted ranges keeps a row as often as the closing that holds it most often.
        std::ranges::set_union(all[table], closing[table], std::back_inserter(joined));
        all[table] = std::move(joined);
    }
}

void compareRows(const StoreRows& store, const StoreRows& copy, const std::string& where,
                 std::vector<std::string>& faults) {
    for (std::size_t table = 0; table < samples().size(); ++table) {
        const std::vector<std::string> none;
        // A side with fewer lists counts as holding no rows for the rest, so each row of the other
        // side is reported.
        const std::vector<std::string>& held = table < store.size() ? store[table] : none;
        const std::vector<std::string>& copied = table < copy.size() ? copy[table] : none;
        std::vector<std::string> missing;
        // Repeats are counted: a row held twice and copied once is missing once.
        std::ranges::set_difference(held, copied, std::back_inserter(missing));
        std::vector<std::string> extra;
        std::ranges::set_difference(copied, held, std::back_inserter(extra));
        const std::string_view name = samples()[table].table.name;
        for (const std::string& row : missing) faults.push_back(format("{} lacks the {} row {}", where, name, row));
        for (const std::string& row : extra) faults.push_back(format("{} has the {} row {} too", where, name, row));
    }
}

long long rowCount(const StoreRows& rows) {
    long long count = 0;
    for (const std::vector<std::string>& table : rows) count += static_cast<long long>(table.size());
    return count;
}

}  // namespace orvak::year
