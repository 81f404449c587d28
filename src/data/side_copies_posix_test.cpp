/*
 * Each test leaves a side copy of a table in the company folder of a temporary root, runs the
 * table set-up as a start of the program would, and then looks at the table's rows, at the files
 * that remain and at the notices. The fixture sets up the tables once beforehand, so that the
 * set-up in a test's body is the start under test. Real links, a pipe and a forked child make the
 * cases that the file layer alone would not bring about: copies that are no plain file, and a
 * process killed halfway through its writes.
 */
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/side_copies.h"
#include "data/table_setup.h"
#include "data/tables/apagar.h"
#include "data/tables/arqr05.h"
#include "data/tables/catalogue.h"
#include "data/tables/cfopnfe.h"
#include "data/tables/config.h"
#include "data/tables/grupo.h"
#include "data/tables/histre1.h"
#include "data/tables/r05.h"
#include "platform/os/journal_file.h"
#include "support/basics/disk_faults.h"
#include "support/basics/temporary_root.h"

namespace orvak::data {
namespace {

using tables::Row;
using tables::Table;
using tables::TableDef;
using tables::TableFile;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// A start that takes longer than this on a side copy hangs.
constexpr unsigned hangSeconds = 60;

/// A server whose earlier version was stopped in an upgrade, after it had copied a table's rows aside.
class SideCopies : public testing::Test {
protected:
    // The tables exist once this is done, so a test that needs one missing or empty removes it or
    // creates it again itself.
    SideCopies() {
        root.files().makeFolder(folders.company);
        setUpTables(folders);
    }

    TableFile table(const TableDef& definition) const { return folders.file(definition); }
    // A name without an extension gets `.dbf`, as in the list of side copies: `apgx` is read back
    // as `apgx.dbf`, while `grupo.ABN` keeps its own.
    TableFile copy(std::string_view name) const { return {folders.files, folders.company / std::string{name}}; }

    /// `apgx`, with the fields of an earlier `apagar`, holding two payables; the upgrade had made `apagar` anew.
    void leavePayablesAside() const {
        // Creating starts both files over, which the kill test relies on when it calls this in
        // each round: rows left by the round before would otherwise add to the two written here.
        Table aside = copy("apgx").create(apagar::table.fields.first(23));
        aside.append(aside.blank().set(apagar::numero, "0100001/01").set(apagar::valor, "150.00"_d));
        aside.append(aside.blank().set(apagar::numero, "0100001/02").set(apagar::valor, "150.00"_d));
        table(apagar::table).create();
    }

    // The path for the raw system calls, which know nothing of the `C:\` names that the tables
    // use.
    std::string native(std::string_view name) const { return folders.files.nativePath(folders.company / name); }
    std::string read(std::string_view name) const { return folders.files.read(folders.company / name); }

    /// Overwrites bytes of a file of the company folder where it holds `from` once.
    void patch(std::string_view name, std::string_view from, std::string_view to) const {
        // `to` must be as long as `from`, or every byte behind it would shift and the rows would
        // no longer lie where the header says. A text found twice fails rather than spoiling a row
        // by chance. A failed assertion leaves this function before it writes, but the test that
        // called it runs on.
        std::string bytes = read(name);
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        ASSERT_EQ(bytes.find(from, at + 1), std::string::npos) << from;
        folders.files.write(folders.company / name, bytes.replace(at, from.size(), to));
    }

    std::vector<std::string> payables() const {
        std::vector<std::string> numbers;
        for (const Row& row : table(apagar::table).open().rows()) numbers.push_back(row[apagar::numero]);
        return numbers;
    }

