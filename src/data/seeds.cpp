#include "data/seeds.h"

#include <algorithm>
#include <array>

#include "data/resources.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::data {
namespace {

using tables::Row;
using tables::TableDef;

/// One-row tables, and those whose grid needs a row to type into.
bool startsWithBlankRow(const TableDef& table) {
    return isOneOf(table.name,
                   {"bl0100",  "ble110",  "cabfin", "cabini",   "cabitem", "cadser",  "codbar",  "config",
                    "contord", "empresa", "gitem",  "grupo",    "kvrconf", "mensbol", "modpag",  "nummemo",
                    "numrem",  "notacte", "notam",  "notanfce", "recban",  "rede",    "tabrota", "tabsetor"});
}

/// A few tables start with the rows of another.
std::string resourceName(const TableDef& table) {
    std::string_view name = table.name;
    if (name == "cfopnfce") name = "cfopnfe";
    if (name == "cfopestor") name = "cfopnfdf";
    return format("tables/{}.txt", name);
}

std::vector<std::string> splitValues(std::string_view line) {
    std::vector<std::string> values(1);
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line.substr(at, 2) == "\\|") {
            values.back() += line[++at];
        } else if (line[at] == '|') {
            values.emplace_back();
        } else {
            values.back() += line[at];
        }
    }
    return values;
}

}  // namespace

std::vector<Row> parseRows(const TableDef& table, std::string_view text) {
    const Row blank{table};
    std::vector<std::string> fields;
    std::vector<Row> rows;
    for (const std::string& line : splitLines(text)) {
        if (line.empty() || line.starts_with('#')) continue;
        if (fields.empty()) {
            fields = splitValues(line);
            continue;
        }
        const std::vector<std::string> values = splitValues(line);
        Row& row = rows.emplace_back(blank);
        for (std::size_t column = 0; column < values.size(); ++column) row.setValue(fields.at(column), values[column]);
    }
    return rows;
}

std::vector<Row> firstRows(const TableDef& table) {
    if (startsWithBlankRow(table)) return {Row{table}};

    const std::span<const Resource> resources = allResources();
    const auto found = std::ranges::find(resources, resourceName(table), &Resource::name);
    return found == resources.end() ? std::vector<Row>{} : parseRows(table, found->bytes);
}

bool isSeededOnUpgrade(const TableDef& table) {
    return !isOneOf(table.name, {"filial", "mensbol", "tbpag"});
}

void createWithRows(const tables::TableFile& file, std::span<const Row> rows) {
    const os::FileSystem& files = file.files();
    const TableDef& table = *file.definition();
    if (rows.empty()) {
        file.openOrCreate();
        return;
    }

    const tables::TableFile aside{files, file.path().parent() / format("~{}", file.path().name())};
    aside.create(table.fields, table.level).appendAll(rows);
    file.replaceWith(aside);
}

}  // namespace orvak::data
