/*
 * Copies a note of two items into the work tables and checks the rows that arrive, then asks for
 * an unknown number and checks the refusal. The second call runs on the tables that the first one
 * filled, so their order matters.
 */
#include "stock/entries/note_work_tables.h"

#include "data/tables/clientra.h"
#include "data/tables/entra.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasent.h"
#include "data/tables/saidaent.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;

using NoteWorkTables = support::ShopTest;

TEST_F(NoteWorkTables, HoldOneNoteWithItsSupplierAndItems) {
    shop.add(nfiscal::table, "codigo|cod_fornec|vl_nf|dtent\n000123|01001|60|20260309");
    // The third line has the same number under supplier 01002 and must stay out, which is why two
    // items are expected below.
    shop.add(entra::table,
             "n_fiscal|cod_fornec|codigo|desc|quant_e|unitario\n000123|01001|1001|CANETA|3|1,234567\n"
             "000123|01001|1002|LAPIS|1|2\n000123|01002|1003|OUTRO|1|2");

    ASSERT_TRUE(copyPurchaseNoteToSaleTables(station, "000123"));

    EXPECT_EQ(shop.rows(clientra::table).size(), 1);
    EXPECT_FALSE(shop.rows(clientra::table).front().value("nm_cli").text().empty());
    ASSERT_EQ(shop.rows(notasent::table).size(), 1);
    EXPECT_EQ(shop.rows(notasent::table).front().value("total").number(), 60);
    const std::vector<tables::Row> items = shop.rows(saidaent::table);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.front().value("unitario").number(), "1.235"_d);
    // The price 1.234567 is stored as 1.235, and 3 x 1.235 = 3.705; the unrounded price would give
    // 3.703701.
    EXPECT_EQ(items.front().value("total1").number(), "3.705"_d);

    const Result<void> unknown = copyPurchaseNoteToSaleTables(station, "000999");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().message(), "NOTA INVALIDA");
    // The refused call has still cleared the two items left by the first.
    EXPECT_TRUE(shop.rows(saidaent::table).empty());
}

}  // namespace
}  // namespace orvak::stock
