#include "support/screens/lists_beside.h"

#include "support/counters/counter_test_base.h"
#include "support/counters/nfce_test_base.h"

namespace orvak::nfce {
namespace {

using support::Answer;
using support::Key;

/// A list beside one of the counter's fields, opened during one sale.
struct SaleListCase {
    const char* name;
    support::ListBesideAt beside;
    /// Opens the counter and the list beside the field, during the first sale.
    std::function<void()> open;
    /// In the counter, from the field: ends that sale and begins the next.
    std::function<void()> finish;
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
            {"seller",
             {"nfce", "venda", "vfunc"},
             [this] { openCounter().answer(Answer::yes).expectFocus("vfunc").press(Key::f2); },
             [this] {
                 cashier.enter().enter();
                 cashier.expectScreen("cliav").press(Key::escape);
                 ringUp("1001");
                 closeWithoutDiscount();
                 payCash();
                 cashier.expectMessage("Nova NFC-e").answer(Answer::yes).expectFocus("vfunc");
             }},
            {"item by price",
             {"nfce", "tabestv", "vcodigo", "vquant"},
             [this] {
                 startSale();
                 ringUp("1001");
                 cashier.press(Key::f8);
             },
             [this] {
                 closeWithoutDiscount();
                 payCash();
                 beginSale();
             }},
            {"payment type",
             {"nfce", "tbpag", "vtpg1"},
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
};

TEST_F(CounterListsBeside, AChoiceMadeForASaleThatIsOverNeverLandsInTheNext) {
    for (const SaleListCase& each : cases()) {
        SCOPED_TRACE(each.name);
        each.open();
        cashier.expectScreen(each.beside.list).focusWindow("nfce").expectFocus(each.beside.field);
        each.finish();
        support::expectChoiceDropped(cashier, each.beside);
        cashier.expectFocus(each.beside.field);
        cashier.stop();

        // The control: chosen while its sale stands, the row reaches the field.
        each.open();
        support::expectChoiceLands(cashier, each.beside);
        cashier.stop();
    }
}

}  // namespace
}  // namespace orvak::nfce
