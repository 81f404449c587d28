#include "common/stock/posting_journal.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ranges>

#include "common/access/price_rights.h"
#include "common/settings/switches.h"
#include "common/station/station.h"
#include "common/stock/movement_sum.h"
#include "common/stock/order_line_count.h"
#include "data/tables/catalogue.h"
#include "data/tables/entra.h"
#include "data/tables/ordentr.h"
#include "platform/base/text.h"
#include "platform/os/journal_file.h"
#include "platform/os/pending_file.h"
#include "platform/tables/table.h"

namespace orvak::common {
namespace {

using tables::Row;
using tables::Table;

/// A put-back writes back what an act wrote, whoever runs it: no act of his on the prices that it restores.
Table openForPutBack(const Station& station, const tables::TableDef& table) {
    return ownFlow(station, station.file(table)).open();
}

constexpr char separator = '\t';
constexpr std::string_view appendKind = "append";
constexpr std::string_view changeKind = "change";
constexpr std::string_view removeKind = "remove";
/// The first line of a journal whose job notes each write as it reaches its table.
constexpr std::string_view notedMark = "noted";

/// Where a job notes how many of its writes reached their tables.
os::Path notesOf(const os::Path& journal) {
    return journal.parent() / (journal.name() + "-written");
}

/// Where a put-back notes that it has begun, which rows it takes out, and how many of its steps are in.
os::Path takeBackOf(const os::Path& journal) {
    return journal.parent() / (journal.name() + "-undone");
}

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

/// The fields that tell a stored row from the others, which a pack may move to another record number: those of the
/// key and conditions of the table's first index, or, for a table without an index, every text field that the write
/// leaves as it was. `changes` says whether the write changes a field.
std::vector<std::string> identityFields(const tables::TableDef& table, const tables::Layout& layout,
                                        const std::function<bool(std::string_view)>& changes) {
    std::vector<std::string> names;
    const auto take = [&](const tables::FieldSpec& field) {
        const bool taken = std::ranges::any_of(names, [&](const std::string& name) { return name == field.name; });
        if (!taken && !field.isMemo() && layout.has(field.name)) names.emplace_back(field.name);
    };
    if (table.indexes.empty()) {
        for (const tables::FieldSpec& field : layout.fields()) {
            if (field.type == tables::FieldType::text && !changes(field.name)) take(field);
        }
        return names;
    }
    const tables::IndexDef& first = *table.indexes.front();
    for (const tables::KeyPart& part : first.key) take(part.field);
    for (const tables::Condition& condition : first.conditions) take(condition.field);
    return names;
}

/// The rows that the put-back writes, each locked once and held to its end: a balance is set from its movements under
/// the lock of its row, so that no other station's movement comes in between.
class HeldRows {
public:
    explicit HeldRows(const Station& station) : station_{station} {}

    /// Throws, as a lock refused, when another station holds the row.
    tables::LockedRow& at(const tables::TableDef& table, int record) {
        auto held = rows_.find({&table, record});
        if (held == rows_.end())
            held = rows_.emplace(std::pair{&table, record}, *openForPutBack(station_, table).lock(record)).first;
        return held->second;
    }

private:
    const Station& station_;
    std::map<std::pair<const tables::TableDef*, int>, tables::LockedRow> rows_;
};

/// What the rows give each count that a posting keeps: a balance its movements, an order line its entries.
class CountsFromRows {
public:
    explicit CountsFromRows(const Station& station)
        : station_{station}, movements_{[this](const tables::TableDef& table) { return station_.open(table); }} {}

    BalancesFromMovements& movements() { return movements_; }

    /// The line with the pieces that the order's entry rows give each of its sizes.
    Row orderLine(const Row& line) {
        if (!entries_) entries_.emplace(station_.open(data::entra::table));
        Row counted = line;
        countEnteredPieces(counted, *entries_, station_.switches().msemcor);
        return counted;
    }

private:
    const Station& station_;
    BalancesFromMovements movements_;
    std::optional<Table> entries_;
};

/// One write of the posting, read back from the journal.
struct Entry {
    std::string kind;
    const tables::TableDef* table = nullptr;
    int record = 0;  ///< The row changed or removed; for an append, the count of rows before it.
    /// For a change or a removal, the fields that tell its row from the others and their values before.
    std::vector<std::vector<std::string>> identity;
    /// For an append the field and its value; for a change the field, its value before and its value after.
    std::vector<std::vector<std::string>> fields;

