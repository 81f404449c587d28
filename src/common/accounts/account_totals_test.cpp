/*
 * Runs `totalAccounts` for March 2026 and companies 00 to 01 on a small chart, then compares the
 * totals row by row and checks what was completed on the way.
 */
#include "common/accounts/account_totals.h"

#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

namespace plano = data::plano;
using AccountTotals = support::ShopTest;

TEST_F(AccountTotals, SumThePeriodsPaymentsUpTheChart) {
    shop.add(plano::table, "codigo|vl_fin|nfun\n1|999|\n101||\n2||4\n201||\n202||");
    shop.set(data::cliente::table, data::cliente::byCodigo, "0100001", data::cliente::conta, "101");
    // The first title gets account 101 from its customer. The second is paid a day too late and
    // the third belongs to company 05, so neither counts.
    shop.add(data::receber::table,
             "emp|codigo|conta|dt_pag|pago\n"
             "00|0100001||20260305|100\n"
             "00||101|20260401|7\n"
             "05||101|20260305|7");
    // The first title gives its supplier account 201, which the second inherits. That one is paid
    // in April but refers to March, so its 50 is accrued only; the 5 on 202 is cash only.
    shop.add(data::apagar::table,
             "emp|codigo|conta|dt_pag|dt_ref|pago\n"
             "00|01001|201|20260310||30\n"
             "01|01001||20260402|20260331|50\n"
             "00||202|20260301|20260228|5");

    const auto file = totalAccounts(station, {"00", "01", {2026, 3, 1}, {2026, 3, 31}, "26"}).value();

    EXPECT_EQ(file.path().name(), "PL000126.dbf");
    std::vector<std::array<Decimal, 4>> totals;
    for (const tables::Row& row : file.open().rows()) {
        totals.push_back({row[plano::vl_fin], row[plano::vl_finN[3]], row[plano::vl_eco], row[plano::rateio]});
    }
    const decltype(totals) expected{
        {100, 100, 0, 0}, {100, 100, 0, 0}, {35, 35, 80, 20}, {30, 30, 80, 0}, {5, 5, 0, 0}};
    EXPECT_EQ(totals, expected);
    EXPECT_EQ(shop.row(data::forneced::table, data::forneced::byCodigo, "01001")[data::forneced::conta], "201");
    // The original chart keeps its 999, as the sums go to the copy.
    EXPECT_EQ(shop.column(plano::table, plano::vl_fin).front(), 999);
}

}  // namespace
}  // namespace orvak::common
