/*
 * Builds a small table with python3-dbf, opens it once to learn where its rows and fields lie,
 * then breaks one thing in an in-memory copy and lays that down as `loja.dbf`. Each entry of
 * `spoils` pairs a break with the outcome to expect, and both tests take their cases from that
 * list. The first opens the copy for reading and for writing, reads every field, and compares the
 * errors, the row count and a checksum of the files. The second takes only the cases that the
 * reindex mends, and checks the message, the old file kept aside and the table that results.
 */
#include <map>

#include <fmt/ranges.h>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/engine/bytes.h"
#include "platform/tables/test_fixture.h"

// Spoilt copies of a table that another program wrote: each is read, refused saying what is wrong, or salvaged by
// the reindex, and no opening changes a byte.
namespace orvak::tables::sample {
namespace {

constexpr std::size_t headerSize = 32;

/// Where the parts of the sample table lie, as the engine reads them.
struct Geometry {
    std::size_t dataStart;
    std::size_t rowSize;
    // Counted from the start of the row, whose first byte is the deletion mark, so they add
    // straight onto `rowAt`. The keys are the column names as the layout gives them.
    std::map<std::string, std::size_t> offsets;
};

/// The files of one spoilt copy. `fpt` is absent for a memo file that is missing.
struct Copy {
    std::string dbf;
    std::optional<std::string> fpt;
    // Refers to the fixture's `geometry`, so a Copy must not outlive the test that made it.
    const Geometry& at;