    /// The write that the line describes, or nothing when it is none that the job makes.
    static std::optional<Entry> parse(std::string_view line, std::span<const tables::TableDef* const> ownTables) {
        const std::vector<std::string> tokens = tokensOf(line);
        if (tokens.size() < 3 || !allDigits(tokens[2])) return std::nullopt;
        Entry entry{tokens[0], data::findTable(tokens[1]), static_cast<int>(leadingInteger(tokens[2])), {}, {}};
        if (std::ranges::find(ownTables, entry.table) == ownTables.end()) return std::nullopt;
        if (!isOneOf(entry.kind, {appendKind, changeKind, removeKind})) return std::nullopt;
        std::size_t at = 3;
        if (entry.kind != appendKind) {
            if (tokens.size() < 4 || !allDigits(tokens[3])) return std::nullopt;
            const std::int64_t identityCount = leadingInteger(tokens[3]);
            if (identityCount < 0 || static_cast<std::size_t>(identityCount) > (tokens.size() - 4) / 2) {
                return std::nullopt;
            }
            const std::size_t identityEnd = 4 + 2 * static_cast<std::size_t>(identityCount);
            entry.identity = groupsOf(tokens, 4, identityEnd, 2);
            at = identityEnd;
        }
        const std::size_t width = entry.kind == changeKind ? 3 : 2;
        if ((tokens.size() - at) % width != 0 || (entry.kind == removeKind && at < tokens.size())) {
            return std::nullopt;
        }
        entry.fields = groupsOf(tokens, at, tokens.size(), width);
        return entry;
    }

    static std::vector<std::vector<std::string>> groupsOf(const std::vector<std::string>& tokens, std::size_t from,
                                                          std::size_t to, std::size_t width) {
        std::vector<std::vector<std::string>> groups;
        for (std::size_t at = from; at + width <= to; at += width) {
            groups.emplace_back(tokens.begin() + static_cast<std::ptrdiff_t>(at),
                                tokens.begin() + static_cast<std::ptrdiff_t>(at + width));
        }
        return groups;
    }

    /// Whether the table holds what the line names: the row changed or removed, the rows counted before an append,
    /// and fields that it has as defined or as stored. A row is appended with every field of its layout, so an append
    /// names at least each field that the table has both ways.
    bool fits(const Table& rows) const {
        const bool counted =
            kind == appendKind ? record <= rows.recordCount() : record >= 1 && record <= rows.recordCount();
        const Row defined{*table};
        const auto known = [&](const std::vector<std::string>& field) {
            return defined.has(field[0]) || rows.layout().has(field[0]);
        };
        if (!counted || !std::ranges::all_of(fields, known)) return false;
        if (kind != appendKind) return isStillThere(rows);
        return std::ranges::all_of(rows.layout().fields(), [&](const tables::FieldSpec& field) {
            return field.isMemo() || !defined.has(field.name) ||
                   std::ranges::any_of(fields, [&](const auto& named) { return lower(named[0]) == lower(field.name); });
        });
    }

    /// Whether the row at the number is still the one written, and not another that a pack moved there.
    bool isStillThere(const Table& rows) const {
        const std::optional<Row> row = rows.read(record);
        if (!row) return false;
        const std::vector<std::string> expected =
            identityFields(*table, row->layout(), [&](std::string_view name) { return changed(name) != nullptr; });
        if (expected.size() != identity.size()) return false;
        for (std::size_t at = 0; at < expected.size(); ++at) {
            const std::string& name = identity[at][0];
            if (lower(name) != lower(expected[at])) return false;
            const std::string now = stored(*row, name);
            const std::vector<std::string>* write = changed(name);
            if (now != identity[at][1] && !(write && now == (*write)[2])) return false;
        }
        return true;
    }

    /// This change's write of the field, if it makes one.
    const std::vector<std::string>* changed(std::string_view name) const {
        if (kind != changeKind) return nullptr;
        const auto found =
            std::ranges::find_if(fields, [&](const auto& field) { return lower(field[0]) == lower(name); });
        return found == fields.end() ? nullptr : &*found;
    }

    bool matches(const Row& row) const {
        for (const auto& field : fields) {
            if (stored(row, field[0]) != field[1]) return false;
        }
        return true;
    }

