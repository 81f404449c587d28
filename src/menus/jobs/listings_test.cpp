/*
 * Runs the listing and label launchers over small prepared tables and checks what comes out on the
 * screen, in the text report file or in the jobs sent to a printer port.
 */
#include <gmock/gmock.h>

#include "data/tables/entra.h"
#include "data/tables/envio.h"
#include "data/tables/lote.h"
#include "menus/menus_test.h"
#include "platform/base/text.h"

namespace orvak::menus {
namespace {

namespace envio = data::envio;

class Listings : public MenusTest {
protected:
    // Creates a table in the company folder with the structure of `like` but under another file
    // name, holding the single row given.
    void workTable(const tables::TableDef& like, const std::string& name, const tables::Row& row) {
        station.file(like).at(station.folders().company / name).create().append(row);
    }
};

// Sizes 1, 2 and 16 are filled and those between left blank, so a listing that stops at the first
// gap misses the last. A product code joins reference, two places of size and colour: "P" gives
// "1234P 01", and "XGG" is cut to give "1234XG01". "M" has no such product and is not shown.
// "PENDENTE" must survive the first listing.
TEST_F(Listings, TheGridIsListedInAllSixteenSizesAndLeavesThePendingEntries) {
    shop.product("1234P 01", {.desc = "BLUSA PEQUENA"});
    shop.product("1234XG01", {.desc = "BLUSA EXTRA"});
    workTable(data::entra::table, "01entra.dbf",
              tables::Row{data::entra::table}.set(data::entra::codigo, "1001").set(data::entra::desc, "PENDENTE"));
    tables::Row grid{envio::table};
    grid.set(envio::ref, "1234").set(envio::cor, "01");
    grid.set(envio::tam1, "P").set(envio::qtd1, 2).set(envio::tam2, "M").set(envio::qtd2, 5);
    grid.set(envio::tam16, "XGG").set(envio::qtd16, 3);
    workTable(envio::table, "01ENVIO.dbf", grid);

    launch("preRemittanceByReference").expectText("BLUSA PEQUENA").expectText("BLUSA EXTRA");
    EXPECT_FALSE(cashier.screen().shows("1234M"));
    launch("preRemittanceByCode").expectText("PENDENTE");
}

TEST_F(Listings, AnEmptyGridDropsTheReportsMenu) {
    workTable(envio::table, "01ENVIO.dbf", tables::Row{envio::table});
    openMainScreen().menu("Relatório > Entrada > Entr.P/Loja  por Refencia > Preremessa");
    EXPECT_EQ(cashier.screen().kind, forms::Snapshot::Kind::menu);
    cashier.expectText("Operacoes Fiscal");
}

// With 61 batches, sixty fill the first page and the last one falls on the second, under a
// repeated heading.
TEST_F(Listings, StockByLotHeadsEachPageOfSixtyBatches) {
    shop.add(data::lote::table, "codigo|desc|quantidade|lote|data" + repeat("\n1001|DIPIRONA|12.5|L7|20270131", 61));
    launch("MENUPRODUTOLOTE").expectScreen("reltela");

    const auto pages = split(shop.files().read(station.folders().textReport()), '\f');
    // Two pieces also mean that no form feed follows the last page.
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_THAT(
        splitLines(pages[1]),
        testing::ElementsAre("", "          Relatorio de  estoque por lote", testing::EndsWith("Anvisa"),
                             testing::StartsWith("1001           DIPIRONA            12,50 L7              31/01/2027"),
                             "\x12"));
}

TEST_F(Listings, TheSampleLabelsGoToTheLabelPrinter) {
    shop.setting("etiquetas.impressora", "LPT2");
    launch("bemabarra").expectFinished();
    ASSERT_EQ(shop.shell.printerJobs.size(), 1U);
    EXPECT_EQ(shop.shell.printerJobs[0].port, "LPT2");
    EXPECT_THAT(shop.shell.printerJobs[0].bytes,
                testing::HasSubstr("TEXT 346,300,\"0\",0,9,9,\"BLUSA ESTAMPA FOLHA\"\r\n"));
}

}  // namespace
}  // namespace orvak::menus
