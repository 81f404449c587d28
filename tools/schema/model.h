#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// The schema with its derivations and groups worked out. docs/schema.md describes its text.
namespace orvak::schema {

struct Field {
    std::string name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
    std::string comment;
    std::string group;  ///< The pattern of its group, such as `valor#`; empty if it is in none.
    int number = 0;     ///< Its number in that group.
};

struct KeyPart {
    Field field;
    int left = 0;
    bool upper = false;
    bool asText = false;
};

struct Condition {
    Field field;
    std::vector<std::string> anyOf;  ///< Empty for the company's number.
    bool negated = false;
};

struct Index {
    std::string name;
    std::string file;
    std::string comment;
    bool unique = false;
    std::vector<KeyPart> key;
    std::vector<Condition> conditions;
};

struct Rebuild {
    std::string when = "never";
    std::vector<Field> fields;
    int fieldCount = 0;
    bool empty = false;
};

struct Table {
    std::string name;
    std::string file;
    std::string folder;
    std::string comment;
    bool older = false;
    bool workstation = false;
    std::vector<Field> fields;
    std::vector<Index> indexes;
    Rebuild rebuild;
};

struct SourceFile {
    std::string name;
    std::string text;
};

/// The message begins with the file and the line.
struct SchemaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The tables of all the files, in order of name. Throws SchemaError at the first mistake.
std::vector<Table> parse(const std::vector<SourceFile>& files);

/// The C++ source for the tables; the names are relative to the include folder.
std::vector<SourceFile> generate(const std::vector<Table>& tables);

}  // namespace orvak::schema