    /// The appended row, if it reached the table: the first that fits past `claimed`, the rows that writes of the
    /// same values before it took.
    std::optional<Row> appended(const Table& rows, std::span<const int> claimed = {}) const {
        for (int number = record + 1; number <= rows.recordCount(); ++number) {
            if (std::ranges::find(claimed, number) != claimed.end()) continue;
            const std::optional<Row> row = rows.read(number);
            if (row && !row->deleted() && matches(*row)) return row;
        }
        return std::nullopt;
    }

    bool isDone(const Table& rows) const {
        if (kind == appendKind) return appended(rows).has_value();
        const std::optional<Row> row = rows.read(record);
        if (kind == removeKind) return row && row->deleted();
        // A header written again as it was cannot tell whether the rest was written: the rest is taken back. Nor can
        // a count, which another station may have brought to the value written.
        bool told = false;
        for (const auto& field : fields) {
            if (isCount(field[0])) continue;
            if (!row || stored(*row, field[0]) != field[2]) return false;
            told = true;
        }
        return told;
    }

    /// The balance of its movements that the row keeps, if the write changes it.
    const MovementBalance* balanceChanged() const {
        const MovementBalance* balance = movementBalanceOf(*table);
        if (!balance || !changed(balance->field.name)) return nullptr;
        // The product's lot without a name has no movements of its own: it keeps what the writes gave it.
        if (balance->isLot && isBlank(identityValue("lote"))) return nullptr;
        return balance;
    }

    std::string identityValue(std::string_view name) const {
        const auto found =
            std::ranges::find_if(identity, [&](const auto& field) { return lower(field[0]) == lower(name); });
        return found == identity.end() ? std::string{} : (*found)[1];
    }

    /// Whether the field is a count that other rows give, which the put-back sets from them and judges nothing by.
    bool isCount(std::string_view name) const {
        return isBalance(name) || (countsOrderLine() && isOrderLineCount(name));
    }

    /// Whether the write moves an order line's counts of its entries.
    bool countsOrderLine() const {
        return table == &data::ordentr::table && kind == changeKind &&
               std::ranges::any_of(fields, [](const auto& field) { return isOrderLineCount(field[0]); });
    }

    /// Whether the write touches a count that its rows give.
    bool touchesCounts() const { return balanceChanged() != nullptr || countsOrderLine(); }

    /// Whether the field is a balance that the movements give, or one that the write keeps equal to it: the put-back
    /// sets those from the movements, and judges nothing by them.
    bool isBalance(std::string_view name) const {
        const MovementBalance* balance = balanceChanged();
        if (!balance) return false;
        if (lower(name) == lower(balance->field.name)) return true;
        return balance->mirror && lower(name) == lower(balance->mirror->name) && mirrorsBalance(*balance);
    }

    bool mirrorsBalance(const MovementBalance& balance) const {
        const std::vector<std::string>* mirror = balance.mirror ? changed(balance.mirror->name) : nullptr;
        return mirror &&
               tables::Value{(*mirror)[2]}.number() == tables::Value{(*changed(balance.field.name))[2]}.number();
    }

    /// What is known of the write at the put-back.
    enum class Known {
        byValues,  ///< the write under way at the crash, or one of a job that keeps no notes
        written,   ///< noted as reached its table
        unbegun,   ///< after the write under way: never made
    };

    /// Takes the write back. An appended row is taken out by the number that the put-back found it at before its
    /// first write (0: none), so that a put-back run again never takes out another station's row of the same values.
    void undo(Table& rows, Known known, int appendedAt, HeldRows& held) const {
        if (known == Known::unbegun) return;
        if (kind == appendKind) {
            if (appendedAt == 0) return;
            if (const std::optional<Row> row = rows.read(appendedAt); row && !row->deleted())
                rows.remove(*row).orThrow();
            return;
        }
        tables::LockedRow& row = held.at(*table, record);
        if (kind == removeKind) {
            if (row.deleted()) row.recall();
            return;
        }
        for (const auto& field : fields) {
            if (isCount(field[0])) continue;
            known == Known::written ? takeBackWritten(row, field) : putBack(row, field);
        }
        row.commit();
    }

