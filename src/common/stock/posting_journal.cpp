#include "common/stock/posting_journal.h"

#include <ranges>
#include <stdexcept>

#include "common/station/station.h"
#include "data/tables/catalogue.h"
#include "platform/base/text.h"
#include "platform/os/pending_file.h"
#include "platform/tables/table.h"

namespace orvak::common {
namespace {

using tables::Row;
using tables::Table;

constexpr char separator = '\t';
constexpr std::string_view appendKind = "append";
constexpr std::string_view changeKind = "change";
constexpr std::string_view removeKind = "remove";

std::string escaped(std::string_view text) {
    std::string out;
    for (const char character : text) {
        switch (character) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += character;
        }
    }
    return out;
}

std::vector<std::string> tokensOf(std::string_view line) {
    std::vector<std::string> tokens(1);
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char character = line[at];
        if (character == separator) {
            tokens.emplace_back();
        } else if (character == '\\' && at + 1 < line.size()) {
            const char next = line[++at];
            tokens.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            tokens.back() += character;
        }
    }
    return tokens;
}

std::string stored(const Row& row, std::string_view field) {
    return row.value(field).text();
}

/// One write of the posting, read back from the journal.
struct Entry {
    std::string kind;
    const tables::TableDef* table = nullptr;
    int record = 0;  ///< The row changed or removed; for an append, the count of rows before it.
    /// For an append the field and its value; for a change the field, its value before and its value after.
    std::vector<std::vector<std::string>> fields;

    static Entry parse(std::string_view line) {
        const std::vector<std::string> tokens = tokensOf(line);
        if (tokens.size() < 3) throw std::runtime_error{"a line of the posting journal is cut short"};
        Entry entry{tokens[0], data::findTable(tokens[1]), static_cast<int>(leadingInteger(tokens[2])), {}};
        if (!entry.table) throw std::runtime_error{"the posting journal names an unknown table"};
        const std::size_t width = entry.kind == changeKind ? 3 : 2;
        for (std::size_t at = 3; at + width <= tokens.size(); at += width) {
            entry.fields.emplace_back(tokens.begin() + static_cast<std::ptrdiff_t>(at),
                                      tokens.begin() + static_cast<std::ptrdiff_t>(at + width));
        }
        return entry;
    }

    bool matches(const Row& row) const {
        for (const auto& field : fields) {
            if (stored(row, field[0]) != field[1]) return false;
        }
        return true;
    }

    /// The appended row, if it reached the table.
    std::optional<Row> appended(const Table& rows) const {
        for (int number = record + 1; number <= rows.recordCount(); ++number) {
            const std::optional<Row> row = rows.read(number);
            if (row && !row->deleted() && matches(*row)) return row;
        }
        return std::nullopt;
    }

    bool isDone(const Table& rows) const {
        if (kind == appendKind) return appended(rows).has_value();
        const std::optional<Row> row = rows.read(record);
        if (kind == removeKind) return row && row->deleted();
        // A header written again as it was cannot tell whether the rest was written: the rest is taken back.
        if (fields.empty()) return false;
        for (const auto& field : fields) {
            if (!row || stored(*row, field[0]) != field[2]) return false;
        }
        return true;
    }

    void undo(Table& rows) const {
        if (kind == appendKind) {
            if (const std::optional<Row> row = appended(rows)) rows.remove(*row).orThrow();
            return;
        }
        tables::LockedRow row = *rows.lock(record);
        if (kind == removeKind) {
            if (row.deleted()) row.recall();
            return;
        }
        for (const auto& field : fields) putBack(row, field);
        row.commit();
    }

    /// A number that others moved since keeps their movement; anything else takes its value before.
    static void putBack(Row& row, const std::vector<std::string>& field) {
        const tables::Value now = row.value(field[0]);
        if (now.text() == field[1]) return;
        if (now.is<Decimal>() && now.text() != field[2]) {
            const Decimal ours = tables::Value{field[2]}.number() - tables::Value{field[1]}.number();
            row.setValue(field[0], now.number() - ours);
            return;
        }
        row.setValue(field[0], tables::Value{field[1]});
    }
};

std::string line(std::string_view kind, const tables::TableDef& table, int record) {
    return std::string{kind} + separator + std::string{table.name} + separator + std::to_string(record);
}

}  // namespace

void PostingJournal::append(const tables::TableDef& table, int recordCount, const Row& row) {
    std::string entry = line(appendKind, table, recordCount);
    for (const tables::FieldSpec& field : row.layout().fields()) {
        if (field.isMemo()) continue;
        entry += separator + std::string{field.name} + separator + escaped(stored(row, field.name));
    }
    entries_.push_back(std::move(entry));
}

void PostingJournal::change(const tables::TableDef& table, const Row& before, const Row& after) {
    std::string entry = line(changeKind, table, before.number());
    for (const tables::FieldSpec& field : before.layout().fields()) {
        if (field.isMemo()) continue;
        const std::string old = stored(before, field.name);
        const std::string changed = stored(after, field.name);
        if (old == changed) continue;
        entry += separator + std::string{field.name} + separator + escaped(old) + separator + escaped(changed);
    }
    entries_.push_back(std::move(entry));
}

void PostingJournal::remove(const tables::TableDef& table, const Row& row) {
    entries_.push_back(line(removeKind, table, row.number()));
}

std::string PostingJournal::text() const {
    std::string text;
    for (const std::string& entry : entries_) text += entry + '\n';
    return text;
}

void PostingJournal::settle(Station& station, std::string_view text) {
    std::vector<Entry> entries;
    for (const std::string& written : splitLines(text)) {
        if (!written.empty()) entries.push_back(Entry::parse(written));
    }
    if (entries.empty()) return;
    const Entry& last = entries.back();
    if (last.isDone(station.open(*last.table))) return;
    for (Entry& entry : std::ranges::reverse_view(entries)) {
        Table rows = station.open(*entry.table);
        entry.undo(rows);
    }
}

void PostingJournal::settleFile(Station& station, const os::Path& journal) {
    os::PendingFile::removeLeftovers(station.files(), journal);
    if (!station.files().isFile(journal)) return;
    settle(station, station.files().read(journal));
    station.files().remove(journal);
}

}  // namespace orvak::common
