/*
 * Runs the cash summary on a small shop and checks lines of its text, together with what it stores
 * in the tables. The fixture gives each test the same three sales, cash account lines and one
 * booklet; a test then adds its own rows before asking for a day or a period.
 */
#include "finance/cash/cash_summary.h"

#include "data/tables/apagar.h"
#include "data/tables/carne.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using testing::HasSubstr;
namespace nt = data::notasaid;

class CashSummary : public support::ShopTest {
protected:
    CashSummary() {
        // The expected texts rest on these sales: quantities 2, 1 and 3 make the 6 that go out,
        // and at 10 each the first two give 30,00 and the third 30,00.
        shop.sale({.items = {{.quantidade = 2}}, .tipo = "D"});
        shop.sale({.tipo = "C"});
        shop.sale({.items = {{.quantidade = 3}}, .tipo = "A"});
        // The "S" line of the day before becomes the opening balance of 70,00, and that of the day
        // itself the closing balance of 50,00.
        shop.add(data::apagar::table,
                 "emp|codigo|tipo|valor|dt_emissao|historico\n00|CAIXA|S|50|20260310|Saldo\n"
                 "00|CAIXA|S|70|20260309|Saldo\n00|CAIXA|D|5|20260310|Gelo");
        // `pago` starts at 0; the summary must complete it to 40 + 2 = 42.
        shop.add(data::carne::table, "emp|tipo|valor|juros|pago|dt_pag\n00|D|40|2|0|20260310");
    }

    std::string summary(const SummaryRequest& request, const CashOptions& options = {}) {
        Result<std::string> text = cashSummary(station, request, options);
        // A failure comes back as its message, so a failed expectation shows the reason. Splitting
        // and joining makes the line ends uniform.
        return text.ok() ? join(splitLines(*text), "\n") : text.error().message();
    }
};

TEST_F(CashSummary, TheDayShowsTheCashTheTermSalesAndTheStock) {
    const std::string text = summary({.range = {station.day(), station.day()}, .isDay = true});
    for (const char* line : {
             " SALDO ANTERIOR       :           70,00",
             "  VENDA A VISTA       :(D)        30,00",
             "  RECEBIMENTOS        :(D)        42,00",
             "       TOTAL                      72,00",
             " VENDA CARTAO         :(A)        30,00",
             "          TOTAL -------->         30,00",
             "  Total Geral ---------->         102,00",
             "Gelo                               5,00 D",
             "SALDO DE CAIXA                     50,00",
             "NUMERO DE VENDAS                      3",
             "NOTAS EMITIDAS NO DIA DE: 0100001  A   0100003",
             " SAIDAS DO DIA   :        6",
         }) {
        EXPECT_THAT(text, HasSubstr(line)) << line;
    }
    // Reads the table again, because the amount must be stored and not just printed.
    EXPECT_EQ(shop.column(data::carne::table, data::carne::pago).front(), 42);
}

// The summary counts goods as the closing does: none of a complement's.
TEST_F(CashSummary, AComplementaryNoteCountsNoGoods) {
    const SummaryRequest day{.range = {station.day(), station.day()}, .isDay = true};
    const SummaryRequest period{.range = {station.day() - 1, station.day()}, .isDay = false};
    // Day and period are both compared, since the stock block sums them in separate branches.
    const std::string dayBefore = summary(day);
    const std::string periodBefore = summary(period);
    // Were these lines counted, the goods sold would rise from 6 to 8 and the returns by 1.
    shop.add(data::saida::table,
             "emp|nota|cliente|codigo|tipo_c_d|quantidade|unitario|datal|vendedor\n"
             "00|C100001|0100003|1001|C|2|10|20260310|001\n00|C100001|0100003|1003|D|1|7.5|20260310|001");
    EXPECT_EQ(summary(day), dayBefore);
    EXPECT_EQ(summary(period), periodBefore);
}

TEST_F(CashSummary, APendingNoteOfNoValueBecomesASaleAndOneHeldStopsTheSummary) {
    const std::string pending = shop.sale({.tipo = "P"});
    shop.set(nt::table, nt::byNota, {pending}, nt::tipo1, "P");
    shop.set(nt::table, nt::byNota, {pending}, nt::total, 0);
    const SummaryRequest day{.range = {station.day(), station.day()}, .isDay = true};
    {
        // The hold lasts until the end of this block; the second summary needs the note free
        // again.
        const auto held = shop.hold(nt::table, nt::byNota, {pending});
        EXPECT_FALSE(cashSummary(station, day, {.pendingApart = true}).ok());
    }
    EXPECT_THAT(summary(day, {.pendingApart = true}), HasSubstr("Valor Total de Promissorias        0,00"));
    EXPECT_EQ(shop.header(pending)[nt::tipo1], "C");
}

TEST_F(CashSummary, ThePeriodTakesItsDates) {
    const std::string text = summary({.range = {station.day() - 1, station.day()}, .isDay = false});
    EXPECT_THAT(text, HasSubstr("Filial:00/01 09/03/2026 a 10/03/2026"));
    // The three sales all fall on the second day, so the quantity equals that of the day summary.
    EXPECT_THAT(text, HasSubstr(" SAIDAS          :        6"));
    // No sale is dated on the first day: its number counts as 0.
    EXPECT_THAT(text, HasSubstr("NOTAS EMITIDAS NO DIA DE:          A   0100003"));
}

}  // namespace
}  // namespace orvak::finance