    /// Gives each count that the write touched what its rows give now: a balance what its movements come to, and
    /// the field that the write kept equal to the balance the same; an order line the pieces that its entry rows
    /// enter. A count too wide for its field is left as it is.
    void setCounts(HeldRows& held, CountsFromRows& counts) const {
        if (!touchesCounts()) return;
        tables::LockedRow& row = held.at(*table, record);
        if (const MovementBalance* balance = balanceChanged()) {
            const Decimal moved = counts.movements().of(*balance, row);
            if (!row.fits(balance->field, moved)) return;
            row.set(balance->field, moved);
            if (mirrorsBalance(*balance) && row.fits(*balance->mirror, moved)) row.set(*balance->mirror, moved);
        } else {
            const Row counted = counts.orderLine(row);
            for (const tables::NumberField* count : orderLineCounts()) {
                if (row.fits(*count, counted[*count])) row.set(*count, counted[*count]);
            }
        }
        row.commit();
    }

    /// A field that the write surely set: a number loses the write's own movement, whatever others moved since; any
    /// other field takes its value before unless another hand has set it since.
    static void takeBackWritten(Row& row, const std::vector<std::string>& field) {
        const tables::Value now = row.value(field[0]);
        if (now.is<Decimal>()) {
            const Decimal ours = tables::Value{field[2]}.number() - tables::Value{field[1]}.number();
            row.setValue(field[0], now.number() - ours);
        } else if (now.text() == field[2]) {
            row.setValue(field[0], tables::Value{field[1]});
        }
    }

    /// A number that others moved since keeps their movement; anything else takes its value before, unless another
    /// station has written it since the crash: their value stands.
    static void putBack(Row& row, const std::vector<std::string>& field) {
        const tables::Value now = row.value(field[0]);
        if (now.text() == field[1]) return;
        if (now.is<Decimal>() && now.text() != field[2]) {
            const Decimal ours = tables::Value{field[2]}.number() - tables::Value{field[1]}.number();
            row.setValue(field[0], now.number() - ours);
            return;
        }
        if (!now.is<Decimal>() && !isOursOrTorn(now.text(), field[1], field[2])) return;
        row.setValue(field[0], tables::Value{field[1]});
    }

