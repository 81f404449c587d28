/*
 * Turns the tables of the schema into C++ source text: a catalogue header, a catalogue source and
 * one header for each table. The table headers hold the field constants and field groups, and only
 * declare the table and its indexes; the catalogue source defines those, inside the same
 * namespaces. Both sides must therefore spell a name alike, which they do by passing it through
 * the same function. Nothing is written to disk here; the caller receives paths and contents.
 */
#include <map>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "schema/model.h"

namespace orvak::schema {
namespace {

constexpr std::string_view notice = "// Generated from src/data/schema. Edit the schema, not this file.\n";

/// The keywords, the small-letter macros of common headers, and the names that a table's header itself uses.
constexpr std::string_view takenNames =
    " alignas alignof and and_eq asm assert auto bitand bitor bool break case catch char class compl concept const "
    "consteval constexpr constinit continue decltype default delete do double else enum errno explicit export extern "
    "false far float for friend goto if inline int linux long mutable namespace near new noexcept not not_eq nullptr "
    "operator or or_eq private protected public register requires return short signed sizeof static std stderr stdin "
    "stdout struct switch table tables template this throw true try typedef typeid typename union unix unsigned using "
    "virtual void volatile while xor xor_eq ";

// The spaces on both sides make it match whole words only: `register` becomes `register_`, while
// `registers` stays. The list must keep a space at its beginning, at its end and between its
// lines.
std::string identifier(const std::string& name) {
    return contains(takenNames, ' ' + name + ' ') ? name + '_' : name;
}

// `enumerator` completes tables::FieldType::, and `value` is the template argument of
// tables::Field.
struct TypeNames {
    std::string_view enumerator;
    std::string_view value;
};

// A letter without a case of its own counts as text. Memo and general fields share the value type
// of text but keep their own enumerators.
TypeNames typeNames(char type) {
    switch (type) {
        case 'N':
            return {"number", "Decimal"};
        case 'D':
            return {"date", "Date"};
        case 'L':
            return {"logical", "bool"};
        case 'M':
            return {"memo", "std::string"};
        case 'G':
            return {"general", "std::string"};
        default:
            return {"text", "std::string"};
    }
}

// The quoted name stays as the schema has it, and only the constant's name may gain an underscore.
// A numeric field `class` of width 5 with 2 decimals gives Field<Decimal> class_{"class",
// tables::FieldType::number, 5, 2}. The comment goes directly in front of the declaration, so it
// must bring its own line break.
std::string fieldConstant(const Field& field) {
    const TypeNames type = typeNames(field.type);
    return format("{}inline constexpr tables::Field<{}> {}{{\"{}\", tables::FieldType::{}, {}, {}}};\n", field.comment,
                  type.value, identifier(field.name), field.name, type.enumerator, field.width, field.decimals);
}

std::string fieldList(const std::vector<Field>& fields) {
    std::vector<std::string> names;
    names.reserve(fields.size());
    for (const Field& field : fields) names.push_back(identifier(field.name));
    return join(names, ", ");
}

/// The array of a group. Nothing where a derived layout has left a gap in it or mixed its types.
std::string groupConstant(const std::string& name, const std::map<int, Field>& members) {
    // `members` must not be empty; the caller creates a group only when it has a field to put in.
    const Field& first = members.begin()->second;
    const std::string_view type = typeNames(first.type).value;
    std::vector<Field> fields;
    for (const auto& [number, field] : members) {
        // The numbers must run on from the first without a gap. With 1, 2 and 4, two fields are
        // held when 4 arrives, 3 is expected, and the whole group is dropped. Value types are
        // compared, not letters, so text and memo may stand together.
        if (number != first.number + std::ssize(fields) || typeNames(field.type).value != type) return {};
        fields.push_back(field);
    }
    return format(
        "inline constexpr tables::Field<{0}> {1}Members[]{{{2}}};\n"
        "inline constexpr tables::FieldGroup<{0}> {1}{{{3}, {1}Members}};\n",
        type, name, fieldList(fields), first.number);
}

// The inner map sorts the members by number whatever their order in the table, which the check for
// gaps relies on.
std::string groupConstants(const Table& table) {
    std::map<std::string, std::map<int, Field>> groups;
    for (const Field& field : table.fields) {
        if (field.group.empty()) continue;
        // Both `item##` and `item#` become `itemN`, since # cannot stand in a C++ name. Where two
        // fields share a group and a number, the later one replaces the earlier.
        groups[replaceAll(replaceAll(field.group, "##", "#"), "#", "N")][field.number] = field;
    }
    std::string code;
    for (const auto& [name, members] : groups) code += groupConstant(name, members);
    return code;
}

std::string header(const Table& table) {
    std::string code = format("{}#pragma once\n\n#include \"platform/tables/definition.h\"\n\n", notice);
    code += format("{}namespace orvak::data::{} {{\n\n", table.comment, identifier(table.name));
    code += "extern const tables::TableDef table;\n\n";
    for (const Field& field : table.fields) code += fieldConstant(field);
    // The groups follow the fields because their arrays name the field constants, which must
    // already be declared.
    code += '\n' + groupConstants(table) + '\n';
    for (const Index& index : table.indexes) {
        code += format("{}extern const tables::IndexDef {};\n", index.comment, identifier(index.name));
    }
    return code + "\n}\n";
}

// Writes the arrays of texts before the array of conditions, which refers to them.
std::string conditionDefinitions(const Index& index) {
    std::string code;
    std::vector<std::string> conditions;
    for (const Condition& condition : index.conditions) {
        std::string texts = "{}";
        if (!condition.anyOf.empty()) {
            // The number is the condition's position, counted from 0, and not a count of the
            // arrays. For an index `open` whose second condition alone has texts, the array is
            // openTexts1.
            texts = format("{}Texts{}", index.name, conditions.size());
            code += format("constexpr std::string_view {}[]{{\"{}\"}};\n", texts, join(condition.anyOf, "\", \""));
        }
        conditions.push_back(format("{{{}, {}, {}}}", identifier(condition.field.name), texts, condition.negated));
    }
    return code + format("constexpr tables::Condition {}Conditions[]{{{}}};\n", index.name, join(conditions, ", "));
}

// Writes the key and any conditions first, as the definition at the end refers to both. The helper
// arrays use the bare index name, because the added ending already keeps them from being a
// keyword.
std::string indexDefinition(const Index& index) {
    std::vector<std::string> parts;
    parts.reserve(index.key.size());
    for (const KeyPart& part : index.key) {
        parts.push_back(format("{{{}, {}, {}, {}}}", identifier(part.field.name), part.left, part.upper, part.asText));
    }
    std::string code = format("constexpr tables::KeyPart {}Key[]{{{}}};\n", index.name, join(parts, ", "));
    if (!index.conditions.empty()) code += conditionDefinitions(index);
    // The header's extern declaration gives this const object external linkage; without it, a
    // const at namespace scope would be local to the source file. `constinit` makes the compiler
    // reject an initialiser that would have to run at startup.
    return code + format("constinit const tables::IndexDef {0}{{\"{1}\", \"{2}\", {1}Key, {3}, {4}}};\n",
                         identifier(index.name), index.name, index.file,
                         index.conditions.empty() ? "{}" : index.name + "Conditions", index.unique);
}

// The namespace opened here lies within orvak::data, so it is the one that the table's header
// declares. It also keeps names such as allFields apart between tables and lets the fields be
// named without a prefix.
std::string tableDefinition(const Table& table) {
    std::string code = format("\nnamespace {} {{\n", identifier(table.name));
    code += format("constexpr tables::FieldSpec allFields[]{{{}}};\n", fieldList(table.fields));
    std::vector<std::string> indexes;
    for (const Index& index : table.indexes) {
        code += indexDefinition(index);
        indexes.push_back('&' + identifier(index.name));
    }
    // C++ has no arrays of length zero, so the array is left out when there are no indexes, and
    // the definition below gets {} in its place. The fields of the rebuild rule are treated in the
    // same way.
    if (!indexes.empty())
        code += format("constexpr const tables::IndexDef* allIndexes[]{{{}}};\n", join(indexes, ", "));

    const Rebuild& rule = table.rebuild;
    if (!rule.fields.empty())
        code += format("constexpr tables::FieldSpec ruleFields[]{{{}}};\n", fieldList(rule.fields));
    // One initialiser is put together by this statement and the next two, so their order is that
    // of the members of TableDef.
    code += format("constinit const tables::TableDef table{{\"{}\", \"{}\", allFields, {}, tables::Folder::{}, ",
                   table.name, table.file, indexes.empty() ? "{}" : "allIndexes", table.folder);
    code += format("tables::Level::{}, {}, ", table.older ? "older" : "current", table.workstation);
    // Of the two braces that this leaves at the end, the first closes the rebuild rule and the
    // second the table opened above.
    code += format("{{tables::RebuildRule::When::{}, {}, {}, {}}}}};\n", rule.when,
                   rule.fields.empty() ? "{}" : "ruleFields", rule.fieldCount, rule.empty);
    return code + "}\n";
}

constexpr std::string_view catalogueHeader = R"(#pragma once

#include "platform/tables/definition.h"

namespace orvak::data {

/// Every table of the schema, in order of name.
std::span<const tables::TableDef* const> allTables();
/// The table of that name, in any letter case; null if there is none.
const tables::TableDef* findTable(std::string_view name);

}
)";

// This text is passed to format as an argument and not as the pattern, so its braces stay single.
constexpr std::string_view findTableDefinition = R"(
const tables::TableDef* findTable(std::string_view name) {
    for (const tables::TableDef* table : allTables()) {
        if (equalIgnoringCase(table->name, name)) return table;
    }
    return nullptr;
}
)";

