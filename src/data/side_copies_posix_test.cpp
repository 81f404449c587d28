#include <cstdlib>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/table_setup.h"
#include "data/tables/apagar.h"
#include "data/tables/arqr05.h"
#include "data/tables/cfopnfe.h"
#include "data/tables/histre1.h"
#include "data/tables/r05.h"
#include "data/tables/receber.h"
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

TEST_F(SideCopies, ACopyOfAnotherTableIsLeftWhereItIs) {
    {
        Table other = copy("apgx").create(receber::table.fields);
        other.append(other.blank().set(receber::numero, "0100001/01"));
        Table retyped = copy("hrecx").create(std::vector<tables::FieldSpec>{
            {"numero", tables::FieldType::number, 11}, {"valor", tables::FieldType::number, 12, 2}});
        retyped.append(retyped.blank());
    }

    setUpTables(folders);

    EXPECT_TRUE(payables().empty());
    EXPECT_EQ(table(histre1::table).open().recordCount(), 0);
    for (const char* name : {"apgx.dbf", "hrecx.dbf"}) EXPECT_TRUE(folders.files.exists(folders.company / name));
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