    /// Whether a value is what our write left, whole or torn part-way: the beginning of the value we wrote, and the end
    /// of the one before.
    static bool isOursOrTorn(std::string now, std::string before, std::string after) {
        const std::size_t width = std::max({now.size(), before.size(), after.size()});
        for (std::string* text : {&now, &before, &after}) text->resize(width, ' ');
        for (std::size_t cut = 0; cut <= width; ++cut) {
            if (now.compare(0, cut, after, 0, cut) != 0) return false;
            if (now.compare(cut, width - cut, before, cut, width - cut) == 0) return true;
        }
        return false;
    }
};

std::string line(std::string_view kind, const tables::TableDef& table, int record) {
    return std::string{kind} + separator + std::string{table.name} + separator + std::to_string(record);
}

/// A change's or a removal's line up to its fields: the row by its number and by what tells it from the others.
std::string line(std::string_view kind, const tables::TableDef& table, const Row& before,
                 const std::function<bool(std::string_view)>& changes) {
    const std::vector<std::string> names = identityFields(table, before.layout(), changes);
    std::string entry = line(kind, table, before.number()) + separator + std::to_string(names.size());
    for (const std::string& name : names) entry += separator + name + separator + escaped(stored(before, name));
    return entry;
}

}  // namespace

void PostingJournal::append(const tables::TableDef& table, int recordCount, const Row& row) {
    noteTable(table);
    std::string entry = line(appendKind, table, recordCount);
    for (const tables::FieldSpec& field : row.layout().fields()) {
        if (field.isMemo()) continue;
        entry += separator + std::string{field.name} + separator + escaped(stored(row, field.name));
    }
    entries_.push_back(std::move(entry));
}

void PostingJournal::change(const tables::TableDef& table, const Row& before, const Row& after) {
    noteTable(table);
    std::string entry = line(changeKind, table, before,
                             [&](std::string_view name) { return stored(before, name) != stored(after, name); });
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
    noteTable(table);
    entries_.push_back(line(removeKind, table, row, [](std::string_view) { return false; }));
}

void PostingJournal::noteTable(const tables::TableDef& table) {
    if (std::ranges::find(tables_, &table) == tables_.end()) tables_.push_back(&table);
}

void PostingJournal::write(const Station& station, const os::Path& journal, bool noted) const {
    for (const tables::TableDef* table : tables_) {
        if (std::optional<Error> refused = station.file(*table).writeRefusal()) throw *std::move(refused);
    }
    // Notes left by an earlier posting or put-back would count this one's writes as made, or as taken back.
    if (noted) station.files().remove(notesOf(journal));
    station.files().remove(takeBackOf(journal));
    std::string text = noted ? std::string{notedMark} + '\n' : std::string{};
    for (const std::string& entry : entries_) text += entry + '\n';
    os::writeJournal(station.files(), journal, text);
}

void PostingJournal::noteWritten(const Station& station, const os::Path& journal, int writes) {
    os::writeJournal(station.files(), notesOf(journal), std::to_string(writes));
}

void PostingJournal::finish(const Station& station, const os::Path& journal) {
    station.files().remove(journal);
    station.files().remove(notesOf(journal));
    station.files().remove(takeBackOf(journal));
}

namespace {

/// A count of a note: digits only, and no more than `most`.
std::optional<std::size_t> countIn(const std::string& text, std::size_t most) {
    const std::string count = trim(text);
    if (!allDigits(count) || count.empty() || count.size() > 6) return std::nullopt;
    const auto value = static_cast<std::size_t>(leadingInteger(count));
    return value <= most ? std::optional{value} : std::nullopt;
}

/// How many writes the notes of a noted journal count, or nothing for a journal of a job that keeps none.
std::optional<std::size_t> writesNoted(const Station& station, const os::Path& journal, bool noted,
                                       std::size_t entries) {
    if (!noted) return std::nullopt;
    const std::optional<std::string> notes = os::readJournal(station.files(), notesOf(journal));
    if (!notes) return 0;
    const std::optional<std::size_t> count = countIn(*notes, entries);
    if (!count) throw os::SpoiltJournal{journal};
    return count;
}

/// A put-back under way, as its notes keep it, so that one cut short and run again ends as one run whole: a step
/// noted as in is never made again, and a row taken out is the one found before the first write.
struct TakeBack {
    /// The steps in, from the journal's last write back.
    std::size_t done = 0;
    /// Whether an earlier put-back was cut short: its step after the last one noted was under way.
    bool resumed = false;
    /// For each write of the journal, the number of the row that it appended, or 0.
    std::vector<int> appendedAt;

    /// The notes of a put-back begun, or nothing. Throws `SpoiltJournal` when they are not whole.
    static std::optional<TakeBack> read(const Station& station, const os::Path& journal, std::size_t entries) {
        const std::optional<std::string> notes = os::readJournal(station.files(), takeBackOf(journal));
        if (!notes) return std::nullopt;
        const std::vector<std::string> lines = splitLines(*notes);
        if (lines.size() < entries + 1) throw os::SpoiltJournal{journal};
        TakeBack takeBack{.resumed = true};
        const std::optional<std::size_t> done = countIn(lines[0], entries);
        if (!done) throw os::SpoiltJournal{journal};
        takeBack.done = *done;
        for (std::size_t at = 1; at <= entries; ++at) {
            const std::optional<std::size_t> record = countIn(lines[at], 999999);
            if (!record) throw os::SpoiltJournal{journal};
            takeBack.appendedAt.push_back(static_cast<int>(*record));
        }
        return takeBack;
    }