    // Numbers start at 1. The number after the last row gives the end of the rows: with three
    // rows, `rowAt(4)` is where a fourth would begin.
    std::size_t rowAt(RecordNumber number) const { return at.dataStart + (number - 1) * at.rowSize; }
    void put(RecordNumber number, std::string_view field, std::string_view bytes) {
        // Replaces as many bytes as it is given, so the file keeps its size and later rows stay in
        // place. Bytes for a whole field must therefore be padded to its width, such as ten for
        // `quant`. An unknown field name throws from `at`.
        dbf.replace(rowAt(number) + at.offsets.at(std::string{field}), bytes.size(), bytes);
    }
    void putHeader(std::size_t offset, std::string_view bytes) { dbf.replace(offset, bytes.size(), bytes); }
    void setCount(std::uint32_t count) { storeLittle(&dbf[4], count); }
    /// The descriptor of the field in that place, from 1.
    std::size_t descriptorAt(int field) const { return headerSize + (field - 1) * 32; }
};

// What a case expects; the other members depend on `kind`. For `cut`, `rows` are the whole rows
// that remain; for the bad kinds, the rows whose fields fail to read. For `reads`, an empty `rows`
// asks only for a clean read, and otherwise `says` is the text that `field` must give in row 1.
struct Outcome {
    enum class Kind { reads, refused, badValue, badMemo, badRow, cut };
    Kind kind;
    std::vector<RecordNumber> rows = {};
    std::string_view field = {};
    std::string_view says = {};  ///< In the message.
    ErrorNumber number = ErrorNumber::notATable;
};

using Outcomes = Outcome::Kind;

// The value cases all spoil row 1, so only the field differs between them.
Outcome badValue(std::string_view field) {
    return {Outcomes::badValue, {1}, field, field};
}

struct Spoil {
    std::string_view name;
    // A plain function pointer: the lambdas in the list capture nothing and take all they need
    // from the Copy.
    void (*spoil)(Copy&);
    Outcome outcome;
};

// In the first entry the file ends 5 bytes before a fourth row would begin, so row 3 is short and
// only rows 1 and 2 are whole.
const Spoil spoils[]{
    {"the last row cut",
     [](Copy& copy) { copy.dbf.resize(copy.rowAt(4) - 5); },
     {Outcomes::cut, {1, 2}, {}, "5 bytes"}},
    {"a count beyond the file", [](Copy& copy) { copy.setCount(5); }, {Outcomes::cut, {1, 2, 3}, {}, "faltam"}},
    {"a count beyond the file after an interrupted append",
     [](Copy& copy) {
         // The same count of 5 over three stored rows as in the entry before, but with the bytes
         // at 24 set as well. That pair must open as a sound table of three rows, not as a cut
         // one.
         copy.setCount(5);
         // The length is given because the bytes hold zeros, at the first of which a string made
         // from the bare literal would end.
         copy.putHeader(24, std::string{"\x01\0\0\0", 4});
     },
     {Outcomes::reads}},
    {"a header a byte too long",
     [](Copy& copy) { storeLittle(&copy.dbf[8], std::uint16_t(copy.at.dataStart + 1)); },
     {Outcomes::refused, {}, {}, "cabeçalho"}},
    {"a header a byte too short",
     [](Copy& copy) { storeLittle(&copy.dbf[8], std::uint16_t(copy.at.dataStart - 1)); },
     {Outcomes::refused, {}, {}, "cabeçalho"}},
    {"a level that is not read", [](Copy& copy) { copy.dbf[0] = '\x83'; }, {Outcomes::refused, {}, {}, "nível 0x83"}},
    {"a type that is not known",
     [](Copy& copy) { copy.dbf[copy.descriptorAt(2) + 11] = 'Y'; },
     {Outcomes::refused, {}, {}, "'QUANT' é do tipo 'Y'"}},
    {"a name twice",
     [](Copy& copy) {
         // Ten bytes, zeros included, so that nothing of the old name `QUANT` is left behind the
         // new one.
         copy.putHeader(copy.descriptorAt(2), std::string{"CODIGO\0\0\0\0", 10});
     },
     {Outcomes::refused, {}, {}, "'CODIGO' e 'CODIGO'"}},
    {"names alike but for their accents",
     [](Copy& copy) {
         // In cp1252 these are AÇÃO and AÉÍO: different bytes, equal only once the accents are
         // dropped. The table must open with both.
         copy.putHeader(copy.descriptorAt(1), std::string{"A\xC7\xC3O\0\0\0\0\0\0", 10});
         copy.putHeader(copy.descriptorAt(5), std::string{"A\xC9\xCDO\0\0\0\0\0\0", 10});
     },
     {Outcomes::reads}},
    {"a name with a blank",
     [](Copy& copy) {
         copy.putHeader(copy.descriptorAt(1), std::string{"COD IGO\0\0\0", 10});
     },
     {Outcomes::reads}},
    {"no fields",
     [](Copy& copy) {
         // The 0x0D that ends the descriptors comes at once, and with the 263 zeros it makes 264
         // bytes after the 32 of the header. The rows would thus start at 296, which is what the
         // next line stores, and the end mark stands there.
         copy.dbf = copy.dbf.substr(0, headerSize) + '\x0D' + std::string(263, '\0') + '\x1A';
         storeLittle(&copy.dbf[8], std::uint16_t{headerSize + 264});
         storeLittle(&copy.dbf[10], std::uint16_t{1});
         copy.setCount(0);
     },
     {Outcomes::refused, {}, {}, "não tem campos"}},
    {"a code page that is not read",
     [](Copy& copy) { copy.dbf[29] = '\x64'; },
     {Outcomes::refused, {}, {}, "página de código cp852"}},
    {"a number with a letter inside", [](Copy& copy) { copy.put(1, "quant", "       1X3"); }, badValue("quant")},
    {"a number after a letter", [](Copy& copy) { copy.put(1, "quant", "       X12"); }, badValue("quant")},
    {"a number with two signs", [](Copy& copy) { copy.put(1, "quant", "       --1"); }, badValue("quant")},
    {"a number with two points", [](Copy& copy) { copy.put(1, "quant", "     1.2.3"); }, badValue("quant")},
    {"a number with an exponent", [](Copy& copy) { copy.put(1, "quant", "       1e3"); }, badValue("quant")},
    {"a number of stars", [](Copy& copy) { copy.put(1, "quant", "**********"); }, badValue("quant")},
    {"a number of 0xFF", [](Copy& copy) { copy.put(1, "quant", std::string(10, '\xFF')); }, badValue("quant")},
    {"a number of 21 digits", [](Copy& copy) { copy.put(1, "grande", "   123456789012345678901"); },
     badValue("grande")},
    {"a number of 20 digits",
     [](Copy& copy) { copy.put(1, "grande", "-12345678901234567890.12"); },
     {Outcomes::reads, {1}, "grande", "-12345678901234567890.12"}},
    {"a month 13", [](Copy& copy) { copy.put(1, "data", "20241301"); }, badValue("data")},
    {"a date of letters", [](Copy& copy) { copy.put(1, "data", "2024ABCD"); }, badValue("data")},
    {"a date of zeros", [](Copy& copy) { copy.put(1, "data", "00000000"); }, {Outcomes::reads, {1}, "data", ""}},
    {"a logical X", [](Copy& copy) { copy.put(1, "ativo", "X"); }, badValue("ativo")},
    {"a logical 1", [](Copy& copy) { copy.put(1, "ativo", "1"); }, badValue("ativo")},
    {"a logical ?", [](Copy& copy) { copy.put(1, "ativo", "?"); }, {Outcomes::reads, {1}, "ativo", "F"}},
    {"a logical y", [](Copy& copy) { copy.put(1, "ativo", "y"); }, {Outcomes::reads, {1}, "ativo", "T"}},
    {"a memo pointing beyond its file",
     [](Copy& copy) {
         // The pointer is four bytes, lowest first: 65535 here, and 1 in the next entry.
         copy.put(1, "obs", std::string{"\xFF\xFF\0\0", 4});
     },
     {Outcomes::badMemo, {1}}},
    {"a memo pointing into the header",
     [](Copy& copy) {
         copy.put(1, "obs", std::string{"\x01\0\0\0", 4});
     },
     {Outcomes::badMemo, {1}}},
    {"the memo file cut", [](Copy& copy) { copy.fpt->resize(copy.fpt->size() - 10); }, {Outcomes::badMemo, {3}}},
    {"the memo file missing", [](Copy& copy) { copy.fpt.reset(); }, {Outcomes::badMemo, {1, 2, 3}}},
    {"a row marked X", [](Copy& copy) { copy.dbf[copy.rowAt(1)] = 'X'; }, {Outcomes::badRow, {1}}},
    {"a row marked with a zero byte", [](Copy& copy) { copy.dbf[copy.rowAt(2)] = '\0'; }, {Outcomes::badRow, {2}}},
};

/// What reading every field of every row met: the errors by row and field.
std::map<std::pair<RecordNumber, std::string>, Error> readEverything(const Table& table) {
    // Keyed by row and field, so the size of the map is the number of distinct fields that failed.
    std::map<std::pair<RecordNumber, std::string>, Error> errors;
    EXPECT_NO_THROW(table.rows().withDeleted().count());
    // Deleted rows are read too, as row 2 of the sample is one and some cases spoil it.
    for (const Row& row : table.rows().withDeleted()) {
        for (const Column& column : table.layout().columns()) {
            try {
                // The value itself is not wanted: decoding it is what throws. Catching around each
                // single field lets the others of the same row still be tried.
                static_cast<void>(row.value(column));
            } catch (const Error& error) {
                errors.emplace(std::pair{row.number(), std::string{column.name}}, error);
            }
        }
    }
    return errors;
}

class SpoiltTables : public Fixture, public testing::WithParamInterface<Spoil> {
protected:
    SpoiltTables() {
        // `table[1]` counts from 0, so the row that is marked deleted is the second, `B`. The
        // third has neither a date nor a logical value.
        python(root, pristine.path(), R"(
import datetime, dbf
table = dbf.Table(path, 'codigo C(6); quant N(10,2); grande C(24); data D; ativo L; obs M', dbf_type='vfp', codepage='cp1252')
with table:
    table.append(('A', 1.5, '', datetime.date(2024, 1, 31), True, 'um'))
    table.append(('B', -2, '', datetime.date(1999, 12, 31), False, 'dois'))
    table.append(('C', 3, '', None, None, 'três'))
    dbf.delete(table[1])
)");
        // The format allows wider numbers than python3-dbf writes.
        root.files().open(pristine.path(), os::OpenMode::update).write(32 * 3 + 11, "N");
        // Opened only after the type byte has been patched, so that the layout takes `grande` as a
        // number 24 wide. That byte is at 11 in the third descriptor, which starts at 32 + 2 * 32
        // = 96, or 32 * 3.
        const Table table = pristine.open();
        const Layout& layout = table.layout();
        for (const Column& column : layout.columns()) geometry.offsets[std::string{column.name}] = column.offset;
        geometry.rowSize = layout.rowSize();
        const std::string header = root.files().read(pristine.path()).substr(0, headerSize);
        geometry.dataStart = loadLittle<std::uint16_t>(&header[8]);
    }

