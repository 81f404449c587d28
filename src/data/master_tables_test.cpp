#include "data/master_tables.h"

#include <gmock/gmock.h>

#include "data/tables/cnae.h"
#include "data/tables/convert.h"
#include "data/tables/impaprox.h"
#include "data/tables/ncm.h"
#include "data/tables/tabmun.h"
#include "data/tables/ufaliq.h"
#include "support/basics/temporary_root.h"

namespace orvak::data {
namespace {

using tables::Row;
using tables::TableFile;

class MasterTables : public testing::Test {
protected:
    MasterTables() { copyMasterTables(folders); }

    TableFile master(const tables::TableDef& table) const { return {root.files(), root.files().home(), table}; }

    support::TemporaryRoot root;
    TableFolders folders{root.files(), "C:\\ORVAK-E\\dados"};
};

TEST_F(MasterTables, ReachTheCompanyFolderWithTheirData) {
    const tables::Table conversions = folders.file(convert::table).open();
    for (const auto& [code, text] : std::map<int, std::string>{{'a', "a"}, {0xC7, "C"}, {'|', "|"}, {'\\', "\\"}}) {
        EXPECT_EQ(conversions.find(convert::byAsc, code).value()[convert::cod_conver], text);
    }
    EXPECT_TRUE(folders.file(ncm::table).open().contains(ncm::byCodigo, "61091000"));

    const tables::Table towns = folders.file(tabmun::table).open();
    EXPECT_EQ(towns.find(tabmun::byDmun, "VITORIA").value()[tabmun::cmun], "3205309");
    for (const Row& state : folders.file(ufaliq::table).open().rows()) {
        EXPECT_TRUE(towns.contains(tabmun::byCmun, state[ufaliq::cmun])) << state[ufaliq::uf];
    }

    EXPECT_FALSE(folders.file(cnae::table).exists());
    copyMasterTable(folders, cnae::table);
    EXPECT_EQ(folders.file(cnae::table).open().find(cnae::byCodigo, "1012101").value()[cnae::descricao],
              "ABATE DE AVES");
}

TEST_F(MasterTables, OnlyTheApproximateTaxRatesFollowANewMaster) {
    EXPECT_FALSE(folders.file(impaprox::table).open().contains(impaprox::byCodigo, "61091000"));
    master(impaprox::table).open().append(Row{impaprox::table}.set(impaprox::codigo, "61091000"));
    master(ufaliq::table).create();

    copyMasterTables(folders);

    EXPECT_TRUE(folders.file(impaprox::table).open().contains(impaprox::byCodigo, "61091000"));
    EXPECT_EQ(folders.file(ufaliq::table).open().recordCount(), 27);
}

}  // namespace
}  // namespace orvak::data
