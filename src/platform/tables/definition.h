#pragma once

#include <span>
#include <string_view>

#include "platform/tables/field.h"

// What the schema says about a table. These are constants, generated as docs/schema.md describes.
namespace orvak::tables {

/// One of the fields that are joined to make an index key.
struct KeyPart {
    FieldSpec field;
    int left = 0;         ///< Only so many characters count; 0 for all.
    bool upper = false;   ///< In capitals.
    bool asText = false;  ///< A number as twelve characters with two decimals.
};

/// A comparison that a row must pass to appear in an index.
struct Condition {
    FieldSpec field;
    std::span<const std::string_view> anyOf;  ///< Empty stands for the company's number.
    bool negated = false;
};

/// Like a field, an index binds by name: given to another table, it means that table's index of the same name.
struct IndexDef {
    std::string_view name;
    std::string_view file;  ///< Without extension; `{company}` stands for the company's number.
    std::span<const KeyPart> key;
    std::span<const Condition> conditions = {};
    bool unique = false;  ///< Shows only the first row of each key.
};

enum class Folder { company, network, program };

/// The level of the file format. Both are read; this says which is written.
enum class Level { current, older };

/// When the table set-up makes an existing table anew.
struct RebuildRule {
    enum class When { never, always, without, under, narrower };

    When when = When::never;
    std::span<const FieldSpec> fields = {};  ///< For `without` and `narrower`.
    int fieldCount = 0;                      ///< For `under`.
    bool empty = false;                      ///< The rows are not kept.
};

struct TableDef {
    std::string_view name;
    std::string_view file;  ///< Without extension.
    std::span<const FieldSpec> fields;
    std::span<const IndexDef* const> indexes = {};
    Folder folder = Folder::company;
    Level level = Level::current;
    bool perWorkstation = false;  ///< Its files' names begin with the workstation's number.
    RebuildRule rebuild = {};
};

}  // namespace orvak::tables
