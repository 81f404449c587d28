/*
 * Checks the cost centre balance on a small shop: the text in summary and in detail, what a run
 * writes back to the tables, and the screen that starts it. The fixture's constructor replaces the
 * chart, the operations, the receipts and the payments, and the tests share one request for March.
 * A run has effects besides its text, so one test drops the returned string and reads the tables
 * afterwards.
 */
#include "reports/cost_centre.h"

#include <fstream>
#include <sstream>

#include "data/tables/apagar.h"
#include "data/tables/config.h"
#include "data/tables/filial.h"
#include "data/tables/operacao.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using support::Answer;
using support::Key;

/// A chart of two branches of accounts, March's receipts and payments, some of them without an account or with one
/// that the chart lacks, and a payment of February that refers to March.
class CostCentre : public support::ShopTest {
protected:
    CostCentre() {
        shop.set(data::filial::table, data::filial::nome, "LOJA CENTRO");
        shop.empty(data::plano::table);
        // The codes nest by prefix: 10101 lies under 101, which lies under 1. An amount booked on
        // 10101 therefore has to show up in all three.
        shop.add(data::plano::table,
                 "codigo|descricao|meta|n_dias\n1|RECEITAS|500|0\n101|VENDAS|300|0\n10101|VAREJO|0|0\n"
                 "2|DESPESAS|100|0\n201|ALUGUEL|50|10");
        shop.empty(data::operacao::table);
        shop.add(data::operacao::table, "codigo|desc\n01|VENDAS\n02|DESPESAS");
        shop.empty(data::receber::table);
        // The 40 without an account must reach no account: 1 ends at 100 + 50 = 150, not 190. The
        // 50 is booked on 101 itself, so a parent can hold amounts of its own besides those of its
        // children.
        shop.add(data::receber::table,
                 "codigo|conta|pago|valor|ope|dt_pag|historico|cheque\n"
                 "0100002|10101|100|100|01|20260305|VENDA BALCAO|\n"
                 "0100002||40|40|01|20260305|SEM CONTA|\n"
                 "0100001|101|50|50||20260306||CH9");
        shop.empty(data::apagar::table);
        // The blank account and 999, which the chart lacks, must leave the totals alone. The last
        // row is paid in February but refers to March, so it separates the two amounts of an
        // account: 201 has 80 by payment date and 80 + 30 = 110 by reference date.
        shop.add(data::apagar::table,
                 "codigo|conta|pago|valor|ope|dt_pag|dt_ref|numero|historico|cheque\n"
                 "01001|201|80|80|02|20260307||NF10/1|ALUGUEL MARCO|000123\n"
                 "01001||20|20||20260308||NF11/1||\n"
                 "01001|999|5|5||20260309||NF12/1||\n"
                 "01001|201|30|30|02|20260215|20260301|NF9/1||");
    }

    CostCentreRequest march{Date{2026, 3, 1}, Date{2026, 3, 31}, "03/26", true};

    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        // Binary mode keeps the line ends as they are stored, which a byte-for-byte comparison
        // depends on.
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }
};

// The expected file was worked out by hand from the layout: never overwrite it with the program's output.
TEST_F(CostCentre, PrintsTheBalanceRolledUpTheChartByteForByte) {
    EXPECT_EQ(costCentreReport(station, march), expected("cost_centre.txt"));
}

TEST_F(CostCentre, WritesTheReferenceDatesAndTheChartsCopyOfTheYear) {
    std::ignore = costCentreReport(station, march);
    // The three March payments had no reference date and take their payment date. The fourth was
    // paid outside the period and keeps the 1 March it came with.
    EXPECT_EQ(shop.column(data::apagar::table, data::apagar::dt_ref),
              (std::vector<Date>{Date{2026, 3, 7}, Date{2026, 3, 8}, Date{2026, 3, 9}, Date{2026, 3, 1}}));
    const tables::Table copy = tables::TableFile{shop.files(), station.folders().network / "PL000026"}.open();
    std::vector<std::string> accounts;
    // Each account becomes one string: code, `vl_fin`, `vl_eco`, March's column and `rateio`. The
    // month's column is fetched by its name, `vl_fin03`.
    for (const tables::Row& account : copy.rows()) {
        accounts.push_back(account[data::plano::codigo] + " " + account[data::plano::vl_fin].toString() + " " +
                           account[data::plano::vl_eco].toString() + " " +
                           account.value("vl_fin03").number().toString() + " " +
                           account[data::plano::rateio].toString());
    }
    // The receipts leave `vl_eco` at 0, while the payments fill both amounts. The 11 of 201 agrees
    // with its 110 over the 10 in `n_dias`; the accounts with 0 there show 0.
    EXPECT_EQ(accounts, (std::vector<std::string>{"1 150 0 150 0", "101 150 0 150 0", "10101 100 0 100 0",
                                                  "2 80 110 80 0", "201 80 110 80 11"}));
    EXPECT_EQ(accountDisplay("10100010"), "1.01.0001");
}

TEST_F(CostCentre, InDetailEachAccountListsItsPaymentsAndReceipts) {
    march.summary = false;
    const std::string text = costCentreReport(station, march);
    EXPECT_THAT(text, testing::HasSubstr("  201       07/03/26 000123     / ALUGUEL MARCO"));
    // This receipt has a blank `historico`, so the line shows a name that the rows above do not
    // hold, followed by the cheque.
    EXPECT_THAT(text, testing::HasSubstr("  101       06/03/26 ANA PAULA RIBEIRO / CH9"));
    EXPECT_THAT(text,
                testing::HasSubstr("Conta      Cheque      /  Descricao                                   Valor\r\n"));
}

TEST_F(CostCentre, TheScreenAsksForTheSummaryAndWritesTheEditorsFile) {
    shop.config(data::config::editor, "EDITOR.EXE");
    // The question about the summary comes before the screen opens, so it has to be answered
    // first.
    cashier.start([&] { showCostCentre(station); }).expectMessage("Resumido").answer(Answer::yes);
    cashier.expectScreen("relpla").enter().expectValue("Mes/Ano", "03/26").press(Key::up);
    cashier.expectFocus("Intervalo Inicial").enter().enter().expectFinished();  // the month is typed once
    EXPECT_THAT(fromWindows1252(shop.files().read(shop.files().absolute("\\ler\\teste"))),
                testing::HasSubstr("BALANCO DO PERIODO"));
}

}  // namespace
}  // namespace orvak::reports
