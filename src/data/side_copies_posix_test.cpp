#include <cstdlib>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/side_copies.h"
#include "data/table_setup.h"
#include "data/tables/apagar.h"
#include "data/tables/arqr05.h"
#include "data/tables/catalogue.h"
#include "data/tables/cfopnfe.h"
#include "data/tables/config.h"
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

/// A server whose earlier version was stopped in an upgrade, after it had copied a table's rows aside.
class SideCopies : public testing::Test {
protected:
    SideCopies() {
        root.files().makeFolder(folders.company);
        setUpTables(folders);
    }

    TableFile table(const TableDef& definition) const { return folders.file(definition); }
    TableFile copy(std::string_view name) const { return {folders.files, folders.company / std::string{name}}; }

    /// `apgx`, with the fields of an earlier `apagar`, holding two payables; the upgrade had made `apagar` anew.
    void leavePayablesAside() const {
        Table aside = copy("apgx").create(apagar::table.fields.first(23));
        aside.append(aside.blank().set(apagar::numero, "0100001/01").set(apagar::valor, "150.00"_d));
        aside.append(aside.blank().set(apagar::numero, "0100001/02").set(apagar::valor, "150.00"_d));
        table(apagar::table).create();
    }

    std::vector<std::string> payables() const {
        std::vector<std::string> numbers;
        for (const Row& row : table(apagar::table).open().rows()) numbers.push_back(row[apagar::numero]);
        return numbers;
    }

    /// Runs a start's table set-up in another process, which the disk kills at its `point`th change.
    int setUpKilledAt(std::size_t point) {
        const pid_t child = ::fork();
        if (child == 0) {
            support::DiskFaults::install(root.files())->strike(support::DiskFault::tornKill, point);
            setUpTables({root.files(), folders.company, folders.network});
            std::_Exit(0);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    }

    support::TemporaryRoot root;
    TableFolders folders{root.files(), "C:\\ORVAK-E\\dados", "C:\\ORVAK-E\\dados"};
};

TEST_F(SideCopies, TheRowsLeftAsideComeBackIntoTheirTable) {
    leavePayablesAside();
    table(apagar::table).remove().orThrow();
    {
        Table aside = copy("hrecx").create(histre1::table.fields.first(49));
        aside.append(aside.blank().set(histre1::numero, "0100001/01").set(histre1::obs, "pago em cheque"));
        Table codes = copy("cfopnfe.tmp").create(cfopnfe::table.fields);
        codes.append(codes.blank().set(cfopnfe::cfop, "5101"));
    }
    table(histre1::table).create();

    setUpTables(folders);

    EXPECT_EQ(payables(), (std::vector<std::string>{"0100001/01", "0100001/02"}));
    EXPECT_EQ(table(apagar::table).open().find(apagar::byCodigoNumero, {"", "0100001/02"}).value()[apagar::valor],
              "150.00"_d);
    EXPECT_EQ(table(histre1::table).open().firstOrBlank()[histre1::obs], "pago em cheque");
    // The two rows of the list of codes were there before the one taken back.
    EXPECT_EQ(table(cfopnfe::table).open().rows().last().value()[cfopnfe::cfop], "5101");
    for (const char* name : {"apgx.dbf", "hrecx.dbf", "hrecx.fpt", "cfopnfe.tmp", "apagar~back.txt"}) {
        EXPECT_FALSE(folders.files.exists(folders.company / name)) << name;
    }
}

TEST_F(SideCopies, ACopyWhoseRowsCannotGoInIsLeftWhereItIs) {
    {
        Table other = copy("apgx").create(std::vector<tables::FieldSpec>{{"tam1", tables::FieldType::text, 4}});
        other.append(other.blank());
        Table retyped = copy("hrecx").create(std::vector<tables::FieldSpec>{
            {"numero", tables::FieldType::number, 11}, {"valor", tables::FieldType::number, 12, 2}});
        retyped.append(retyped.blank());
    }

    setUpTables(folders);

    EXPECT_TRUE(payables().empty());
    EXPECT_EQ(table(histre1::table).open().recordCount(), 0);
    for (const char* name : {"apgx.dbf", "hrecx.dbf"}) EXPECT_TRUE(folders.files.exists(folders.company / name));
}

/// The first text field of the table, where a row taken back shows itself.
const tables::FieldSpec& firstText(const TableDef& table) {
    return *std::ranges::find(table.fields, tables::FieldType::text, &tables::FieldSpec::type);
}

TEST_F(SideCopies, ACopyOfALayoutWithFieldsSinceDroppedComesBackWithoutThem) {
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
    EXPECT_EQ(settings.recordCount(), 1);
    EXPECT_EQ(settings.firstOrBlank()[config::tipoint], "U");
    EXPECT_FALSE(folders.files.exists(folders.company / "CONFIG.ABN"));
}

TEST_F(SideCopies, ALinkNamedAsTheSideCopyIsLeftAlone) {
    leavePayablesAside();
    table(apagar::table).remove().orThrow();
    folders.files.rename(folders.company / "apgx.dbf", folders.company / "apagar.dbf");
    const auto native = [&](std::string_view name) { return folders.files.nativePath(folders.company / name); };
    // Another name of the table itself, and a link to it.
    ASSERT_EQ(::link(native("apagar.dbf").c_str(), native("apgx.dbf").c_str()), 0);
    table(histre1::table).create().append(Row{histre1::table}.set(histre1::numero, "0100001/01"));
    ASSERT_EQ(::symlink(native("histre1.dbf").c_str(), native("hrecx.dbf").c_str()), 0);

    setUpTables(folders);

    EXPECT_EQ(payables(), (std::vector<std::string>{"0100001/01", "0100001/02"}));
    EXPECT_EQ(table(histre1::table).open().recordCount(), 1);
}

TEST_F(SideCopies, AJournalThatNamesAnotherCopyStopsTheStartChangingNothing) {
    leavePayablesAside();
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
        Table aside = copy("R05.ABN").create(r05::table.fields.first(27));
        aside.append(aside.blank().set(r05::datacupom, Date{2015, 3, 9}).set(r05::nnfecf, "DR01"));
    }
    setUpTables(folders);

    for (const TableDef* kept : {&r05::table, &arqr05::table}) {
        const Row row = table(*kept).open().firstOrBlank();
        EXPECT_EQ(row[r05::dch] + "|" + row[r05::chare], "20150309DR01|00000000000000000001") << kept->name;
    }
}

TEST_F(SideCopies, AKillAnywhereNeitherLosesNorDoublesTheRowsTakenBack) {
    std::size_t point = 0;
    int status = 0;
    do {
        leavePayablesAside();
        {
            // Written by a terminal while the rows lay aside.
            Table payables = table(apagar::table).open();
            payables.append(payables.blank().set(apagar::numero, "0200001/01"));
        }

        status = setUpKilledAt(++point);
        setUpTables(folders);

        ASSERT_EQ(this->payables(), (std::vector<std::string>{"0200001/01", "0100001/01", "0100001/02"})) << point;
        ASSERT_FALSE(folders.files.exists(folders.company / "apgx.dbf")) << point;
    } while (WIFSIGNALED(status));
    EXPECT_EQ(status, 0) << point;
    EXPECT_GT(point, 10U);
}

}  // namespace
}  // namespace orvak::data
