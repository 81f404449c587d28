#include "platform/base/text.h"
#include "support/counters/counter_test_base.h"
#include "support/counters/nfce_test_base.h"

namespace orvak::nfce {
namespace {

using support::Answer;
using support::Key;

/// A list beside one of the counter's fields, opened during one sale.
struct SaleListCase {
    const char* name;
    const char* list;
    const char* field;
    /// Opens the counter and the list beside the field, during the first sale.
    std::function<void()> open;
    /// In the counter, from the field: ends that sale and begins the next.
    std::function<void()> finish;
    /// Where the field takes its choice and goes on, the field that then has the focus.
    const char* takenFocus = nullptr;
};

/// The header's seller, the item's list by price and the payments' type: each list belongs to the sale in hand. Once
/// that sale is over and the next begun, the list is gone and nothing chosen for the first reaches the next; chosen
/// while the sale stands, the row reaches the field.
class CounterListsBeside : public support::NfceTestBase<support::CounterTestBase> {
protected:
    CounterListsBeside() { shop.config(data::config::tipoint, ""); }

    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        NfceTestBase::TearDown();
    }

    void toPayments() {
        ringUp("1001");
        closeWithoutDiscount();
        cashier.expectFocus("vezes").enter("1").enter().enter().expectFocus("vtpg1");
    }

    std::vector<SaleListCase> cases() {
        return {
            {"seller", "venda", "vfunc",
             [this] { openCounter().answer(Answer::yes).expectFocus("vfunc").press(Key::f2); },
             [this] {
                 cashier.enter().enter();
                 cashier.expectScreen("cliav").press(Key::escape);
                 ringUp("1001");
                 closeWithoutDiscount();
                 payCash();
                 cashier.expectMessage("Nova NFC-e").answer(Answer::yes).expectFocus("vfunc");
             }},
            {"item by price", "tabestv", "vcodigo",
             [this] {
                 startSale();
                 ringUp("1001");
                 cashier.press(Key::f8);
             },
             [this] {
                 closeWithoutDiscount();
                 payCash();
                 beginSale();
             },
             "vquant"},
            {"payment type", "tbpag", "vtpg1",
             [this] {
                 startSale();
                 toPayments();
                 cashier.press(Key::f2);
             },
             [this] {
                 cashier.enter("D").enter().expectScreen("troco").enter();
                 beginSale();
                 toPayments();
             }},
        };
    }

    void chooseFirst(const SaleListCase& each) {
        cashier.focusWindow(each.list).press(Key::home).enter();
        while (cashier.screen().id != "nfce") cashier.press(Key::escape);
    }
};

TEST_F(CounterListsBeside, AChoiceMadeForASaleThatIsOverNeverLandsInTheNext) {
    for (const SaleListCase& each : cases()) {
        SCOPED_TRACE(each.name);
        each.open();
        cashier.expectScreen(each.list).focusWindow("nfce").expectFocus(each.field);
        each.finish();
        const std::string before = cashier.value(each.field);
        if (cashier.screen().windows > 1) chooseFirst(each);
        EXPECT_EQ(cashier.screen().windows, 1);
        cashier.expectFocus(each.field);
        EXPECT_EQ(cashier.value(each.field), before) << "the choice for the sale before landed";
        cashier.stop();

        // The control: chosen while its sale stands, the row reaches the field.
        each.open();
        const auto rows = cashier.rows();
        ASSERT_FALSE(rows.empty());
        chooseFirst(each);
        if (each.takenFocus) {
            cashier.expectFocus(each.takenFocus);
        } else {
            EXPECT_EQ(trim(cashier.value(each.field)), trim(rows.front().at(0)));
        }
        cashier.stop();
    }
}

}  // namespace
}  // namespace orvak::nfce