// The order of `tables` becomes the order of the catalogue. Nothing here sorts them, so the caller
// must pass them by name to keep what the generated header promises.
std::string catalogueSource(const std::vector<Table>& tables) {
    std::string code = format("{}#include \"data/tables/catalogue.h\"\n\n#include <array>\n\n", notice);
    code += "#include \"platform/base/text.h\"\n";
    for (const Table& table : tables) code += format("#include \"data/tables/{}.h\"\n", table.name);
    code += "\nnamespace orvak::data {\n";
    for (const Table& table : tables) code += tableDefinition(table);

    code += "\nstd::span<const tables::TableDef* const> allTables() {\n";
    // The generated array is static because the function returns a span over it, which must stay
    // valid after the return.
    code += format("    static constexpr std::array<const tables::TableDef*, {}> all{{\n", tables.size());
    for (const Table& table : tables) code += format("        &{}::table,\n", identifier(table.name));
    return code + format("    }};\n    return all;\n}}\n{}\n}}\n", findTableDefinition);
}

}  // namespace

// The file name uses the plain table name, as the catalogue's include lines do. A table `register`
// thus gets register.h, although its namespace is `register_`.
std::vector<SourceFile> generate(const std::vector<Table>& tables) {
    std::vector<SourceFile> files{{"data/tables/catalogue.h", format("{}{}", notice, catalogueHeader)},
                                  {"data/tables/catalogue.cpp", catalogueSource(tables)}};
    for (const Table& table : tables) files.push_back({format("data/tables/{}.h", table.name), header(table)});
    return files;
}

}  // namespace orvak::schema
