#include <cstdlib>
#include <iostream>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/format.h"
#include "platform/tables/test_model.h"
#include "support/basics/disk_faults.h"

namespace orvak::tables::sample {
namespace {

using Processes = Fixture;

pid_t startProcess(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    try {
        work();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        std::_Exit(1);
    }
    std::_Exit(testing::Test::HasFailure() ? 1 : 0);
}

int statusOf(pid_t child) {
    int status = -1;
    ::waitpid(child, &status, 0);
    return status;
}

TEST_F(Processes, FourSharingACounterLoseNothingAndRepeatNoNumber) {
    constexpr int terminals = 4;
    constexpr int salesEach = 150;
    const TableFile counter = file().at("contador");
    const auto sell = [&] {
        Table items = file().open();
        for (int sale = 0; sale < salesEach; ++sale) {
            std::string number;
            {
                auto last = counter.openOrCreate().lockFirst(counterWait);
                number = zeroPadded(last->add(quant, 1)[quant].toInt(), 6);
                last->commit();
            }
            items.append(item(number, number).set(obs, number));
            EXPECT_EQ(items.matching(byDesc, number).count(), 1);
            if (sale % 50 == 0) items.reindex(byDesc);
        }
    };
    std::vector<pid_t> children;
    for (int terminal = 0; terminal < terminals; ++terminal) children.push_back(startProcess(sell));
    for (const pid_t child : children) EXPECT_EQ(statusOf(child), 0);

    Texts expected;
    for (int number = 1; number <= terminals * salesEach; ++number) expected.push_back(zeroPadded(number, 6));
    const Table items = file().open();
    EXPECT_EQ(column(items.rows(byCodigo), obs), expected);
    EXPECT_EQ(counter.open().recordCount(), 1);
    expectAgrees(items, plainRows(items.rows()));
}

TEST_F(Processes, WriterKilledAtAnyWriteFreesItsLocksAndMisleadsNoTerminalThatStaysOpen) {
    Table survivor = tableWith({"A"});
    for (std::size_t point = 1; !HasFailure(); ++point) {
        const std::string code = std::to_string(point);
        const int status = statusOf(startProcess([&] {
            support::DiskFaults::install(root.files())->strike(support::DiskFault::tornKill, point);
            Table items = file().open();
            const auto held = items.lock(1);
            items.append(item(code).set(obs, code));
        }));
        EXPECT_TRUE(survivor.lock(1, Patience{0}));
        const Model found = plainRows(survivor.rows());
        expectAgrees(survivor, found);
        EXPECT_THAT(found.back().obs, testing::AnyOf("", found.back().codigo));
        if (WIFSIGNALED(status)) continue;

        EXPECT_EQ(status, 0);
        EXPECT_EQ(found.back().codigo, code);
        EXPECT_GT(point, 2 * std::size(indexes));
        break;
    }
}

/// Holds our files against python3-dbfread and python3-dbf.
class OtherPrograms : public Fixture, public testing::WithParamInterface<Level> {
protected:
    /// The script finds the table's name in `path`. Answers what it prints.
    std::string python(const std::string& script) const {
        const os::FileSystem& files = root.files();
        files.write("script.py", format("path = '{}'\n{}", files.nativePath(file().path()), script));
        const std::string command =
            format("/usr/bin/python3 -X utf8 '{}' > '{}' 2>&1", files.nativePath("script.py"), files.nativePath("out"));
        EXPECT_EQ(std::system(command.c_str()), 0) << files.read("out");
        return files.read("out");
    }
};

TEST_P(OtherPrograms, ReadWhatWeWrite) {
    {
        Table items = file().create(fields, GetParam());
        items.append(item("1", "Pão d'água € “x”", "-1234.5"_d)
                         .set(data, {2024, 2, 29})
                         .set(ativo, true)
                         .set(obs, "antes")
                         .set(foto, std::string_view{"\0\xFF\x1A", 3}));
        items.append(item("2"));
        items.append(items.blank());
        items.update(*items.read(1), [](Row& row) { row.set(obs, "ação\r\n" + std::string(700, 'x')); }).orThrow();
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
    ASSERT_TRUE(items.contains(byCodigo, "A"));
    python(R"(
import dbf
with dbf.Table(path) as table:
    dbf.write(table[0], codigo='Z', obs='deles')
)");
    EXPECT_EQ(column(items.matching(byCodigo, "Z"), obs), Texts{"deles"});
}

INSTANTIATE_TEST_SUITE_P(AtLevel, OtherPrograms, testing::Values(Level::current, Level::older));

}  // namespace
}  // namespace orvak::tables::sample
