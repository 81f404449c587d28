/*
 * Runs Python scripts that write tables and read them back, and holds what the engine reports
 * against the result. The parameterized cases write one small table for each kind and compare two
 * text listings of the same format. The other fixtures prepare files, try openings and writes on
 * them, and check values, errors and bytes. Where files must stay unchanged, their bytes are taken
 * after the setup and before the first opening under test, because a later copy would hide a
 * change made by that opening.
 */
#include <unistd.h>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/engine/code_pages.h"
#include "platform/tables/test_fixture.h"

// Tables that other programs wrote: each value is read as python3-dbfread reads it, and no opening for reading
// changes a byte.
namespace orvak::tables::sample {
namespace {

/// One way in which python3-dbf writes a table.
struct Kind {
    // Goes into dbf_type and, together with the code page, into the name of the test.
    std::string_view type;      ///< As python3-dbf names the level.
    std::string_view codePage;  ///< As Python names it.
    std::string_view name;      ///< Of the first field, in letters of that code page.
    std::string_view text;
    bool memos;
    // Becomes the width of the field `wide`: 20 digits hold 2 to the 66th, 73786976294838206464,
    // and 19 hold 2 to the 62nd, 4611686018427387904.
    int widest;  ///< The most digits that python3-dbf lets a number have at that level.
    // The 66th power is beyond a 64-bit integer, so those kinds also show that such a number is
    // kept whole.
    int power;   ///< A power of two with that many digits, which it writes exactly.
};

// Type and code page together must differ from entry to entry, as they make up test names such as
// vfp_cp1252. Names and texts have letters outside ASCII, so that a wrong code page shows.
const Kind kinds[]{
    {"vfp", "cp1252", "ação", "Pão d'água € “x”", true, 20, 66}, {"vfp", "cp850", "preço", "Maçã é", true, 20, 66},
    {"fp", "cp437", "preço", "Café ñ ü", true, 20, 66},          {"fp", "cp1251", "цена", "Привет", true, 20, 66},
    {"db3", "cp1252", "código", "Coração", false, 19, 62},       {"db3", "cp850", "descrição", "Ação", false, 19, 62},
};

/// Every value of every row, live ones first and then deleted ones, as python3-dbfread shows them.
const std::string dbfreadListing = R"(
import dbfread
table = dbfread.DBF(path, char_decode_errors='strict')
def shown(field, value):
    if value is None:
        return {'L': 'F', 'N': '-', 'D': '-'}.get(field.type, '')
    if field.type == 'L':
        return 'T' if value else 'F'
    if field.type == 'D':
        return value.strftime('%Y%m%d')
    text = str(value)
    return text[:-2] if field.type == 'N' and text.endswith('.0') else text
print('|'.join(''.join(c.lower() if c.isascii() else c for c in field.name) for field in table.fields))
for rows, mark in ((table, ' '), (table.deleted, '*')):
    for row in rows:
        print(mark + '|'.join(shown(field, value) for field, value in zip(table.fields, row.values())))
)";

// Gives a value the form that the script prints. Logicals come first because the script shows an
// empty one as F, not as a dash. The dash keeps an empty number or date apart from a zero or a
// text.
std::string shown(const Row& row, const Column& column) {
    if (column.type == FieldType::logical) return row.value(column).logical() ? "T" : "F";
    if ((column.type == FieldType::number || column.type == FieldType::date) && row.isEmpty(column)) return "-";
    // Numbers must come out without needless zeros: the script cuts 100.0 to 100 and keeps -12.5.
    return row.value(column).text();
}

/// The same listing, as the engine reads the table.
std::string ourListing(const Table& table, CodePage codePage) {
    const auto columns = table.layout().columns();
    std::vector<std::string> names;
    // The layout holds a name as bytes of the table's code page, with only ASCII capitals made
    // small, and the script lowers its names in the same way.
    for (const Column& column : columns) names.push_back(decodeText(column.name, codePage));
    std::string listing = join(names, "|") + '\n';
    // Two passes over the same rows give the script's order. In the test the second of four rows
    // is deleted, so the lines are the names, then rows 1, 3, 4 and 2.
    for (const bool deleted : {false, true}) {
        for (const Row& row : table.rows().withDeleted()) {
            if (row.deleted() != deleted) continue;
            std::vector<std::string> values;
            for (const Column& column : columns) values.push_back(shown(row, column));
            listing += (deleted ? "*" : " ") + join(values, "|") + '\n';
        }
    }
    return listing;
}

class ForeignTables : public Fixture, public testing::WithParamInterface<Kind> {};

TEST_P(ForeignTables, ReadEveryValueAsDbfreadDoes) {
    const Kind& kind = GetParam();
    const TableFile theirs{root.files(), "theirs.dbf"};
    // The arguments fill the braces in order, so script and list must change together. Without
    // memos the four arguments that ask for them are empty, and a full row has five values instead
    // of six. The third and fourth rows leave values out, to compare how empty ones are read. The
    // text stands in double quotes because one sample has an apostrophe.
    python(root, theirs.path(),
           format(R"(
import datetime, dbf
table = dbf.Table(path, '{} C(30); wide N({},0); valor N(10,2); data D; ativo L{}', dbf_type='{}', codepage='{}')
with table:
    table.append(("{}", 2 ** {}, -12.5, datetime.date(2024, 2, 29), True{}))
    table.append(('apagado', 7, 0.25, datetime.date(1999, 12, 31), False{}))
    table.append(('',))
    table.append(('fim', -3, 100, None, None{}))
    dbf.delete(table[1])
)",
                  kind.name, kind.widest, kind.memos ? "; obs M" : "", kind.type, kind.codePage, kind.text, kind.power,
                  kind.memos ? format(", \"{} \" * 40", kind.text) : "", kind.memos ? ", 'outro'" : "",
                  kind.memos ? ", ''" : ""));
    const std::string before = root.files().read(theirs.path());

