/*
 * Runs the full reindex and its short form on a temporary shop, and checks both the answer and
 * what is left on disk and in the rows. The full form is started through `start`, which puts its
 * answer in `ran`; the messages that the user should see are then expected in order. Refusals are
 * tested by planting something that a run would have changed and finding it untouched.
 */
#include "common/reindex/reindex.h"

#include "data/tables/carne.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/ncm.h"
#include "data/tables/receber.h"
#include "data/tables/saldofil.h"
#include "data/tables/tabmun.h"
#include "data/tables/tbpag.h"
#include "data/tables/tmpeti.h"
#include "support/basics/temporary_root.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using namespace data;
using testing::ElementsAre;

class Reindex : public support::ShopTest {
protected:
    Reindex() {
        // The purchases are emptied first, so that these 12 units of product 1001 are the only
        // ones entered. Tests that expect a stock of 12 rely on it.
        shop.empty(entra::table);
        shop.add(entra::table, "emp|codigo|quant_e\n00|1001|12");
    }

    void start() {
        cashier.start([this] { ran = reindex(station); });
    }

    os::Path inFolder(std::string_view name) const { return station.folders().company / name; }

    // Stays empty until the job returns, which tells a job that never ended from one that answered
    // false.
    std::optional<bool> ran;
};

TEST_F(Reindex, BuildsEveryIndexAndLeavesTheFolderTidy) {
    support::removeFiles(shop.files(), station.folders().company / "*.idx");
    // `TABMUN.idx` is expected below although its table is removed here, so the job has to create
    // the table as well.
    station.file(tabmun::table).remove().orThrow();
    shop.root.put(inFolder("tmp123.dbf"));
    shop.root.put(inFolder("old.CDX"));
    shop.add(tmpeti::table, "codigo\n1001");
    // Holding `ncm` open does not stop the job, whereas holding `saldofil` does in a later test.
    const tables::Table readElsewhere = station.open(ncm::table);

    start();

    cashier.expectFinished();
    EXPECT_EQ(ran, true);
    for (const char* name : {"ESTOQU00.idx", "saiCUPOM.idx", "fami00.idx", "TABMUN.idx", "saldof2.idx", "ETITMP.DBF"}) {
        EXPECT_TRUE(shop.files().exists(inFolder(name))) << name;
    }
    // Both files match `tmp*`, but `tmpeti.dbf` is a real table and must survive with its row.
    EXPECT_THAT(shop.root.names(inFolder("tmp*")), ElementsAre("tmpeti.dbf"));
    EXPECT_FALSE(shop.files().exists(inFolder("old.CDX")));
    EXPECT_THAT(shop.column(tmpeti::table, tmpeti::codigo), ElementsAre("1001"));
    EXPECT_EQ(shop.stockOf("1001"), 12);
}

/// The settlement that follows the reindex names each title that it leaves open, rather than skipping it.
TEST_F(Reindex, TheSettlementAfterItNamesTheTitlesThatItCannotSettle) {
    shop.switches().tipodesistema = "S";
    shop.switches().mterm = false;
    shop.add(data::tbpag::table, "codigo|baixa\nD|S");
    // The first value is too wide for `pago` and the second is not. The first title must stay at 0
    // and be named, while the second is still settled with 40.
    shop.add(receber::table,
             "tipo|dt_venc|valor|numero|codigo\nD|20260301|12345678,91|0009001/1|0000001\n"
             "D|20260301|40|0009002/1|0000001");
    start();
    cashier.expectMessage(
        "Título 0009001/1 do cliente 0000001: o valor 12.345.678,91 não cabe no campo 'pago'\n"
        "Esses títulos ficaram em aberto: a baixa automática não os pode baixar.");
    cashier.expectFinished();
    EXPECT_EQ(ran, true);
    EXPECT_THAT(shop.column(receber::table, receber::pago), ElementsAre(0, 40));
}

TEST_F(Reindex, ChangesNothingWhileAScreenOfThisTerminalHasATable) {
    // A run would fill in this blank unit and delete `old.cdx`, so both serve as witnesses that
    // nothing was touched.
    shop.set(estoque::table, estoque::emb, "");
    shop.root.put(inFolder("old.cdx"));
    const tables::Table heldHere = station.open(saldofil::table);

    start();

    cashier.expectMessage("indexação encerrada sistema com outra rotina aberta neste terminal").expectFinished();
    EXPECT_EQ(ran, false);
    EXPECT_TRUE(shop.files().exists(inFolder("old.cdx")));
    EXPECT_EQ(shop.rows(estoque::table).front()[estoque::emb], "");
}

TEST_F(Reindex, StopsWithoutTheNcmTable) {
    station.file(ncm::table).remove().orThrow();

    start();

    cashier.expectMessage("Arquivo NCM faltando favor contactar suporte teccnico").expectFinished();
    EXPECT_EQ(ran, false);
}

TEST_F(Reindex, MergesAndSettlesTitlesOnlyWhereDaysNeedNoClosing) {
    shop.add(carne::table, "numero|tipo|valor|dt_venc\n0100001/01|D|30|20260105");
    shop.switches().tipodesistema = "S";
    shop.switches().mterm = true;
    start();
    EXPECT_TRUE(shop.rows(receber::table).empty());

    shop.switches().mterm = false;
    start();
    // The booklet notes no payment, so merging alone would leave `pago` at 0. The 30 shows that
    // the settlement ran after the merge.
    EXPECT_EQ(shop.row(receber::table, receber::byNumero, "0100001/01")[receber::pago], 30);
}

TEST_F(Reindex, TheShortFormPacksAndRepairsNothing) {
    shop.set(estoque::table, estoque::emb, "");
    shop.add(receber::table, "numero\n1");
    // Removing a row merely marks it, so the record count of 0 below shows that the table was
    // packed.
    shop.hold(receber::table).remove();

    cashier.start([this] { ran = packAndReindexMovements(station); });

    EXPECT_EQ(ran, true);
    EXPECT_EQ(station.open(receber::table).recordCount(), 0);
    EXPECT_EQ(shop.rows(estoque::table).front()[estoque::emb], "");
    EXPECT_EQ(shop.stockOf("1001"), 12);
}

}  // namespace
}  // namespace orvak::common