    /// Lays the spoilt copy down as `loja`, and answers a checksum of every file in the folder.
    std::uint64_t layDown(const Copy& copy) const {
        root.files().write(spoilt.path(), copy.dbf);
        // With no memo bytes nothing is written, which is how the case of the missing memo file
        // comes about.
        if (copy.fpt) root.files().write(spoilt.memoPath(), *copy.fpt);
        return folderSum();
    }

    std::uint64_t folderSum() const {
        std::string all;
        // The pattern takes in whatever else appears beside the table under its name, and leaves
        // `original.dbf` out. Names are summed with the contents, so a new file counts as a change
        // even if it is empty.
        for (const os::Path& path : root.files().list(root.files().home() / "loja*")) {
            all += path.name() + root.files().read(path);
        }
        return checksum(all);
    }

    TableFile pristine{root.files(), "original.dbf"};
    TableFile spoilt{root.files(), "loja.dbf"};
    Geometry geometry;
};

TEST_P(SpoiltTables, SayWhatIsWrongAndChangeNoByteOnOpening) {
    const Spoil& spoil = GetParam();
    Copy copy{root.files().read(pristine.path()), root.files().read(pristine.memoPath()), geometry};
    spoil.spoil(copy);
    const std::uint64_t before = layDown(copy);
    const Outcome& outcome = spoil.outcome;

    if (outcome.kind == Outcomes::refused) {
        // The plus signs turn both lambdas into the same function pointer type; without them the
        // braced list would have no common element type.
        for (const auto& open :
             {+[](const TableFile& file) { file.open(); }, +[](const TableFile& file) { file.openForReading(); }}) {
            try {
                open(spoilt);
                // Reached only if the opening did not throw. It records a failure and lets the
                // other way of opening be tried.
                ADD_FAILURE() << "opened";
            } catch (const Error& error) {
                EXPECT_EQ(error.number(), outcome.number);
                EXPECT_THAT(error.message(), testing::AllOf(testing::HasSubstr("loja.dbf"),
                                                            testing::HasSubstr(std::string{outcome.says})));
            }
        }
        EXPECT_EQ(folderSum(), before);
        return;
    }

    for (const bool reading : {true, false}) {
        // A fresh opening for each pass, closed at the end of it, so that neither sees the other's
        // state.
        const Table table = reading ? spoilt.openForReading() : spoilt.open();
        const auto errors = readEverything(table);
        for (const auto& [where, error] : errors) {
            const auto& [number, field] = where;
            SCOPED_TRACE(error.message());
            const bool listed = std::ranges::find(outcome.rows, number) != outcome.rows.end();
            EXPECT_THAT(error.message(), testing::HasSubstr("loja.dbf"));
            EXPECT_THAT(error.message(), testing::HasSubstr(format("registro {}", number)));
            if (outcome.kind == Outcomes::badValue) {
                EXPECT_TRUE(listed && field == outcome.field);
                EXPECT_EQ(error.number(), ErrorNumber::tableDamaged);
                EXPECT_THAT(error.message(), testing::HasSubstr(format("'{}'", field)));
            } else if (outcome.kind == Outcomes::badMemo) {
                EXPECT_TRUE(listed && field == "obs");
                EXPECT_EQ(error.number(), ErrorNumber::memoDamaged);
            } else {
                // Also reached for `reads` and `cut`, where no field may fail: there the condition
                // is false whatever the row, so any error fails the test.
                EXPECT_TRUE(listed && outcome.kind == Outcomes::badRow);
                EXPECT_EQ(error.number(), ErrorNumber::tableDamaged);
            }
        }
        const std::size_t fieldsOfEachRow = table.layout().columns().size();
        // One error for each listed row where a single field is bad, so three when the memo file
        // is missing. A bad row mark spoils every field of its one row. With the checks above, an
        // exact count proves that each expected error came and no other did.
        const std::size_t expectedErrors = outcome.kind == Outcomes::badValue || outcome.kind == Outcomes::badMemo
                                               ? outcome.rows.size()
                                           : outcome.kind == Outcomes::badRow ? fieldsOfEachRow
                                                                              : 0;
        EXPECT_EQ(errors.size(), expectedErrors);
        if (outcome.kind == Outcomes::reads && !outcome.rows.empty()) {
            // Read as text whatever the column's own type, so one comparison serves them all: a
            // logical `?` gives "F", `y` gives "T", and a date of zeros gives "".
            EXPECT_EQ(table.read(1)->value(FieldSpec{outcome.field, FieldType::text}).text(), outcome.says);
        }
        if (outcome.kind == Outcomes::cut) {
            // The count is of the rows that are whole, not the one in the header: a header that
            // says 5 over three rows gives 3.
            EXPECT_EQ(table.recordCount(), std::ssize(outcome.rows));
            EXPECT_THAT(table.damage(), testing::HasSubstr(std::string{outcome.says}));
        } else {
            // Three, as the deleted row counts. Bad values, memos and row marks leave `damage`
            // empty, since they show only when the fields are read.
            EXPECT_EQ(table.recordCount(), 3);
            EXPECT_EQ(table.damage(), "");
        }
    }
    // Taken once both tables are closed, so a write made on closing would show as well.
    EXPECT_EQ(folderSum(), before);
}

/// The spoils that the reindex puts right.
class SalvagedTables : public SpoiltTables {};

TEST_P(SalvagedTables, HaveTheirDamageCutOrForgottenByTheReindexAndACopyKept) {
    const Spoil& spoil = GetParam();
    const Outcome& outcome = spoil.outcome;
    Copy copy{root.files().read(pristine.path()), root.files().read(pristine.memoPath()), geometry};
    spoil.spoil(copy);
    layDown(copy);

    Table table = spoilt.open();
    if (outcome.kind == Outcomes::cut) {
        // A cut table must refuse the append before it touches the file, as the comparison that
        // follows checks.
        EXPECT_THAT([&] { table.append(table.blank()); }, throwsError(ErrorNumber::tableDamaged));
        EXPECT_EQ(root.files().read(spoilt.path()), copy.dbf);
    }
    const std::vector<std::string> said = table.reindex();
    ASSERT_EQ(said.size(), 1U);
    // The loss is the header's count less the whole rows: 3 - 2 = 1 for the cut row, 5 - 3 = 2 for
    // the count beyond the file. For memos the message lists the rows instead, as in "1, 2, 3".
    const std::string lost =
        outcome.kind == Outcomes::cut
            ? format("{} registro(s) se perderam", loadLittle<std::uint32_t>(&copy.dbf[4]) - outcome.rows.size())
            : format("nos registros {}", fmt::join(outcome.rows, ", "));
    EXPECT_THAT(said.front(), testing::AllOf(testing::HasSubstr(lost), testing::HasSubstr("loja~old.dbf")));
    EXPECT_EQ(root.files().read("loja~old.dbf"), copy.dbf);

    EXPECT_TRUE(readEverything(table).empty());
    EXPECT_EQ(table.recordCount(), outcome.kind == Outcomes::cut ? std::ssize(outcome.rows) : 3);
    // Writes a memo too, so that the salvaged memo file is shown to take new text and not only to
    // read.
    table.append(table.blank().setValue("codigo", "novo").setValue("obs", "depois"));
    EXPECT_TRUE(readEverything(spoilt.open()).empty());
    // An independent reader must agree on the number of rows. Both sides leave deleted rows out: a
    // table cut to rows 1 and 2 has one visible row, and the append makes it two.
    EXPECT_EQ(python(root, spoilt.path(), "import dbfread\nprint(len(list(dbfread.DBF(path))))"),
              format("{}\n", table.rows().count()));
    // A second reindex has nothing left to report, so the first one's repair was stored.
    EXPECT_TRUE(spoilt.open().reindex().empty());
}

std::string testName(const testing::TestParamInfo<Spoil>& info) {
    std::string name;
    // Test names may hold only letters, digits and underscores: "a month 13" becomes "a_month_13".
    // Names in `spoils` must still differ after this, since the framework refuses duplicates.
    for (const char letter : info.param.name) name += isDigit(letter) || std::isalpha(letter) ? letter : '_';
    return name;
}

std::vector<Spoil> salvageable() {
    std::vector<Spoil> found;
    for (const Spoil& spoil : spoils) {
        // Bad values and bad row marks stay out, because the test wants every field to read after
        // the reindex, and that mends only a missing end and memos.
        if (spoil.outcome.kind == Outcomes::cut || spoil.outcome.kind == Outcomes::badMemo) found.push_back(spoil);
    }
    return found;
}

INSTANTIATE_TEST_SUITE_P(With, SpoiltTables, testing::ValuesIn(spoils), testName);
INSTANTIATE_TEST_SUITE_P(With, SalvagedTables, testing::ValuesIn(salvageable()), testName);

}  // namespace
}  // namespace orvak::tables::sample
