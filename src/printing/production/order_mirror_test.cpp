/*
 * Renders a mirror with two lines and partly filled details as text, then checks the details, the
 * number formats and the totals.
 */
#include "printing/production/order_mirror.h"

#include <gmock/gmock.h>

#include "platform/print/output.h"
#include "support/shop/shop.h"

namespace orvak::printing {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

class OrderMirrorTest : public support::ShopTest {
protected:
    // The fiscal note and the doctor are not set and AME is blank, so each of the three rows of
    // details has something to leave out.
    OrderMirror mirror{.number = "0000123",
                       .customer = "HOSPITAL SAO LUCAS",
                       .seller = "JOANA",
                       .hospital = "SAO LUCAS",
                       .patient = "MARIA DA SILVA",
                       .record = {{"CRM", "12345"}, {"AME", ""}},
                       .lines = {{"10012", "PARAFUSO CORTICAL 3,5", "L778", "UN", 3, Decimal::parse("12.5").value(),
                                  Decimal::parse("37.5").value()},
                                 {"2002", "PLACA DCP", "", "UN", 1, 100, 100}}};
};

TEST_F(OrderMirrorTest, ShowsTheOrdersPartiesAndLinesWithTheirTotals) {
    const std::string text = print::toText(orderMirrorReport(station, mirror));
    EXPECT_THAT(text, HasSubstr("Espelho do Pedido"));
    EXPECT_THAT(text, HasSubstr("Pedido 0000123"));
    EXPECT_THAT(text, HasSubstr("Cliente: HOSPITAL SAO LUCAS   Vendedor: JOANA"));
    // The missing doctor would stand between these two, so the exact three blanks show that no gap
    // is left for it.
    EXPECT_THAT(text, HasSubstr("Hospital: SAO LUCAS   Paciente: MARIA DA SILVA"));
    EXPECT_THAT(text, HasSubstr("CRM: 12345"));
    EXPECT_THAT(text, Not(HasSubstr("AME"))) << "a blank value is left out";
    EXPECT_THAT(text, ContainsRegex("10012 +PARAFUSO CORTICAL 3,5 +L778 +UN +3,000 +12,5000 +37,50"));
    // Quantities 3 + 1 and values 37.5 + 100, with three and two decimals. The unit prices are not
    // added up.
    EXPECT_THAT(text, ContainsRegex("4,000 +137,50"));
}

}  // namespace
}  // namespace orvak::printing
