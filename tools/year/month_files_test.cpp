#include "year/month_files.h"

#include "data/tables/notasaid.h"
#include "platform/base/format.h"
#include "support/shop/shop.h"

namespace orvak::year {
namespace {

const os::Path sintegraFile{"C:\\SINTEGRA.TXT"};

/// Register 61 of a day and its total in cents, at their places in the line.
std::string register61(std::string_view day, long long cents) {
    return format("61{:28}{}{:19}{:013}\r\n", "", day, "", cents);
}

/// Two NFC-e notes on the 5th and one on the 6th, a cancelled one and an NF-e, which the register leaves out.
class CouponTotals : public support::ShopTest {
protected:
    CouponTotals() {
        shop.empty(data::notasaid::table);
        shop.add(data::notasaid::table,
                 "nota|modelo|nnfce|data|total|cancelada\n0100001|65|1|20270105|10|\n0100002|65|2|20270105|5.50|\n"
                 "0100003|65|3|20270106|7|\n0100004|65|4|20270106|9|CAN\n0100005|55||20270106|100|");
    }

    std::vector<std::string> faults(const std::string& registers) {
        shop.files().write(sintegraFile, "10...\r\n" + registers + "90...\r\n");
        return couponFaults(station, sintegraFile, Date{2027, 1, 1}, Date{2027, 1, 31});
    }
};

TEST_F(CouponTotals, EachDaysRegisterHoldsItsNotesInForce) {
    EXPECT_EQ(faults(register61("20270105", 1550) + register61("20270106", 700) + register61("20270107", 0)),
              std::vector<std::string>{});
}

TEST_F(CouponTotals, ADayThatDiffersLacksOrHasNoNoteIsAFault) {
    const struct {
        std::string registers;
        std::string fault;
    } cases[] = {
        {register61("20270105", 1550) + register61("20270106", 1600),
         "register 61 of 06/01/2027 holds 16.00, but the day's NFC-e notes make 7.00"},
        {register61("20270105", 1550), "register 61 of 06/01/2027 holds 0.00, but the day's NFC-e notes make 7.00"},
        {register61("20270105", 1550) + register61("20270106", 700) + register61("20270108", 1),
         "register 61 of 08/01/2027 holds 0.01 without a note"},
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.fault);
        EXPECT_EQ(faults(planted.registers), std::vector<std::string>{planted.fault});
    }
}

}  // namespace
}  // namespace orvak::year
