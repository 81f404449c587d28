/*
 * Checks orders as plain text, all the way from the stored sale through its variables to the
 * rendered layout, so a name that the layout and the report spell differently can show up as well
 * as a wrong sum.
 */
#include "printing/banded/order_report.h"

#include "platform/print/output.h"
#include "printing/print_test.h"

namespace orvak::printing {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

// The helpers load the sale afresh at each call, so a `setInSale` between two calls shows in the
// next print.
class OrderReport : public PrintTest {
protected:
    std::string onA4() { return print::toText(orderOnA4(loadSale(station, sale), "A PRAZO")); }
    std::string onRoll() { return print::toText(orderOnRoll(loadSale(station, sale), "A PRAZO")); }
};

TEST_F(OrderReport, ReturnsSubtractAndTheAmountsAddUpToTheTotal) {
    const std::string text = onA4();
    // The ` +` in the patterns leaves the column gaps open. Items, discount and freight make
    // 1.230,00; the other 12,50 of the total are further charges of the sample sale.
    for (const char* pattern : {"X9 +FORA DE LINHA +1 +5,00 +5,00", "A1 +DEVOLUÇÃO: CAMISA[^\n]* -1 +10,50 +-10,50",
                                "100 +12,3450 +1.234,50", "Subtotal +1.250,00", "Desconto +-50,00", "Frete +30,00",
                                "TOTAL R\\$ +1.242,50", "11.444.777/0001-61", "29.122-000"}) {
        EXPECT_THAT(text, ContainsRegex(pattern));
    }
    EXPECT_THAT(text, Not(HasSubstr("Crédito")));
}

TEST_F(OrderReport, ShowsAllThatTheCustomerIsCharged) {
    setInSale(nt::icmsubst, Decimal{7});
    setInSale(nt::seguro, Decimal{3});
    EXPECT_THAT(onA4(), ContainsRegex("TOTAL R\\$ +1.252,50"));
    EXPECT_THAT(onA4(), Not(HasSubstr("Total a prazo")));

    setInSale(nt::entrada, "42.5"_d);
    setInSale(nt::tcjuros, Decimal{1300});
    for (const std::string& text : {onA4(), onRoll()}) {
        EXPECT_THAT(text, HasSubstr("Entrada: 09/03/26 Valor : 42,50"));
        EXPECT_THAT(text, HasSubstr("Total a prazo: R$ 1.342,50"));
    }
}

TEST_F(OrderReport, TheRollShowsEightInstalmentsAndA4Twelve) {
    setInSale(nt::valor2, Decimal{});
    // The roll shows slots 3 and 8 and one more that the sample sale fills; A4 adds 9 and 12. Slot
    // 13 lies beyond both.
    for (const int slot : {8, 9, 12, 13}) setInSale(nt::valorN[slot], Decimal{10});
    EXPECT_THAT(onRoll(), HasSubstr("3o.Vencimento: 07/06/26 Valor : 400,00"));
    EXPECT_EQ(occurrences(onRoll(), "o.Vencimento"), 3);
    EXPECT_EQ(occurrences(onA4(), "o.Vencimento"), 5);
}

TEST_F(OrderReport, OneProfileHasTheCustomerSign) {
    EXPECT_THAT(onA4(), Not(HasSubstr("Recebi")));
    shop.profile(124);
    EXPECT_THAT(onA4(), HasSubstr("Recebi"));
}

TEST_F(OrderReport, ASaleWithoutItemsStillShowsItsCustomer) {
    fillSale(0);
    EXPECT_THAT(onRoll(), HasSubstr("RUA DAS FLORES 120 · GLORIA\r\nVILA VELHA/ES · 29.122-000\r\n"));
    // The customer is looked up by the header's code, so this brings in another one, identified by
    // a CPF.
    setInSale(nt::cliente, "0200002");
    EXPECT_THAT(onRoll(), HasSubstr("529.982.247-25"));
}

}  // namespace
}  // namespace orvak::printing
