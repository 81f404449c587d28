#include "common/accounts/automatic_settlement.h"

#include "data/tables/config.h"
#include "data/tables/receber.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

namespace receber = data::receber;
using testing::ElementsAre;
using AutomaticSettlement = support::ShopTest;

TEST_F(AutomaticSettlement, SettlesWhatIsOverdueEnoughButNotInAStore) {
    shop.config(data::config::mbaixa, "S");
    shop.config(data::config::malvr, "S");
    shop.config(data::config::mdias, 3);
    shop.add(receber::table,
             "tipo|dt_venc|pg|valor|pago|codigo\n"
             "C|20260307||10|4|0100001\n"
             "C|20260308||20||\n"
             "C|20260301|*|30||\n"
             "D|20260301||40|4|\n"
             "R|20260301||50||\n"
             "C|20260301||60||");

    settleOverdueReceivables(station);
    EXPECT_THAT(shop.column(receber::table, receber::dt_pag), testing::Each(Date{}));

    shop.switches().tipodesistema = "S";
    settleOverdueReceivables(station);
    EXPECT_THAT(shop.column(receber::table, receber::dt_pag),
                ElementsAre(Date(2026, 3, 7), Date{}, Date{}, Date(2026, 3, 1), Date{}, Date(2026, 3, 1)));
    EXPECT_THAT(shop.column(receber::table, receber::pago), ElementsAre(4, 0, 0, 40, 0, 60));
    EXPECT_THAT(shop.column(receber::table, receber::vend), ElementsAre("000", "", "", "", "", ""));
}

/// A title is settled in full or not at all: one whose value its paid column cannot keep stays open, and one paid
/// already keeps its paid amount blank, while the titles after them are settled.
TEST_F(AutomaticSettlement, ATitleWhoseValueThePaidColumnCannotKeepStaysAsItIsAndTheOthersAreSettled) {
    shop.switches().tipodesistema = "S";
    shop.config(data::config::mdias, 3);
    shop.add(receber::table,
             "tipo|dt_venc|dt_pag|valor|pago|numero|codigo\n"
             "D|20260301||12345678,91||0009001/1|0000001\n"
             "D|20260301|20260302|99999999,99||0009002/1|0000001\n"
             "D|20260301||40||0009003/1|0000001\n"
             "D|20260301||999999999,99||0009004/1|0000002");
    EXPECT_THAT(settleOverdueReceivables(station),
                ElementsAre("Título 0009001/1 do cliente 0000001: o valor 12.345.678,91 não cabe no campo 'pago'",
                            "Título 0009004/1 do cliente 0000002: o valor 999.999.999,99 não cabe no campo 'pago'"));
    EXPECT_THAT(shop.column(receber::table, receber::dt_pag),
                ElementsAre(Date{}, Date(2026, 3, 2), Date(2026, 3, 1), Date{}));
    EXPECT_THAT(shop.column(receber::table, receber::pago), ElementsAre(0, 0, 40, 0));
}

}  // namespace
}  // namespace orvak::common
