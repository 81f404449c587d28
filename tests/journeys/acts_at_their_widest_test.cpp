// Every act that computes a figure or copies a typed value into another column, driven with the largest values
// its fields take: each is refused at the field that names it, or leaves the row it cannot keep whole and names
// it, and goes on with the others; none ends the program, none leaves a row of the act half written.

#include <functional>
#include <string>
#include <vector>

#include "common/accounts/automatic_settlement.h"
#include "common/reindex/balances.h"
#include "common/reindex/customer_sale_repairs.h"
#include "data/seeds.h"
#include "data/tables/cad_cli.h"
#include "data/tables/carne.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "exchange/transfers/stock_transfer.h"
#include "finance/accounts/consolidation.h"
#include "finance/cash/booklet_receipts.h"
#include "finance/cash/cash_screens.h"
#include "finance/cash/opening_balances.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"
#include "stock/entries/typed_note_screen.h"
#include "stock/entries/zeroing.h"
#include "support/shop/shop.h"

namespace orvak {
namespace {

using namespace data;
using forms::Answer;
using testing::ElementsAre;
using testing::HasSubstr;

class ActsAtTheirWidest;

/// An act, how it is driven at its widest, and what must hold after it (checked inside `drive`).
struct WidestAct {
    std::string name;
    std::function<void(ActsAtTheirWidest&)> drive;
};

void PrintTo(const WidestAct& act, std::ostream* out) {
    *out << act.name;
}

class ActsAtTheirWidest : public support::ShopTest, public testing::WithParamInterface<WidestAct> {
public:
    using ShopTest::cashier;
    using ShopTest::shop;
    using ShopTest::station;
};

void cashReceipt(ActsAtTheirWidest& at) {
    // `receber.valor` keeps 12345678,91; `pago`, which the act copies it into, does not.
    at.cashier.start([&at] { finance::enterCashReceipts(at.station); }).expectScreen("recebi");
    at.cashier.enter("TESTE RECEBIMENTO").enter("12345678,91");
    at.cashier.expectMessage("O valor 12345678,91 não cabe no campo 'Valor'.").expectFocus("Valor");
    const tables::Row typed = at.shop.rows(receber::table).front();
    EXPECT_TRUE(typed[receber::valor].isZero() && typed[receber::pago].isZero()) << "nothing of it is written";
}

void stockTransfer(ActsAtTheirWidest& at) {
    // The quantity fits its column; the exit line's total (quantity x cost) does not.
    at.shop.product("1001", {.quant = 200'000});
    at.shop.set(estoque::table, estoque::byCodigo, "1001", estoque::compra, "999999.999"_d);
    const std::size_t exits = at.shop.rows(saida::table).size();
    at.cashier.start([&at] { exchange::showStockTransfer(at.station); }).enter("1001").enter("123456,789");
    at.cashier.expectMessage("O valor 123456,789 não cabe no campo 'Quantidade'.").expectFocus("Quantidade");
    EXPECT_EQ(at.shop.stockOf("1001"), 200'000);
    EXPECT_EQ(at.shop.rows(saida::table).size(), exits);
}

void salesRepair(ActsAtTheirWidest& at) {
    // Each instalment fits its slot; their sum does not fit the sale's total.
    at.shop.empty(notasaid::table);
    at.shop.add(notasaid::table,
                "nota|valor1|valor2|valor6|total\n"
                "0000001|99999999,999|99999999,999|999999999,99|7\n0000002|10|20||0");
    const Result<void> repaired = common::repairSales(at.station);
    ASSERT_FALSE(repaired);
    EXPECT_THAT(repaired.error().message(), HasSubstr("'total' da nota 0000001"));
    EXPECT_THAT(at.shop.column(notasaid::table, notasaid::total), ElementsAre(7, 30));
}

void overdueSettlement(ActsAtTheirWidest& at) {
    // A title's `valor` that its `pago` cannot keep stays open; the others are settled.
    at.shop.switches().tipodesistema = "S";
    at.shop.config(config::mdias, 3);
    at.shop.add(receber::table, "tipo|dt_venc|dt_pag|valor|pago\nD|20260301||99999999,99|\nD|20260301||40|");
    common::settleOverdueReceivables(at.station);
    EXPECT_THAT(at.shop.column(receber::table, receber::dt_pag), ElementsAre(Date{}, Date(2026, 3, 1)));
    EXPECT_THAT(at.shop.column(receber::table, receber::pago), ElementsAre(0, 40));
}

void bookletReceipts(ActsAtTheirWidest& at) {
    // The amount received (value and interest) is wider than `carne.pago`: summed, and the booklet left as it is.
    at.shop.add(carne::table,
                "emp|codigo|numero|valor|juros|pago|dt_venc|dt_pag|obs_sn|pg\n"
                "00|0100001|B1/1|9999999,99|5|0|20260310|20260310|X|\n"
                "00|0100002|B2/1|50|2|0|20260310|20260310||");
    const std::string receipts = join(splitLines(finance::bookletReceipts(at.station, "00", "00")), "\n");
    EXPECT_THAT(receipts, HasSubstr("10.000.004,99"));
    EXPECT_THAT(at.shop.column(carne::table, carne::pago), ElementsAre(0, 52));
}

void stockZeroing(ActsAtTheirWidest& at) {
    // A balance wider than one `saida.quantidade` keeps is offset by as many lines, each whole.
    const std::string& emp = at.station.emp();
    at.shop.empty(estoque::table);
    at.shop.empty(entra::table);
    at.shop.empty(saida::table);
    at.shop.add(estoque::table, format("emp|codigo|tipo|quant\n{}|L1|L|0", emp));
    at.shop.add(entra::table, format("emp|codigo|quant_e\n{}|L1|99999999,999", emp));
    ASSERT_TRUE(stock::zeroStock(at.station, stock::ZeroedKind::products));
    Decimal offset;
    for (const tables::Row& line : at.shop.rows(saida::table)) {
        if (line[saida::nota] == "ZERA") offset += line[saida::quantidade];
    }
    EXPECT_EQ(offset, "99999999.999"_d);
    EXPECT_EQ(at.shop.stockOf("L1"), 0);
}

void customerConsolidation(ActsAtTheirWidest& at) {
    // Each paid title fits `receber.valor`; their sum does not fit the summary's `tit_valor`.
    at.shop.customer("0000002", {.name = "JOSE SEM TITULOS"});
    at.shop.add(receber::table,
                "codigo|numero|emp|dt_emissao|dt_venc|dt_pag|valor\n"
                "0000002|9/1|00|20260101|20260201|20260201|600000000.01\n"
                "0000002|9/2|00|20260101|20260301|20260301|600000000");
    at.shop.add(cad_cli::table, "codigo|tit_quitad|tit_valor\n0000002|4|1234.56");
    at.cashier.start([&at] { finance::openConsolidation(at.station); });
    at.cashier.expectMessageWith("Confirma Consolidar Cliente?").answer(Answer::yes);
    at.cashier.expectMessage("O valor 1200000000.01 não cabe no campo 'tit_valor' do cliente 0000002.")
        .expectFinished();
    EXPECT_EQ(at.shop.row(cad_cli::table, cad_cli::byCodigo, {"0000002"})[cad_cli::tit_valor], "1234.56"_d);
}

void typedPurchaseNote(ActsAtTheirWidest& at) {
    // The quantity fits its column; the line's total and the note's totals it makes would not show whole.
    at.shop.empty(entra::table);
    at.cashier.start([&at] { stock::showTypedNote(at.station); }).expectScreen("nfentra2");
    at.cashier.fill("vcod_nota", "123").fill("vmodelo", "01").fill("vserie", "1").enter("09/03/2026");
    at.cashier.fill("vcod_fornec", "01001").enter("08/03/2026");
    at.cashier.fill("vvl_nf", "1000,00").enter().enter("10/04/2026").enter("").expectFocus("vbaseicms");
    at.cashier.enter("1000,00").enter("12").enterUntil("vcdfiscal");
    at.cashier.fill("vcdfiscal", "1102").expectMessageWith("Confirma inclusão de nota?").answer(Answer::yes);
    at.cashier.expectFocus("vcodigo").enter("1001").enter("1102").expectFocus("vunitario").enter("10,00");
    at.cashier.enter("123.456.789").expectMessage("O valor 123.456.789 não cabe no campo 'Quantidade'.");
    at.cashier.expectFocus("vquant");
    EXPECT_TRUE(at.shop.rows(entra::table).empty());
    EXPECT_TRUE(at.shop.row(nfiscal::table, nfiscal::byFornecCodigo, {"01001", "000123"})[nfiscal::totalpro].isZero());
    EXPECT_TRUE(at.cashier.running());
}

void openingBalances(ActsAtTheirWidest& at) {
    // The archived net of a product is wider than one `saida.quantidade` keeps: it takes as many lines.
    const os::Path folder = at.station.folders().network;
    tables::TableFile{at.shop.files(), folder / "ENTRAE"}.create(at.station.open(entra::table).layout());
    tables::TableFile{at.shop.files(), folder / "SAIDAS"}.create(at.station.open(saida::table).layout());
    tables::TableFile{at.shop.files(), folder / "ENTRAE"}.open().appendAll(
        data::parseRows(entra::table, "emp|codigo|quant_e\n00|1001|99999999,999"));
    ASSERT_TRUE(finance::renewOpeningBalances(
        {.files = at.shop.files(), .folder = folder, .company = "00", .limit = Date{2026, 3, 9}}));
    Decimal opening;
    for (const tables::Row& line : at.shop.rows(saida::table)) {
        if (line[saida::nota] == "ENCE" && line[saida::codigo] == "1001") opening += line[saida::quantidade];
    }
    EXPECT_EQ(opening, "99999999.999"_d);
}

void balanceRecomputation(ActsAtTheirWidest& at) {
    // Each entry fits its column; their sum does not fit the balance: reported, kept, and no other stopped.
    const std::string& emp = at.station.emp();
    at.shop.add(estoque::table, format("emp|codigo|quant\n{0}|W1|5\n{0}|W2|5", emp));
    at.shop.add(entra::table, format("emp|codigo|quant_e\n{0}|W1|99999999,999\n{0}|W1|99999999,999\n{0}|W2|1", emp));
    const Result<void> recomputed = common::recomputeBalances(at.station);
    ASSERT_FALSE(recomputed);
    EXPECT_EQ(recomputed.error().message(), "Houve alguma falha ao recalcular o estoque");
    EXPECT_EQ(at.shop.stockOf("W1"), 5);
    EXPECT_EQ(at.shop.stockOf("W2"), 1);
}

TEST_P(ActsAtTheirWidest, AreRefusedAtTheirFieldOrLeaveWhatTheyCannotKeepWholeAndNamed) {
    EXPECT_NO_THROW(GetParam().drive(*this));
}

INSTANTIATE_TEST_SUITE_P(
    Acts, ActsAtTheirWidest,
    testing::Values(WidestAct{"CashReceipt", cashReceipt}, WidestAct{"StockTransfer", stockTransfer},
                    WidestAct{"SalesRepair", salesRepair}, WidestAct{"OverdueSettlement", overdueSettlement},
                    WidestAct{"BookletReceipts", bookletReceipts}, WidestAct{"StockZeroing", stockZeroing},
                    WidestAct{"CustomerConsolidation", customerConsolidation},
                    WidestAct{"TypedPurchaseNote", typedPurchaseNote}, WidestAct{"OpeningBalances", openingBalances},
                    WidestAct{"BalanceRecomputation", balanceRecomputation}),
    [](const testing::TestParamInfo<WidestAct>& info) { return info.param.name; });

}  // namespace
}  // namespace orvak
