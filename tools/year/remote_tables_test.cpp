/*
 * Copies three receivables into the remote database, spoils the remote side with SQL, and expects
 * the comparison to name exactly what was changed. The local table stays as SetUp stored it, which
 * makes it the measure in each test.
 */
#include "year/remote_tables.h"

#include "data/tables/receber.h"
#include "remote/remote_fixture.h"
#include "remote/titles.h"

namespace orvak::year {
namespace {

/// Three titles of two sales, copied whole into the remote database as the console copies them.
class RemoteTables : public remote::RemoteTest {
protected:
    void SetUp() override {
        RemoteTest::SetUp();
        // A skip in the base class returns from its own SetUp only, so without this line the rows
        // would be planted and copied for a test already skipped.
        if (IsSkipped()) return;
        shop.empty(data::receber::table);
        // The rows bring in the edge cases of the cells: an empty obs, a title without dt_venc, a
        // valor written as 10 without decimals, and an obs with a backslash.
        shop.add(data::receber::table,
                 "emp|numero|codigo|tipo|valor|dt_emissao|dt_venc|obs|checado\n"
                 "00|0100001/1|0100001|C|48.70|20270102|20270201|primeira|T\n"
                 "00|0100001/2|0100001|C|48.70|20270102|20270301||F\n"
                 "00|0100002/1|CAIXA|D|10|20270102||\\tcom tab|F");
        ASSERT_TRUE(remote::copyAllReceivables(station));
    }

    std::vector<std::string> faults() {
        long long rows = 0;
        std::vector<std::string> found = remoteTableFaults(station, server(), copiedTables().front(), rows);
        // Three in each case, even where the remote side lost or gained rows, because the local
        // rows are what is counted.
        EXPECT_EQ(rows, 3);
        return found;
    }
};

TEST_F(RemoteTables, TheCopiedTitlesAreTheLocalOnes) {
    EXPECT_EQ(faults(), std::vector<std::string>{});
    EXPECT_EQ(untouchedTableFaults(server(), untouchedTables()), std::vector<std::string>{});
}

// Columns are reported in the map's order, and a date set to NULL reads as empty. The INSERT gives
// 0100001/1 a second row, so its counts are reported and its columns are not; 0100003/1, which the
// local table lacks, comes after it from the second loop of remoteTableFaults.
TEST_F(RemoteTables, EachRowThatDiffersLacksOrIsTooManyIsAFault) {
    const struct {
        const char* spoiling;
        std::vector<std::string> faults;
    } cases[]{
        {"UPDATE receber SET valor = 48.71, dt_venc = NULL WHERE numero = '0100001/2';",
         {"the remote receber row of numero 0100001/2 has valor \"48.71\", but the local one \"48.70\"",
          "the remote receber row of numero 0100001/2 has dt_venc \"\", but the local one \"2027-03-01\""}},
        {"DELETE FROM receber WHERE numero = '0100002/1';",
         {"the remote receber holds 0 row(s) of numero 0100002/1, but the local table 1"}},
        {"INSERT INTO receber (numero, codigo, valor) VALUES ('0100001/1', '0100009', 5), ('0100003/1', 'CAIXA', 1);",
         {"the remote receber holds 2 row(s) of numero 0100001/1, but the local table 1",
          "the remote receber holds 1 row(s) of numero 0100003/1, but the local table 0"}},
        {"UPDATE receber SET obs = 'outra' WHERE numero = '0100001/1';",
         {"the remote receber row of numero 0100001/1 has obs \"outra\", but the local one \"primeira\""}},
    };
    for (const auto& spoilt : cases) {
        // Emptied and copied anew, so that each case spoils a whole copy and not what the case
        // before left.
        sql("TRUNCATE receber;");
        ASSERT_TRUE(remote::copyAllReceivables(station));
        sql(spoilt.spoiling);
        EXPECT_EQ(faults(), spoilt.faults) << spoilt.spoiling;
    }
}

// The answer is compared in full, so the other tables of the list must still be empty and add no
// line.
TEST_F(RemoteTables, ARowWhereNoCopyWritesIsAFault) {
    sql("INSERT INTO cliente (codigo) VALUES ('0100001');");
    EXPECT_EQ(untouchedTableFaults(server(), untouchedTables()),
              std::vector<std::string>{"the remote cliente holds 1 row(s), but nothing copies it"});
}

}  // namespace
}  // namespace orvak::year
