#include "exchange/table_moves.h"

#include <set>

#include "common/settings/setting_folders.h"
#include "common/settings/switches.h"
#include "data/tables/config.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::exchange {

Result<std::optional<common::ForeignFolder>> readingFolderSetting(const common::Station& station) {
    const std::string folder = trim(station.config()[data::config::lerarq]);
    if (folder.empty()) return std::optional<common::ForeignFolder>{};
    const Result<common::ForeignFolder> foreign =
        common::foreignFolder(station, folder, "Caminho para ler  Arquivos ,Fechamento,term (config.lerarq)");
    if (!foreign) return foreign.error();
    return std::optional{*foreign};
}

using tables::Row;

tables::Level travellingLevel(const common::Station& station) {
    return station.switches().convertfox ? tables::Level::current : tables::Level::older;
}

std::vector<Row> rowsWhere(const tables::Table& table, const RowTest& test) {
    std::vector<Row> rows;
    for (const Row& row : table.rows()) {
        if (!test || test(row)) rows.push_back(row);
    }
    return rows;
}

void writeTable(const os::FileSystem& files, const os::Path& path, std::span<const tables::FieldSpec> fields,
                tables::Level level, std::span<const Row> rows) {
    tables::Table table = tables::TableFile{files, path}.create(fields, level);
    table.appendAll(rows);
}

std::vector<tables::FieldSpec> fieldsNamed(const tables::Layout& layout, std::span<const std::string_view> names) {
    std::vector<tables::FieldSpec> fields;
    for (const std::string_view name : names) {
        const tables::Column* column = layout.find(name);
        if (column == nullptr)
            throw Error{ErrorNumber::fieldNotFound, format("Campo {} não existe em {}", name, layout.table())};
        fields.push_back(*column);
    }
    return fields;
}

std::vector<Row> firstPerKey(std::span<const Row> incoming, std::span<const Row> own, const RowKey& key) {
    std::vector<Row> merged;
    std::set<std::string> seen;
    for (const std::span<const Row> rows : {incoming, own}) {
        for (const Row& row : rows) {
            if (seen.insert(key(row)).second) merged.push_back(row);
        }
    }
    return merged;
}

void replaceRows(tables::Table& table, std::span<const Row> rows) {
    table.clear();
    table.appendAll(rows);
}

}  // namespace orvak::exchange
