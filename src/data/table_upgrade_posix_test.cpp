#include <cstdlib>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/table_setup.h"
#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "support/basics/disk_faults.h"
#include "support/basics/temporary_root.h"

namespace orvak::data {
namespace {

using tables::Row;
using tables::Table;
using tables::TableDef;

constexpr int rowsEach = 3;

/// A server's folder as an older version left it: three business tables of an earlier layout, each holding rows with
/// a text (two of them in a memo) and one deleted row, which the upgrade drops.
class OldFolder : public testing::Test {
protected:
    OldFolder() {
        root.files().makeFolder(folders().company);
        setUpTables(folders());
    }

    TableFolders folders() const { return {root.files(), "C:\\ORVAK-E\\dados", "C:\\ORVAK-E\\dados"}; }

    void makeOld() const {
        makeOld(notasaid::table, notasaid::table.fields.size() - 1, notasaid::nota, notasaid::mensagem);
        makeOld(cliente::table, 110, cliente::codigo, cliente::obsm);
        makeOld(receber::table, receber::table.fields.size() - 1, receber::numero, receber::obs);
    }

    /// Every row is where it was, with its text, and the table has its present layout.
    void expectUpgraded(const TableDef& table, const tables::TextField& key, const tables::TextField& text) const {
        const Table upgraded = folders().file(table).open();
        ASSERT_EQ(upgraded.layout().fieldCount(), table.fields.size()) << table.name;
        std::vector<std::string> found;
        for (const Row& row : upgraded.rows()) found.push_back(row[key] + "=" + row[text]);
        EXPECT_EQ(found, (std::vector<std::string>{"1=texto 1", "2=texto 2", "3=texto 3"})) << table.name;
    }

    void expectUpgraded() const {
        expectUpgraded(notasaid::table, notasaid::nota, notasaid::mensagem);
        expectUpgraded(cliente::table, cliente::codigo, cliente::obsm);
        expectUpgraded(receber::table, receber::numero, receber::obs);
    }

    /// Runs a start's table set-up in another process, which the disk kills at its `point`th change.
    int setUpKilledAt(std::size_t point) {
        const pid_t child = ::fork();
        if (child == 0) {
            support::DiskFaults::install(root.files())->strike(support::DiskFault::tornKill, point);
            setUpTables(folders());
            std::_Exit(0);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return status;
    }

private:
    void makeOld(const TableDef& table, std::size_t fieldCount, const tables::TextField& key,
                 const tables::TextField& text) const {
        Table old = folders().file(table).create(table.fields.first(fieldCount));
        const auto gone = old.append(old.blank().set(key, "0").set(text, "apagado"));
        for (int number = 1; number <= rowsEach; ++number) {
            const std::string code = std::to_string(number);
            old.append(old.blank().set(key, code).set(text, "texto " + code));
        }
        old.lock(gone)->remove();
    }

    support::TemporaryRoot root;
};

TEST_F(OldFolder, KeepsEveryRowWhereverItsUpgradeIsKilledAndTheNextStartRunsIt) {
    std::size_t point = 0;
    int status = 0;
    do {
        makeOld();
        status = setUpKilledAt(++point);
        setUpTables(folders());
        expectUpgraded();
    } while (WIFSIGNALED(status) && !HasFailure());
    EXPECT_EQ(status, 0) << point;
    EXPECT_GT(point, 3U * rowsEach);
}

}  // namespace
}  // namespace orvak::data