    /// Runs a start's table set-up in another process, which the disk kills at its `point`th change.
    int setUpKilledAt(std::size_t point) {
        // The disk fault kills the process it strikes, so the start runs in a child and the parent
        // lives on to look at what the child left on the shared disk.
        const pid_t child = ::fork();
        if (child == 0) {
            support::DiskFaults::install(root.files())->strike(support::DiskFault::tornKill, point);
            setUpTables({root.files(), folders.company, folders.network});
            // Leaves without destructors or exit handlers: the child holds a copy of the fixture
            // and must not tear down the root that the parent still uses, nor go on with the rest
            // of the test.
            std::_Exit(0);
        }
        // Stays at -1 when the fork or the wait fails. That is neither a kill nor a clean end, so
        // the kill test leaves its loop and fails on its check for 0.
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    }

    // Must stay ahead of `folders`, which is initialised from it. The company and the network
    // folder are one and the same here, so the tests find the tables and copies of either under
    // `folders.company`.
    support::TemporaryRoot root;
    TableFolders folders{root.files(), "C:\\ORVAK-E\\dados", "C:\\ORVAK-E\\dados"};
};

TEST_F(SideCopies, TheRowsLeftAsideComeBackIntoTheirTable) {
    leavePayablesAside();
    // With the table itself gone, the rows must come back all the same, into a table made for
    // them.
    table(apagar::table).remove().orThrow();
    {
        // Unlike the other two copies, this one has a memo file, `hrecx.fpt`, whose text must come
        // across and which must be gone afterwards.
        Table aside = copy("hrecx").create(histre1::table.fields.first(49));
        aside.append(aside.blank().set(histre1::numero, "0100001/01").set(histre1::obs, "pago em cheque"));
        Table codes = copy("cfopnfe.tmp").create(cfopnfe::table.fields);
        codes.append(codes.blank().set(cfopnfe::cfop, "5101"));
    }
    table(histre1::table).create();

    setUpTables(folders);

    EXPECT_EQ(payables(), (std::vector<std::string>{"0100001/01", "0100001/02"}));
    // Looked up through an index rather than by walking the rows: the renewal must be followed by
    // a reindex, or the rows taken back would be in the table and yet not be found.
    EXPECT_EQ(table(apagar::table).open().find(apagar::byCodigoNumero, {"", "0100001/02"}).value()[apagar::valor],
              "150.00"_d);
    EXPECT_EQ(table(histre1::table).open().firstOrBlank()[histre1::obs], "pago em cheque");
    // The two rows of the list of codes were there before the one taken back.
    EXPECT_EQ(table(cfopnfe::table).open().rows().last().value()[cfopnfe::cfop], "5101");
    for (const char* name : {"apgx.dbf", "hrecx.dbf", "hrecx.fpt", "cfopnfe.tmp", "apagar~back.txt"}) {
        EXPECT_FALSE(folders.files.exists(folders.company / name)) << name;
    }
}

// Two ways for `fits` to say no. The first copy shares no field with its table, so its row would
// come in blank; the second has `numero` as a number where the table has text, and one such field
// refuses the whole copy although others may match.
TEST_F(SideCopies, ACopyWhoseRowsCannotGoInIsSetAsideAndTold) {
    {
        Table other = copy("apgx").create(std::vector<tables::FieldSpec>{{"tam1", tables::FieldType::text, 4}});
        other.append(other.blank());
        Table retyped = copy("hrecx").create(std::vector<tables::FieldSpec>{
            {"numero", tables::FieldType::number, 11}, {"valor", tables::FieldType::number, 12, 2}});
        retyped.append(retyped.blank());
    }
    const std::string payablesCopy = read("apgx.dbf");

    const std::vector<std::string> notices = setUpTables(folders);

    EXPECT_TRUE(payables().empty());
    EXPECT_EQ(table(histre1::table).open().recordCount(), 0);
    EXPECT_EQ(read("apgx~recusada.dbf"), payablesCopy);
    for (const char* name : {"apgx.dbf", "hrecx.dbf"}) EXPECT_FALSE(folders.files.exists(folders.company / name));
    EXPECT_THAT(notices, ElementsAre(AllOf(HasSubstr(R"(C:\ORVAK-E\dados\apgx.dbf)"), HasSubstr("apgx~recusada.dbf")),
                                     HasSubstr("hrecx~recusada.dbf")));
    // The next start has nothing to tell, since `~recusada` is not a name in the list of side
    // copies.
    EXPECT_THAT(setUpTables(folders), IsEmpty());
}

TEST_F(SideCopies, ACopyWhoseHeaderIsSpoiltIsRefusedWhole) {
    // Where the first field's descriptor, that of `numero`, is spoilt by a stray byte; its rows would come in without
    // their group number, or with their values out of place: the fields no longer add up to the row.
    constexpr std::size_t descriptor = 32;
    // Offsets within a dBASE field descriptor, whose name starts at byte 0. The first case thus
    // hits byte 32 + 4 = 36, the `R` of `NUMERO`, and the second byte 32 + 16 = 48, the width.
    constexpr std::size_t widthAt = 16;
    const std::pair<const char*, std::size_t> spoilt[] = {
        {"a name that no field can bear", descriptor + 4},
        {"a stray byte in its width", descriptor + widthAt},
    };
    for (const auto& [what, at] : spoilt) {
        SCOPED_TRACE(what);
        {
            Table aside = copy("grupo.ABN").create(grupo::table.fields);
            for (const char* number : {"G1", "G2"}) aside.append(aside.blank().set(grupo::numero, number));
        }
        std::string bytes = read("grupo.ABN");
        ASSERT_EQ(bytes.substr(descriptor, 6), "NUMERO");
        // In the name this is no letter, digit or underscore, so `isFieldName` rejects it. As a
        // width it reads 166, and the widths no longer add up to the row length that the header
        // gives.
        bytes[at] = '\xa6';
        folders.files.write(folders.company / "grupo.ABN", bytes);
        const std::string groupsBefore = read("grupo.dbf");

        const std::vector<std::string> notices = setUpTables(folders);

        EXPECT_EQ(read("grupo.dbf"), groupsBefore);
        EXPECT_EQ(read("grupo~recusada.ABN"), bytes);
        EXPECT_THAT(notices, ElementsAre(AllOf(HasSubstr("grupo.ABN da tabela grupo.dbf não foi retomada"),
                                               HasSubstr("grupo~recusada.ABN"))));
        // Frees the name for the next round. With it still taken, `keptName` would go on to a
        // numbered name and the check above would read the bytes of the first round.
        folders.files.remove(folders.company / "grupo~recusada.ABN");
    }
}

// Three copies that fail for different reasons: `apgx.dbf` is a link out of the installation,
// `hrecx.dbf` is a plain file whose memo is such a link, and `grupo.ABN` is a pipe. They lie there
// together, so the start must also get past each to reach the next.
TEST_F(SideCopies, ACopyThatIsNoPlainFileOfItsFolderIsSetAsideByItsOwnNameAndTheStartGoesOn) {
    // Payables outside the installation, Z00000 and Z00001, and a memo file out there too.
    support::TemporaryRoot outside;
    const TableFile far{outside.files(), "C:\\fora\\pagar.dbf"};
    const TableFile farNotes{outside.files(), "C:\\fora\\notas.dbf"};
    outside.files().makeFolder("C:\\fora");
    {
        Table rows = far.create(apagar::table.fields);
        for (const char* number : {"Z00000", "Z00001"}) rows.append(rows.blank().set(apagar::numero, number));
        Table notes = farNotes.create(histre1::table.fields);
        notes.append(notes.blank().set(histre1::obs, "de fora"));
        Table aside = copy("hrecx").create(histre1::table.fields);
        aside.append(aside.blank().set(histre1::numero, "0100001/01").set(histre1::obs, "pago em cheque"));
    }
    const std::string farBytes = outside.files().read(far.path());
    ASSERT_EQ(::symlink(outside.files().nativePath(far.path()).c_str(), native("apgx.dbf").c_str()), 0);
    folders.files.remove(folders.company / "hrecx.fpt");
    ASSERT_EQ(::symlink(outside.files().nativePath(farNotes.memoPath()).c_str(), native("hrecx.fpt").c_str()), 0);
    // A pipe waits for a writer that never comes.
    ASSERT_EQ(::mkfifo(native("grupo.ABN").c_str(), 0600), 0);
    const std::size_t groups = table(grupo::table).open().recordCount();

    ::alarm(hangSeconds);
    // Opening the pipe to read would block here. The alarm's signal then ends the whole test
    // process after 60 seconds, and `alarm(0)` calls it off so that it cannot strike a later test.
    const std::vector<std::string> notices = setUpTables(folders);
    ::alarm(0);

    EXPECT_TRUE(payables().empty());
    EXPECT_EQ(table(histre1::table).open().recordCount(), 0);
    EXPECT_EQ(table(grupo::table).open().recordCount(), groups);
    EXPECT_EQ(outside.files().read(far.path()), farBytes);
    // The links themselves are set aside, and lead where they led.
    EXPECT_EQ(folders.files.read(folders.company / "apgx~recusada.dbf"), farBytes);
    EXPECT_TRUE(folders.files.exists(folders.company / "hrecx~recusada.fpt"));
    EXPECT_TRUE(folders.files.exists(folders.company / "grupo~recusada.ABN"));
    for (const char* name : {"apgx.dbf", "hrecx.dbf", "hrecx.fpt", "grupo.ABN"}) {
        EXPECT_FALSE(folders.files.exists(folders.company / name)) << name;
    }
    EXPECT_THAT(notices, UnorderedElementsAre(HasSubstr("apgx.dbf da tabela apagar.dbf não foi retomada"),
                                              HasSubstr("hrecx.fpt não é um arquivo comum"),
                                              HasSubstr("grupo.ABN da tabela grupo.dbf")));
}

TEST_F(SideCopies, RowsWhoseValuesCannotGoInStayOutAndTheRestComeBack) {
    // An earlier `apagar` whose amounts were wider.
    std::vector<tables::FieldSpec> wider{apagar::table.fields.begin(), apagar::table.fields.begin() + 23};
    // Twenty places hold 123456789012345.25, which takes 18, while the table's own `valor` has 12:
    // the value is sound in the copy and still cannot go in.
    std::ranges::find(wider, apagar::valor.id, &tables::FieldSpec::id)->width = 20;
    {
        Table aside = copy("apgx").create(wider);
        const auto payable = [&](const char* number, const char* value, int day) {
            aside.append(aside.blank()
                             .set(apagar::numero, number)
                             .setValue("valor", Decimal::parse(value).value())
                             .set(apagar::dt_venc, Date{2026, 1, day}));
        };
        // Records 1 and 5 are good. Record 2 is too wide, and records 3 and 4 are spoilt below;
        // their amount and their day are unlike those of the other rows so that `patch` finds each
        // text once.
        payable("0100001/01", "150.00", 1);
        payable("0100001/02", "123456789012345.25", 1);
        payable("0100001/03", "777777.77", 1);
        payable("0100001/04", "150.00", 4);
        payable("0100001/05", "150.00", 1);
    }
    // Bytes that are no number, and no date.
    patch("apgx.dbf", "           777777.77", "        12ab**ZZ.!!9");
    patch("apgx.dbf", "20260104", "20261399");
    std::uint64_t firstMemoOnly = 0;
    {
        Table aside = copy("hrecx").create(histre1::table.fields);
        aside.append(aside.blank().set(histre1::numero, "0100001/01").set(histre1::obs, "pago em cheque"));
        // The size at which the memo file holds the first memo and nothing of the second, so
        // cutting it back to this loses just the second.
        firstMemoOnly = folders.files.size(folders.company / "hrecx.fpt");
        aside.append(aside.blank().set(histre1::numero, "0100001/02").set(histre1::obs, "pago em dinheiro"));
    }
    // The second memo lost.
    folders.files.open(folders.company / "hrecx.fpt", os::OpenMode::update).truncate(firstMemoOnly);
    const std::string payablesCopy = read("apgx.dbf");

    const std::vector<std::string> notices = setUpTables(folders);

    EXPECT_EQ(payables(), (std::vector<std::string>{"0100001/01", "0100001/05"}));
    // Reads every value, since an unreadable amount or date could have been copied in as raw bytes
    // without showing in the list of numbers.
    for (const Row& row : table(apagar::table).open().rows()) {
        for (const tables::Column& column : row.layout().columns()) EXPECT_NO_THROW(row.value(column)) << column.name;
    }
    const Row note = table(histre1::table).open().firstOrBlank();
    EXPECT_EQ(note[histre1::numero] + " " + note[histre1::obs], "0100001/01 pago em cheque");
    EXPECT_EQ(table(histre1::table).open().recordCount(), 1);
    EXPECT_EQ(read("apgx~recusada.dbf"), payablesCopy);
    EXPECT_TRUE(folders.files.exists(folders.company / "hrecx~recusada.fpt"));
    // `judgeRows` keeps the reason of the first refused row, so the notice lists records 2, 3 and
    // 4 but explains record 2, the amount that is too wide. A single refused row gets the singular
    // wording.
    EXPECT_THAT(notices, ElementsAre(AllOf(HasSubstr(R"(C:\ORVAK-E\dados\apgx.dbf)"), HasSubstr("os registros 2, 3, 4"),
                                           HasSubstr("não cabe no campo 'valor'"), HasSubstr("apgx~recusada.dbf")),
                                     AllOf(HasSubstr("hrecx.dbf"), HasSubstr("o registro 2 "))));
    EXPECT_THAT(setUpTables(folders), IsEmpty());
    // Taking the kept copy in again would make four rows of these two.
    EXPECT_EQ(payables().size(), 2U);
}

/// The first text field of the table, where a row taken back shows itself.
const tables::FieldSpec& firstText(const TableDef& table) {
    // The table must have a text field, for the result of the search is used unchecked.
    return *std::ranges::find(table.fields, tables::FieldType::text, &tables::FieldSpec::type);
}

TEST_F(SideCopies, ACopyOfALayoutWithFieldsSinceDroppedComesBackWithoutThem) {
    // Eight fields that the table still has and six that it lacks. `fits` passes over the latter,
    // and a value in one, such as `F-1`, does not count as a refused row, so the copy is removed
    // and not kept aside.
    std::vector<tables::FieldSpec> older{apagar::table.fields.begin(), apagar::table.fields.begin() + 8};
    for (const char* gone : {"fatura", "parcela", "ccusto", "juros2", "dt_lanc", "obs2"}) {
        older.emplace_back(gone, tables::FieldType::text, 10);
    }
    {
        Table aside = copy("apgx").create(older);
        aside.append(aside.blank().set(apagar::numero, "0100001/01").setValue("fatura", "F-1"));
    }

    setUpTables(folders);

    EXPECT_EQ(payables(), (std::vector<std::string>{"0100001/01"}));
    EXPECT_FALSE(folders.files.exists(folders.company / "apgx.dbf"));
}

TEST_F(SideCopies, EverySideCopyOfAnEarlierUpgradeComesBack) {
    // The receivables, the branch with its counters, the note counters, the payment types, the permissions and the
    // rest.
    const std::vector<std::pair<std::string_view, std::string_view>> copies{
        {"receber", "recx.dbf"},        {"filial", "filial.tmp"},     {"notanfce", "notaNFCE.tmp"},
        {"notacte", "notaCTE.tmp"},     {"notaf", "notaf.tmp"},       {"notam", "notaM.tmp"},
        {"tbpag", "tbpag.ABN"},         {"admcar", "admcar.ABN"},     {"bande", "bande.ABN"},
        {"empresa", "empresa.ABN"},     {"cadser", "cadser.ABN"},     {"grupo", "grupo.ABN"},
        {"lote", "lote.tmp"},           {"cfiscal", "cfiscal.tmp"},   {"caifech", "caifech.tmp"},
        {"mdferodo", "MDFERODO.ABN"},   {"mdfeidoc", "MDFEIDOC.ABN"}, {"cte", "CTE.ABN"},
        {"motorista", "motorista.ABN"}, {"kvrconf", "KVRconf.tmp"},
    };
    for (const auto& [name, file] : copies) {
        const TableDef& definition = *findTable(name);
        Table aside = copy(file).create(definition.fields);
        Row row = aside.blank();
        // A number in the first field marks a table of counters, which gets 57 there; another
        // table gets `9` in its first text field. The check after the start must choose in the
        // same way.
        if (definition.fields.front().type == tables::FieldType::number) {
            row.setValue(definition.fields.front(), 57);
        } else {
            row.setValue(firstText(definition), "9");
        }
        aside.append(row);
        table(definition).create();
    }

    setUpTables(folders);

    for (const auto& [name, file] : copies) {
        const TableDef& definition = *findTable(name);
        // The last row, because the rows of the copy come in behind those the table already has.
        const Row last = table(definition).open().rows().last().value();
        const bool counter = definition.fields.front().type == tables::FieldType::number;
        EXPECT_EQ(last.value(counter ? definition.fields.front().name : firstText(definition).name).text(),
                  counter ? "57" : "9")
            << name;
        EXPECT_FALSE(folders.files.exists(folders.company / std::string{file})) << file;
    }
}

TEST_F(SideCopies, TheSettingsLeftAsideComeBackAsTheSettingsRow) {
    {
        Table aside = copy("CONFIG.ABN").create(config::table.fields);
        aside.append(aside.blank().set(config::tipoint, "U"));
    }
    table(config::table).create();

    setUpConfig(folders);
    setUpTables(folders);

    const Table settings = table(config::table).open();
    // One row and no more: the settings taken back must not stand beside a row of defaults.
    EXPECT_EQ(settings.recordCount(), 1);
    EXPECT_EQ(settings.firstOrBlank()[config::tipoint], "U");
    EXPECT_FALSE(folders.files.exists(folders.company / "CONFIG.ABN"));
}

TEST_F(SideCopies, ALinkNamedAsTheSideCopyIsSetAsideWithoutItsTable) {
    leavePayablesAside();
    table(apagar::table).remove().orThrow();
    // The copy becomes the table, so `apagar.dbf` holds the two payables and `apgx.dbf` is made a
    // second name of that very file. Taken for a copy, it would turn the two rows into four.
    folders.files.rename(folders.company / "apgx.dbf", folders.company / "apagar.dbf");
    // Another name of the table itself, and a link to it.
    ASSERT_EQ(::link(native("apagar.dbf").c_str(), native("apgx.dbf").c_str()), 0);
    table(histre1::table).create().append(Row{histre1::table}.set(histre1::numero, "0100001/01"));
    ASSERT_EQ(::symlink(native("histre1.dbf").c_str(), native("hrecx.dbf").c_str()), 0);

    EXPECT_THAT(setUpTables(folders), ElementsAre(HasSubstr("apgx~recusada.dbf"), HasSubstr("hrecx~recusada.dbf")));

    EXPECT_EQ(payables(), (std::vector<std::string>{"0100001/01", "0100001/02"}));
    EXPECT_EQ(table(histre1::table).open().recordCount(), 1);
    // The link leads to the table, but setting it aside must not carry off the table's own memo
    // file.
    EXPECT_TRUE(folders.files.exists(folders.company / "histre1.fpt"));
}

TEST_F(SideCopies, AJournalThatNamesAnotherCopyStopsTheStartChangingNothing) {
    leavePayablesAside();
    // The journal has the copy's name on its first line and a count of renewals on its second. A
    // count of 0 is within range, so the name alone makes `renewalBefore` throw, and it does so
    // before the copy is judged or the table touched.
    const os::Path journal = folders.company / "apagar~back.txt";
    // Whole, but of the receivables' copy, which the payables' would then be taken for.
    os::writeJournal(folders.files, journal, "recx.dbf\n0\n");
    const std::string payablesBefore = folders.files.read(table(apagar::table).path());

    EXPECT_THROW(checkSideCopyJournals(folders), os::SpoiltJournal);
    EXPECT_THROW(setUpTables(folders), os::SpoiltJournal);
    EXPECT_EQ(folders.files.read(table(apagar::table).path()), payablesBefore);
    EXPECT_TRUE(folders.files.exists(folders.company / "apgx.dbf"));
    EXPECT_TRUE(folders.files.exists(journal));
}

TEST_F(SideCopies, ARegisterTakenBackGetsItsKeysAndANewArchive) {
    {
        // Only the first 27 fields, as an earlier layout had them; the keys checked below are
        // filled in as the row is carried over.
        Table aside = copy("R05.ABN").create(r05::table.fields.first(27));
        aside.append(aside.blank().set(r05::datacupom, Date{2015, 3, 9}).set(r05::nnfecf, "DR01"));
    }
    setUpTables(folders);

    for (const TableDef* kept : {&r05::table, &arqr05::table}) {
        const Row row = table(*kept).open().firstOrBlank();
        // `dch` is the day followed by `nnfecf`: 9 March 2015 and `DR01` give `20150309DR01`. The
        // archive must show the same keys, since it is made anew from the register after the rows
        // are in.
        EXPECT_EQ(row[r05::dch] + "|" + row[r05::chare], "20150309DR01|00000000000000000001") << kept->name;
    }
}

TEST_F(SideCopies, AKillAnywhereNeitherLosesNorDoublesTheRowsTakenBack) {
    // The second time with a row whose amount is no number, which stays out and keeps the copy aside.
    for (const bool spoilt : {false, true}) {
        std::size_t point = 0;
        int status = 0;
        // Kills the start at its first change to the disk, then at its second, and so on, until a
        // child gets through with no kill left to strike.
        do {
            leavePayablesAside();
            if (spoilt) {
                Table aside = copy("apgx").openForReading();
                copy("apgx").open().append(
                    aside.blank().set(apagar::numero, "0100001/03").set(apagar::valor, "777.77"_d));
                patch("apgx.dbf", "      777.77", "12ab**ZZ.!!9");
                // Clears what the round before kept, so that a `~recusada2` found below can only
                // mean that one copy was set aside twice.
                folders.files.remove(folders.company / "apgx~recusada.dbf");
            }
            {
                // Written by a terminal while the rows lay aside.
                Table payables = table(apagar::table).open();
                payables.append(payables.blank().set(apagar::numero, "0200001/01"));
            }

            status = setUpKilledAt(++point);
            // The start after the crash, with a sound disk. The journal's count tells it whether
            // the table was renewed since: if so it merely finishes with the copy, otherwise it
            // takes the rows in.
            setUpTables(folders);

            // The terminal's row comes first as the table's own. A lost copy would leave it alone
            // there, and one taken twice would repeat the two payables.
            ASSERT_EQ(this->payables(), (std::vector<std::string>{"0200001/01", "0100001/01", "0100001/02"})) << point;
            ASSERT_FALSE(folders.files.exists(folders.company / "apgx.dbf")) << point;
            ASSERT_EQ(folders.files.exists(folders.company / "apgx~recusada.dbf"), spoilt) << point;
            ASSERT_FALSE(folders.files.exists(folders.company / "apgx~recusada2.dbf")) << point;
        } while (WIFSIGNALED(status));
        EXPECT_EQ(status, 0) << point;
        // Guards against a loop that ends early, as it would if the faults did not strike, and so
        // would have tested hardly any of the steps.
        EXPECT_GT(point, 10U);
    }
}

}  // namespace
}  // namespace orvak::data