    void write(const Station& station, const os::Path& journal) const {
        std::string text = std::to_string(done) + '\n';
        for (const int record : appendedAt) text += std::to_string(record) + '\n';
        os::writeJournal(station.files(), takeBackOf(journal), text);
    }
};

/// What is known at the put-back of the journal's write `at`, of `entries`, with `writes` noted by its job.
Entry::Known knownOf(std::size_t at, std::optional<std::size_t> writes) {
    if (!writes) return Entry::Known::byValues;
    if (at < *writes) return Entry::Known::written;
    return at > *writes ? Entry::Known::unbegun : Entry::Known::byValues;
}

/// Takes the posting back, from its last write to its first, noting each step once it is in. The rows found
/// appended, and the decision itself, are noted before the first write.
void takeBack(const Station& station, const os::Path& journal, const std::vector<Entry>& entries,
              std::optional<std::size_t> writes, std::optional<TakeBack> begun, HeldRows& held) {
    if (!begun) {
        begun.emplace();
        for (std::size_t at = 0; at < entries.size(); ++at) {
            const Entry& entry = entries[at];
            std::optional<Row> row;
            if (entry.kind == appendKind && knownOf(at, writes) != Entry::Known::unbegun) {
                std::vector<int> claimed;
                for (std::size_t before = 0; before < at; ++before) {
                    if (entries[before].table == entry.table) claimed.push_back(begun->appendedAt[before]);
                }
                row = entry.appended(station.open(*entry.table), claimed);
            }
            begun->appendedAt.push_back(row ? row->number() : 0);
        }
        begun->write(station, journal);
    }
    for (std::size_t step = begun->done; step < entries.size(); ++step) {
        const std::size_t at = entries.size() - 1 - step;
        Entry::Known known = knownOf(at, writes);
        // The step under way when the last put-back was cut short is judged by its values, as a write under way is.
        if (begun->resumed && step == begun->done && known == Entry::Known::written) known = Entry::Known::byValues;
        Table rows = openForPutBack(station, *entries[at].table);
        entries[at].undo(rows, known, begun->appendedAt[at], held);
        begun->done = step + 1;
        begun->write(station, journal);
    }
}

}  // namespace

void PostingJournal::settle(const Station& station, const os::Path& journal,
                            std::span<const tables::TableDef* const> ownTables) {
    const std::optional<std::string> text = os::readJournal(station.files(), journal);
    std::vector<std::string> lines = text ? splitLines(*text) : std::vector<std::string>{};
    const bool noted = !lines.empty() && lines.front() == notedMark;
    if (noted) lines.erase(lines.begin());
    std::vector<Entry> entries;
    for (const std::string& written : lines) {
        if (written.empty()) continue;
        std::optional<Entry> entry = Entry::parse(written, ownTables);
        if (!entry || !entry->fits(station.open(*entry->table))) throw os::SpoiltJournal{journal};
        entries.push_back(std::move(*entry));
    }
    const std::optional<std::size_t> writes = writesNoted(station, journal, noted, entries.size());
    const std::optional<TakeBack> begun = text ? TakeBack::read(station, journal, entries.size()) : std::nullopt;
    // A journal caught before its rename left a copy aside; no posting had begun from it. It goes once the journal
    // there is known to be whole, since a refused one leaves every file as it was.
    os::PendingFile::removeLeftovers(station.files(), {journal, notesOf(journal), takeBackOf(journal)});
    if (!text) {
        finish(station, journal);
        return;
    }
    // The act's own rows tell whether it stands. Once its last write is in, every write before it is in as well, made
    // under the locks that it held throughout: its balances hold its movement and whatever other stations moved. Until
    // then it is taken back whole. A put-back begun is carried on whatever the rows show now.
    const bool whole = writes ? *writes == entries.size() : false;
    const bool takenBack =
        begun || (!entries.empty() && !whole && !entries.back().isDone(station.open(*entries.back().table)));
    HeldRows held{station};
    for (const Entry& entry : entries) {
        if (entry.touchesCounts()) held.at(*entry.table, entry.record);
    }
    if (takenBack) takeBack(station, journal, entries, writes, begun, held);
    // Kept or taken back, each count that the act touched is then what its rows give: a row of another station that
    // holds the same values as ours cannot be told from it, and so must not matter.
    CountsFromRows counts{station};
    for (const Entry& entry : entries) entry.setCounts(held, counts);
    // A row whose append died before its count is no row of ours, but other programs would read it as one.
    std::vector<const tables::TableDef*> touched;
    for (const Entry& entry : entries) {
        if (std::ranges::find(touched, entry.table) == touched.end()) touched.push_back(entry.table);
    }
    for (const tables::TableDef* table : touched) station.open(*table).tidy();
    finish(station, journal);
}

void PostingJournal::putBackAfter(const Station& station, const os::Path& journal,
                                  std::span<const tables::TableDef* const> ownTables, const Error& failure) {
    if (!station.files().exists(journal)) throw failure;
    try {
        settle(station, journal, ownTables);
    } catch (const Error&) {
        throw failure;
    }
    throw Error{failure.number(), failure.message() + " Nada foi gravado.", failure.where()};
}

}  // namespace orvak::common
