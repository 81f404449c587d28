/*
 * Turns the statements of schema files into finished tables, with their derivations, numbered
 * groups, indexes and rebuild rules resolved against the fields. SchemaReader first sorts the
 * statements of all the files by table and resolves nothing until the tables are asked for. Each
 * table then gets a TableReader of its own, which calls back into SchemaReader for the fields of a
 * table it derives from, so reading one table may first read others. The free functions take words
 * off a Statement and depend on being called in the order in which the words stand.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "schema/model.h"
#include "schema/statement.h"

namespace orvak::schema {
namespace {

// Names that agree in their first ten characters, whatever the case, mean the same field:
// descricao01 and descricao02 both become descricao0.
constexpr std::size_t storedNameLength = 10;
// Checked once the layout is complete, so a derived table may exceed it until its drops are read.
constexpr std::size_t maxFields = 255;
constexpr int maxTextWidth = 255;
constexpr int maxNumberWidth = 20;

using Fields = std::vector<Field>;

std::string storedName(std::string_view name) {
    return lower(name.substr(0, storedNameLength));
}

// Also tells a field from a keyword: `index L` is a field called index, while `index byData ...`
// declares an index.
bool isTypeLetter(std::string_view word) {
    return isOneOf(word, {"C", "N", "D", "L", "M", "G"});
}

// The statement only gives an error its place. As fail does not return, the position is within the
// fields.
std::size_t positionOf(const Fields& fields, std::string_view name, const Statement& statement) {
    const auto found =
        std::ranges::find(fields, storedName(name), [](const Field& field) { return storedName(field.name); });
    if (found == fields.end()) statement.fail(format("there is no field '{}'", name));
    return found - fields.begin();
}

// The double mark is replaced first, or each of its halves would be taken for a single one: for
// number 1, `banco##` gives banco01 and not banco11.
std::string memberName(const std::string& pattern, int number) {
    return replaceAll(replaceAll(pattern, "##", zeroPadded(number, 2)), "#", std::to_string(number));
}

Field readField(Statement& statement) {
    Field field{.name = lower(statement.name())};
    if (!isTypeLetter(statement.peek())) statement.fail(format("'{}' needs a type: C, N, D, L, M or G", field.name));
    field.type = statement.name().front();
    // D, L, M and G are followed by no width and leave it at 0.
    if (field.type != 'C' && field.type != 'N') return field;

    field.width = statement.integer();
    if (field.type == 'N' && statement.accept(".")) field.decimals = statement.integer();
    const int maxWidth = field.type == 'C' ? maxTextWidth : maxNumberWidth;
    // The decimals must be fewer than the width: `N 2.2` is refused, `N 9.1` passes.
    if (field.width < 1 || field.width > maxWidth || field.decimals >= field.width) {
        statement.fail(format("'{}' has an impossible width", field.name));
    }
    return field;
}

// Both ends are included, and a range that runs backwards is refused, so the callers get at least
// one number.
std::pair<int, int> readNumbers(Statement& statement) {
    const int first = statement.integer();
    statement.expect("..");
    const int last = statement.integer();
    if (last < first) statement.fail("the numbers run backwards");
    return {first, last};
}

// Gives at least one field. A comma may end the statement, as when the last line of a file ends
// with one.
Fields readPlainFields(Statement& statement) {
    Fields fields;
    do {
        fields.push_back(readField(statement));
    } while (statement.accept(",") && !statement.atEnd());
    return fields;
}

// The numbers run outside and the patterns inside: `for 1..2: banco## C 5, valor# N 12.2` gives
// banco01, valor1, banco02, valor2.
Fields readNumberedFields(Statement& statement) {
    const auto [first, last] = readNumbers(statement);
    statement.expect(":");
    const Fields patterns = readPlainFields(statement);
    Fields fields;
    for (int number = first; number <= last; ++number) {
        for (const Field& pattern : patterns) {
            Field& field = fields.emplace_back(pattern);
            field.name = memberName(pattern.name, number);
            // A name without a mark joins no group. Over several numbers it comes out repeatedly,
            // which insert refuses as a field listed twice.
            if (field.name == pattern.name) continue;
            field.group = pattern.name;
            field.number = number;
        }
    }
    return fields;
}

Fields readFields(Statement& statement) {
    // With a type letter after it, `for` is the name of a field. Otherwise accept takes the word,
    // and the numbers come next.
    const bool numbered = !isTypeLetter(statement.peek(1)) && statement.accept("for");
    Fields fields = numbered ? readNumberedFields(statement) : readPlainFields(statement);
    // One comment stands before the whole statement, so the first field alone gets it.
    fields.front().comment = statement.comment();
    for (const Field& field : fields) {
        if (contains(field.name, "#")) statement.fail(format("'{}' is outside a 'for'", field.name));
    }
    return fields;
}

/// Reads `a..b`, `a..`, `..b`, `a` or nothing, as the positions from the first to one past the last.
std::pair<std::size_t, std::size_t> readStretch(Statement& statement, const Fields& fields) {
    // Nothing means every field, as in `from venda`.
    if (statement.atEnd()) return {0, fields.size()};
    const std::size_t first = statement.peek() == ".." ? 0 : positionOf(fields, statement.name(), statement);
    if (!statement.accept("..")) return {first, first + 1};
    if (statement.atEnd() || statement.peek() == ",") return {first, fields.size()};
    const std::size_t last = positionOf(fields, statement.name(), statement);
    if (last < first) statement.fail("the stretch runs backwards");
    // Among nota, data, valor1 and valor2, `..valor2` gives {0, 4} and `data..valor1` gives {1,
    // 3}.
    return {first, last + 1};
}

// Functions nest, and each call marks the part that the inner one returns: `left(upper(nota), 3)`
// reads nota, sets upper, then sets left to 3. Without a parenthesis the word is a field, even if
// it is spelled like a function.
KeyPart readKeyPart(Statement& statement, const Fields& fields) {
    const std::string name = statement.name();
    if (!statement.accept("(")) {
        const Field& field = fields[positionOf(fields, name, statement)];
        if (field.type == 'M' || field.type == 'G') statement.fail(format("the memo '{}' cannot be a key", name));
        return {.field = field};
    }

    static const std::map<std::string, char> argumentTypes{{"ymd", 'D'}, {"left", 'C'}, {"upper", 'C'}, {"num", 'N'}};
    if (!argumentTypes.contains(name)) statement.fail(format("there is no function '{}'", name));
    KeyPart part = readKeyPart(statement, fields);
    // This looks at the type of the field itself, not at what an inner function makes of it, so
    // `left(num(valor1), 3)` is refused: valor1 is still N.
    if (part.field.type != argumentTypes.at(name))
        statement.fail(format("'{}' cannot take '{}'", name, part.field.name));
    if (name == "upper") part.upper = true;
    if (name == "num") part.asText = true;
    if (name == "left") {
        statement.expect(",");
        part.left = statement.integer();
    }
    statement.expect(")");
    return part;
}

Condition readCondition(Statement& statement, const Fields& fields) {
    Condition condition{.field = fields[positionOf(fields, statement.name(), statement)]};
    if (condition.field.type != 'C') statement.fail("a condition compares text fields only");
    condition.negated = statement.accept("!=");
    if (!condition.negated) statement.expect("=");
    // The bare word means the company's number and leaves anyOf empty. The text "company" keeps
    // its quotes as a word and is not mistaken for it.
    if (statement.accept("company")) return condition;
    do {
        condition.anyOf.push_back(statement.quoted());
    } while (statement.accept("or"));
    return condition;
}

/// Reads the statements of one table.
class TableReader {
public:
    using FieldsOf = std::function<const Fields&(const std::string& table, const Statement& asker)>;

    explicit TableReader(FieldsOf fieldsOf) : fieldsOf_{std::move(fieldsOf)} {}

    // Takes the statements by value because reading uses up their words. The pointers kept below
    // stay valid, as the vector does not change size.
    Table read(std::vector<Statement> statements) {
        readHeading(statements.front());
        // Indexes and rules may name fields that are listed after them.
        std::vector<Statement*> aboutFields;
        for (Statement& statement : std::span{statements}.subspan(1)) {
            // Only peeks, so the keyword is still there for the second pass to take.
            const bool isRule = isOneOf(statement.peek(), {"index", "rebuild"}) && !isTypeLetter(statement.peek(1));
            if (isRule) {
                aboutFields.push_back(&statement);
                continue;
            }
            readLayout(statement);
            statement.expectEnd();
        }
        if (table_.fields.empty() || table_.fields.size() > maxFields) {
            statements.front().fail(format("a table has from 1 to {} fields", maxFields));
        }
        for (Statement* statement : aboutFields) {
            if (statement->name() == "index") {
                readIndex(*statement);
            } else {
                readRebuild(*statement);
            }
            statement->expectEnd();
        }
        return table_;
    }

private:
    // The file is the table's name as written unless a `file` option replaces it; the name itself
    // is kept in small letters.
    void readHeading(Statement& statement) {
        table_.comment = statement.comment();
        statement.expect("table");
        table_.file = statement.name();
        table_.name = lower(table_.file);
        statement.expect("in");
        table_.folder = statement.name();
        if (!isOneOf(table_.folder, {"company", "network", "program"})) {
            statement.fail("the folder is company, network or program");
        }
        while (!statement.atEnd()) {
            if (statement.accept("older")) {
                table_.older = true;
            } else if (statement.accept("workstation")) {
                table_.workstation = true;
            } else {
                statement.expect("file");
                table_.file = statement.name();
            }
        }
    }

    // Layout statements work on the fields as the earlier ones left them, so their order matters.
    // A failed accept takes nothing, which lets the keywords be tried in turn.
    void readLayout(Statement& statement) {
        if (!isTypeLetter(statement.peek(1))) {
            if (statement.accept("from")) return readFrom(statement);
            if (statement.accept("change")) return readChange(statement);
            if (statement.accept("drop")) return readDrop(statement);
            if (statement.accept("after")) return readAfter(statement);
            if (statement.accept("group")) return readGroup(statement);
        }
        insert(table_.fields.size(), readFields(statement), statement);
    }

    // Checks the whole table after each insertion, so a field that clashes must be dropped before
    // its replacement is added.
    void insert(std::size_t position, std::span<const Field> fields, const Statement& statement) {
        table_.fields.insert(table_.fields.begin() + position, fields.begin(), fields.end());
        std::set<std::string> names;
        for (const Field& field : table_.fields) {
            if (!names.insert(storedName(field.name)).second)
                statement.fail(format("'{}' is listed twice", field.name));
        }
    }

    void readFrom(Statement& statement) {
        // The source belongs to another table, since a table deriving from itself has failed by
        // now. Inserting into this one therefore cannot move the fields being copied.
        const Fields& source = fieldsOf_(lower(statement.name()), statement);
        do {
            const auto [first, end] = readStretch(statement, source);
            insert(table_.fields.size(), std::span{source}.subspan(first, end - first), statement);
        } while (statement.accept(","));
    }

    void readChange(Statement& statement) {
        for (const Field& change : readFields(statement)) {
            // Name, group and number stay as they were, so a changed valor1 remains in its group.
            Field& field = table_.fields[positionOf(table_.fields, change.name, statement)];
            field.type = change.type;
            field.width = change.width;
            field.decimals = change.decimals;
            if (!change.comment.empty()) field.comment = change.comment;
        }
    }

    void readDrop(Statement& statement) {
        do {
            // readStretch would take an empty stretch for all the fields and clear the table.
            if (statement.atEnd()) statement.fail("nothing to drop");
            // Positions are looked up anew for each stretch, because the erasure before it has
            // shifted the fields.
            const auto [first, end] = readStretch(statement, table_.fields);
            table_.fields.erase(table_.fields.begin() + first, table_.fields.begin() + end);
        } while (statement.accept(","));
    }

    void readAfter(Statement& statement) {
        const std::size_t position = positionOf(table_.fields, statement.name(), statement);
        statement.expect(":");
        insert(position + 1, readFields(statement), statement);
    }

    // Puts fields that are already listed into a group: `group valor# 1..2` needs both valor1 and
    // valor2.
    void readGroup(Statement& statement) {
        const std::string pattern = lower(statement.name());
        const auto [first, last] = readNumbers(statement);
        for (int number = first; number <= last; ++number) {
            Field& field = table_.fields[positionOf(table_.fields, memberName(pattern, number), statement)];
            field.group = pattern;
            field.number = number;
        }
    }

    void readIndex(Statement& statement) {
        // Braces evaluate their initializers from left to right, so the first word is the name and
        // the second the file.
        Index index{.name = statement.name(), .file = statement.name(), .comment = statement.comment()};
        for (const Index& other : table_.indexes) {
            if (other.name == index.name || equalIgnoringCase(other.file, index.file)) {
                statement.fail(format("'{}' has the name or the file of another index", index.name));
            }
        }
        index.unique = statement.accept("unique");
        statement.expect(":");
        do {
            index.key.push_back(readKeyPart(statement, table_.fields));
        } while (statement.accept("+"));
        if (statement.accept("where")) {
            do {
                index.conditions.push_back(readCondition(statement, table_.fields));
            } while (statement.accept("and"));
        }
        table_.indexes.push_back(std::move(index));
    }

    void readRebuild(Statement& statement) {
        Rebuild& rule = table_.rebuild;
        // "never" marks that no rule has been read. It cannot be written in a schema, as the last
        // branch below refuses it.
        if (rule.when != "never") statement.fail("a table has one rebuild rule");
        rule.when = statement.name();
        if (rule.when == "under") {
            rule.fieldCount = statement.integer();
        } else if (rule.when == "without" || rule.when == "narrower") {
            // The first word is taken as a field even if it is `empty`; after that, `empty` ends
            // the list. The copies hold the final widths, since rules are read after the layout.
            do {
                rule.fields.push_back(table_.fields[positionOf(table_.fields, statement.name(), statement)]);
            } while (!statement.atEnd() && statement.peek() != "empty");
        } else if (rule.when != "always") {
            statement.fail("a table is rebuilt without, under, narrower or always");
        }
        rule.empty = statement.accept("empty");
    }

    FieldsOf fieldsOf_;
    Table table_;
};

/// Reads each table when it is first wanted, so that one may derive from another anywhere in the schema.
class SchemaReader {
public:
    // Each file must begin with a heading, as `current` starts out null for each. The pointer
    // survives new entries because a map does not move its elements.
    void add(const SourceFile& file) {
        std::vector<Statement>* current = nullptr;
        for (Statement& statement : statementsOf(file)) {
            // The third word is checked too, so that a field such as `table C 5` opens no new
            // table.
            if (statement.peek() == "table" && statement.peek(2) == "in") {
                current = &entries_[lower(statement.peek(1))].statements;
                // The heading is stored with its statements, so a list that is not empty means an
                // earlier definition, in this file or another.
                if (!current->empty()) statement.fail(format("the table '{}' is defined twice", statement.peek(1)));
            }
            if (!current) statement.fail("expected 'table NAME in FOLDER'");
            current->push_back(std::move(statement));
        }
    }

    std::vector<Table> tables() {
        std::vector<Table> tables;
        tables.reserve(entries_.size());
        // The map gives the order by name. Each table is copied, and the original stays for tables
        // that derive from it.
        for (const auto& [name, entry] : entries_) tables.push_back(table(name, entry.statements.front()));
        return tables;
    }

private:
    struct Entry {
        std::vector<Statement> statements;
        bool started = false;
        std::optional<Table> table;
    };

    const Table& table(const std::string& name, const Statement& asker) {
        if (!entries_.contains(name)) asker.fail(format("there is no table '{}'", name));
        Entry& entry = entries_.at(name);
        // This must come before the test of `started`, which stays true: a finished table wanted a
        // second time would otherwise count as deriving from itself.
        if (entry.table) return *entry.table;
        // Started but not finished means that the request came from the table's own reading,
        // directly or through other tables.
        if (std::exchange(entry.started, true)) asker.fail(format("'{}' derives from itself", name));

        TableReader reader{[this](const std::string& source, const Statement& from) -> const Fields& {
            return table(source, from).fields;
        }};
        return entry.table.emplace(reader.read(entry.statements));
    }

    std::map<std::string, Entry> entries_;
};

}  // namespace

std::vector<Table> parse(const std::vector<SourceFile>& files) {
    SchemaReader reader;
    for (const SourceFile& file : files) reader.add(file);
    return reader.tables();
}

}  // namespace orvak::schema
