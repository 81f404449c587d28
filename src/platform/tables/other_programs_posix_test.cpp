/*
 * Checks that tables written here can be read from Python, and that tables written or changed by a
 * Python library can be read here, at each of two levels. A case works on one side and compares on
 * the other: the scripts get the path of the fixture's file, and their effect is seen in what they
 * print or in the file they leave behind.
 */
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/test_fixture.h"

namespace orvak::tables::sample {
namespace {

/// Holds our files against python3-dbfread and python3-dbf.
class OtherPrograms : public Fixture, public testing::WithParamInterface<Level> {
protected:
    /// The script finds the table's name in `path`. Answers what it prints.
    std::string python(const std::string& script) const { return sample::python(root, file().path(), script); }
};

TEST_P(OtherPrograms, ReadWhatWeWrite) {
    {
        // The inner block ends the life of the table's handle before the script opens the same
        // file.
        Table items = file().create(fields, GetParam());
        items.append(item("1", "Pão d'água € “x”", "-1234.5"_d)
                         .set(data, {2024, 2, 29})
                         .set(ativo, true)
                         .set(obs, "antes")
                         .set(foto, std::string_view{"\0\xFF\x1A", 3}));
        items.append(item("2"));
        items.append(items.blank());
        // The note grows from five characters to more than 700 and gains a line break, so the
        // reader must follow the row to its new text. The script prints the run of x as "..." to
        // keep the expected text short.
        items.update(*items.read(1), [](Row& row) { row.set(obs, "ação\r\n" + std::string(700, 'x')); }).orThrow();
        // A deleted row stays in the file, which is why three appended rows give two printed lines
        // and the code '2' in the list of deleted ones.
        items.lock(2)->remove();
    }
    EXPECT_EQ(python(R"(
import dbfread
table = dbfread.DBF(path)
print(hex(table.header.dbversion), table.encoding, [row['CODIGO'] for row in table.deleted])
for row in table:
    print('|'.join(str(value).replace('x' * 700, '...') for value in row.values()))
)"),
              std::string{GetParam() == Level::current ? "0x30" : "0xf5"} +
                  " cp1252 ['2']\n"
                  "00|1|Pão d'água € “x”|-1234.5|None|2024-02-29|True|ação\r\n...|b'\\x00\\xff\\x1a'\n"
                  "|||None|None|None|None|None|None\n");
}

TEST_P(OtherPrograms, WriteWhatWeRead) {
    file().remove().orThrow();
    python(format(R"(
import datetime, dbf
table = dbf.Table(path, 'codigo C(6); desc C(30); quant N(8,2); data D; ativo L; obs M', dbf_type='{}', codepage='cp1252')
with table:
    table.append(('B', 'Maçã €', -12.5, datetime.date(1999, 12, 31), True, 'coração ' * 100 + 'fim'))
    table.append(('X',))
    table.append(('A',))
    dbf.delete(table[1])
)",
                  GetParam() == Level::current ? "vfp" : "fp"));
    Table items = file().open();
    EXPECT_EQ(items.layout().level(), GetParam());
    items.append(item("C").set(obs, "nosso"));
    // The script stored B, X and A and deleted X. With C added here, the order by code is A, B, C:
    // an empty note, the long one, then ours.
    EXPECT_EQ(column(items.rows(byCodigo), obs), (Texts{"", repeat("coração ", 100) + "fim", "nosso"}));
    const Row row = *items.read(1);
    EXPECT_EQ(row[desc], "Maçã €");
    EXPECT_EQ(row[quant], "-12.5"_d);
    EXPECT_EQ(row[data], Date(1999, 12, 31));
    EXPECT_TRUE(row[ativo]);
    EXPECT_FALSE(items.read(3)->get(ativo));
}

TEST_P(OtherPrograms, ChangingAKeyInPlaceHaveTheIndexRebuilt) {
    constexpr FieldSpec plainFields[]{codigo, obs};
    file().create(plainFields, GetParam());
    const Table items = tableWith({"A", "B"});
    // This lookup goes through the index before the script runs, so the index knows the row under
    // A.
    ASSERT_TRUE(items.contains(byCodigo, "A"));
    python(R"(
import dbf
with dbf.Table(path) as table:
    dbf.write(table[0], codigo='Z', obs='deles')
)");
    // The script changed the key without changing the number of rows, and the handle stayed open
    // meanwhile. An index still trusted as it was would find nothing under Z.
    EXPECT_EQ(column(items.matching(byCodigo, "Z"), obs), Texts{"deles"});
}

INSTANTIATE_TEST_SUITE_P(AtLevel, OtherPrograms, testing::Values(Level::current, Level::older));

}  // namespace
}  // namespace orvak::tables::sample