    const Table table = theirs.openForReading();
    const std::string expected = python(root, theirs.path(), dbfreadListing);
    EXPECT_EQ(ourListing(table, table.layout().codePage()), expected);
    EXPECT_EQ(root.files().read(theirs.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Of, ForeignTables, testing::ValuesIn(kinds),
                         [](const auto& info) { return format("{}_{}", info.param.type, info.param.codePage); });

constexpr TextField nome{"nome", FieldType::text, 20};
constexpr KeyPart nomeKey[]{{.field = nome, .upper = true}};
constexpr IndexDef byNome{"byNome", "nome", nomeKey};
constexpr const IndexDef* nomeIndexes[]{&byNome};
constexpr FieldSpec nomeFields[]{nome};
constexpr TableDef pessoas{"pessoas", "pessoas", nomeFields, nomeIndexes};

class OtherCodePage : public Fixture {};

TEST_F(OtherCodePage, IsReadAndIndexedAsOursButRefusesWrites) {
    const TableFile file{root.files(), root.files().home(), pessoas};
    python(root, file.path(), R"(
import dbf
with dbf.Table(path, 'nome C(20)', dbf_type='vfp', codepage='cp850') as table:
    for name in ('maçã', 'Ágata', 'josé'):
        table.append((name,))
)");
    const std::string before = root.files().read(file.path());
    Table table = file.open();
    // The order is not that of a dictionary: Á lies past the ASCII letters, so Ágata comes after
    // josé and maçã.
    EXPECT_EQ(column(table.rows(byNome), nome), (Texts{"josé", "maçã", "Ágata"}));
    // The file has this name in cp850 and in small letters, so the search succeeds only if both
    // encoding and letter case are allowed for.
    EXPECT_EQ(table.find(byNome, "MAÇÃ")->get(nome), "maçã");
    EXPECT_THAT([&] { table.append(table.blank().set(nome, "novo")); }, throwsError(ErrorNumber::readOnly));
    EXPECT_THAT([&] { table.update(*table.read(1), [](Row& row) { row.set(nome, "x"); }).orThrow(); },
                throwsError(ErrorNumber::readOnly));
    EXPECT_EQ(root.files().read(file.path()), before);
}

/// A replace of the sample table that stopped between its two renames: the table is the new one, and its memo file
/// still has the name under which it was built.
class InterruptedReplace : public Fixture {
protected:
    // The good memo file is copied aside before older content takes its name, since afterwards
    // nothing would be left to copy. The M at offset 12 marks the table as not finished; the
    // opening that finishes the replace is expected to leave a zero there.
    InterruptedReplace() {
        Table items = file().open();
        items.append(item("1").set(obs, "primeiro"));
        items.append(item("2").set(obs, std::string(300, 'x')));
        root.files().copy(file().memoPath(), aside);
        root.files().write(file().memoPath(), std::string(512, '\0') + "memos de antes");
        root.files().open(file().path(), os::OpenMode::update).write(12, "M");
    }

    // An absent file reads as empty, so the lists can be compared even when nothing lies beside
    // the table.
    std::string bytesOf(const os::Path& path) const { return root.files().exists(path) ? root.files().read(path) : ""; }
    std::vector<std::string> allBytes() const {
        return {bytesOf(file().path()), bytesOf(file().memoPath()), bytesOf(aside)};
    }

    os::Path aside = root.files().home() / "item~new.fpt";
};

TEST_F(InterruptedReplace, IsFinishedByASharedOpeningWhenItsMemoFileIsWhole) {
    // Read before the openings, because the one that finishes the replace takes this name away.
    const std::string memos = root.files().read(aside);
    // The memo file still has its other name here, so the right texts must come from there: the
    // one at memoPath has older content.
    EXPECT_EQ(column(file().openForReading().rows(), obs), (Texts{"primeiro", std::string(300, 'x')}));
    // This opening finishes the replace. The checks below look for its traces: the name beside is
    // gone, the same bytes are at memoPath, and the mark is cleared.
    EXPECT_EQ(column(file().open().rows(), obs), (Texts{"primeiro", std::string(300, 'x')}));
    EXPECT_FALSE(root.files().exists(aside));
    EXPECT_EQ(root.files().read(file().memoPath()), memos);
    EXPECT_EQ(root.files().read(file().path())[12], '\0');
}

TEST_F(InterruptedReplace, LeavesBothFilesAsTheyAreWhenTheMemoFileBesideIsNotTheTables) {
    const std::function<void()> spoils[]{
        [&] { root.files().write(aside, "outro programa"); },
        [&] { root.files().open(aside, os::OpenMode::update).truncate(600); },
        [&] {
            // Now nothing is left beside the table, and the memo file under the proper name is
            // just 512 zero bytes.
            root.files().rename(aside, root.files().home() / "guardado.fpt");
            root.files().write(file().memoPath(), std::string(512, '\0'));
        },
    };
    for (const auto& spoil : spoils) {
        SCOPED_TRACE(&spoil - spoils);
        spoil();
        // Taken anew in each round, as the spoils pile up in the same files.
        const std::vector<std::string> before = allBytes();
        EXPECT_THAT([&] { file().open(); }, throwsError(ErrorNumber::tableDamaged));
        EXPECT_THAT([&] { file().openForReading(); }, throwsError(ErrorNumber::tableDamaged));
        EXPECT_EQ(allBytes(), before);
    }
}

TEST_F(InterruptedReplace, LeavesBothFilesAsTheyAreWhenTheMemoFileBesideIsALink) {
    // To a memo file that fits, which the table would then write as its own.
    const os::Path kept = root.files().home() / "guardado.fpt";
    root.files().rename(aside, kept);
    const std::string keptName = root.files().nativePath(kept);
    const std::string asideName = root.files().nativePath(aside);
    // Both functions take the existing name first and return 0 on success, so one loop serves for
    // them. The file linked to is whole, which leaves the link itself as the reason to refuse.
    for (int (*link)(const char*, const char*) : {::symlink, ::link}) {
        ASSERT_EQ(link(keptName.c_str(), asideName.c_str()), 0);
        const std::vector<std::string> before = allBytes();
        EXPECT_THAT([&] { file().open(); }, throwsError(ErrorNumber::tableDamaged));
        EXPECT_EQ(allBytes(), before);
        EXPECT_TRUE(root.files().exists(aside));
        // The second link can't be made while the name is taken.
        root.files().remove(aside);
    }
}

class OpenForReading : public Fixture {};

TEST_F(OpenForReading, WritesNoByteAndRefusesWrites) {
    Table items = tableWith({"b", "a"});
    items.update(*items.read(1), [](Row& row) { row.set(obs, "nota"); }).orThrow();
    support::removeFiles(root.files(), root.files().home() / "*.idx");
    // As another program leaves it: not sealed, so any other opening would seal it before indexing.
    root.files().setModified(file().path(), std::chrono::system_clock::now() - std::chrono::hours{1});
    const std::string table = root.files().read(file().path());
    const std::string memos = root.files().read(file().memoPath());

    Table reading = file().openForReading();
    // Key order, although the rows were added as b, a and the index files were removed before this
    // opening.
    EXPECT_EQ(column(reading.rows(byCodigo)), (Texts{"a", "b"}));
    EXPECT_EQ(column(reading.rows(byDesc), obs), (Texts{"", "nota"}));
    EXPECT_THAT([&] { reading.append(item("c")); }, throwsError(ErrorNumber::readOnly));
    EXPECT_THAT([&] { static_cast<void>(reading.lock(1)); }, throwsError(ErrorNumber::readOnly));
    EXPECT_EQ(root.files().read(file().path()), table);
    EXPECT_EQ(root.files().read(file().memoPath()), memos);

    // An opening for reading is no snapshot: a row appended through the other Table shows up in
    // its place by key. This has to follow the comparison of bytes, as it changes the table file.
    items.append(item("0"));
    EXPECT_EQ(column(reading.rows(byCodigo)), (Texts{"0", "a", "b"}));
}

}  // namespace
}  // namespace orvak::tables::sample
