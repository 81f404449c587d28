/*
 * Builds a sample table out of compile-time constants, from fields through keys and conditions to
 * indexes and the table itself, and gives tests what they need to fill, open and check it. The
 * definitions build on one another, so their order matters. The fixture creates the table on disk
 * under its own root before a test body runs; tests then open it through the fixture, append rows
 * made by the helpers and read columns back as text to compare.
 */
#pragma once

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/format.h"
#include "platform/tables/table_file.h"
#include "support/basics/temporary_root.h"

// For the engine's own tests: a small table with every type of field and every kind of index.
namespace orvak::tables::sample {

inline constexpr TextField emp{"emp", FieldType::text, 2};
inline constexpr TextField codigo{"codigo", FieldType::text, 6};
inline constexpr TextField desc{"desc", FieldType::text, 200};
inline constexpr NumberField quant{"quant", FieldType::number, 8, 2};
inline constexpr NumberField venda{"venda", FieldType::number, 5, 2};
inline constexpr DateField data{"data", FieldType::date};
inline constexpr LogicalField ativo{"ativo", FieldType::logical};
inline constexpr TextField obs{"obs", FieldType::memo};
inline constexpr TextField foto{"foto", FieldType::general};
inline constexpr FieldSpec fields[]{emp, codigo, desc, quant, venda, data, ativo, obs, foto};

inline constexpr KeyPart codigoKey[]{{codigo}};
/// Long, so that a few hundred rows make a tree of three levels.
inline constexpr KeyPart descKey[]{{.field = desc, .upper = true}, {codigo}};
// Only the first two characters of `codigo` count here: codes AB1 and AB2 share the part "AB", and
// the date then decides their order.
inline constexpr KeyPart dataKey[]{{.field = codigo, .left = 2}, {data}};
inline constexpr KeyPart quantKey[]{{quant}};
inline constexpr Condition ownCompany[]{{emp, {}}};

inline constexpr IndexDef byCodigo{"byCodigo", "codigo", codigoKey};
inline constexpr IndexDef byDesc{"byDesc", "desc", descKey};
inline constexpr IndexDef byData{"byData", "data", dataKey};
inline constexpr IndexDef byQuant{"byQuant", "quant{company}", quantKey, ownCompany};
inline constexpr IndexDef distinct{"distinct", "distinct", codigoKey, {}, true};
// Holds addresses, not copies. `inOrderOf` in the model tells the indexes apart by address, so
// hand it these very objects.
inline constexpr const IndexDef* indexes[]{&byCodigo, &byDesc, &byData, &byQuant, &distinct};

inline constexpr TableDef table{"item", "item", fields, indexes};

using Texts = std::vector<std::string>;

inline Texts column(const Rows& rows, const TextField& field = codigo) {
    Texts texts;
    for (const Row& row : rows) texts.push_back(row[field]);
    return texts;
}

// The fixed `emp` of "00" is what the model expects of rows in `byQuant`. Nothing is stored until
// the caller appends the row.
inline Row item(std::string_view code, std::string_view description = "", Decimal quantity = 0) {
    return Row{table}.set(emp, "00").set(codigo, code).set(desc, description).set(quant, quantity);
}

// Matches a callable, so wrap the call under test in a lambda. It fails if nothing is thrown, if
// another type is thrown, or if the number differs.
inline testing::Matcher<std::function<void()>> throwsError(ErrorNumber number) {
    return testing::Throws<Error>(testing::Property(&Error::number, number));
}

/// Runs a script of python3, in which `path` is the name of the table on this computer, and answers what it prints.
inline std::string python(const support::TemporaryRoot& root, const os::Path& table, const std::string& script) {
    const os::FileSystem& files = root.files();
    files.write("script.py", format("path = '{}'\n{}", files.nativePath(table), script));
    const std::string command =
        format("/usr/bin/python3 -X utf8 '{}' > '{}' 2>&1", files.nativePath("script.py"), files.nativePath("out"));
    // A non-zero exit fails the test without ending it, since ASSERT_EQ cannot be used in a
    // function that returns a value. The script's errors go to the same file as its output, so a
    // traceback shows in the failure message.
    EXPECT_EQ(std::system(command.c_str()), 0)  // NOLINT(bugprone-command-processor): the test's own command line
        << files.read("out");
    return files.read("out");
}

class Fixture : public testing::Test {
protected:
    // Runs before the members of a derived fixture are initialised, so these can already open the
    // table.
    Fixture() { file().create(); }

    TableFile file(Naming naming = {}) const { return {root.files(), root.files().home(), table, std::move(naming)}; }

    Table tableWith(const Texts& codes) const {
        Table items = file().open();
        for (const std::string& code : codes) items.append(item(code));
        return items;
    }

    // Being a member of the base, it outlives the tables that a derived fixture keeps as members.
    support::TemporaryRoot root;
};

}  // namespace orvak::tables::sample
