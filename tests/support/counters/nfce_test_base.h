#pragma once

#include "data/tables/config.h"
#include "sales/nfce/nfce_counter.h"
#include "support/shop/shop.h"

namespace orvak::support {

/// A cashier at the NFC-e counter of a shop that allows discounts of up to 10 %. `Base` is a ShopTest.
template <typename Base = ShopTest>
class NfceTestBase : public Base {
protected:
    using Base::cashier;
    using Base::shop;
    using Base::station;

    static constexpr char firstSale[] = "0100001";
    static constexpr char placeholder[] = "0199999";
    static constexpr char ana[] = "0100001";

    explicit NfceTestBase(const demo::Firm& firm = {}) : Base{firm} { shop.config(data::config::descmax, 10); }

    virtual Operator& openCounter() {
        return cashier.start([this] { nfce::showCounter(station); });
    }

    /// From the question "Nova NFC-e" to the code field. No customer is the walk-in one.
    void beginSale(const std::string& customer = {}) {
        cashier.expectMessage("Nova NFC-e").answer(Answer::yes).enter().enter(customer);
        if (customer.empty()) cashier.expectScreen("cliav").press(Key::escape);
        cashier.expectFocus("vcodigo");
    }

    void startSale(const std::string& customer = {}) {
        openCounter();
        beginSale(customer);
    }

    void ringUp(const std::string& code, const std::string& quantity = "1") {
        cashier.expectFocus("vcodigo").enter(code).enter(quantity).expectFocus("vcodigo");
    }

    void saveNoteData() { cashier.expectScreen("dnfce").expectFocus("Observação").enter().enter(); }

    /// From the code field to the number of instalments.
    void closeWithoutDiscount() {
        cashier.press(Key::escape).expectFocus("VDESCONTO").enter().enter();
        saveNoteData();
    }

    /// From the number of instalments. No cash is the exact amount.
    void payCash(const std::string& cash = {}) {
        cashier.expectFocus("vezes").enter("1").enter().enter().enter("D").enter();
        cashier.expectScreen("troco").enter(cash);
        if (!cash.empty()) cashier.enter();
    }

    /// From the number of instalments of a changed sale, whose stored first instalment is more than the rest.
    void payCashAgain(const std::string& rest) {
        cashier.expectFocus("vezes").enter("1").enter().enter().enter("D").enter().expectMessage("Valor Invalido");
        cashier.enter(rest).expectScreen("troco").enter();
    }

    /// From the question "Nova NFC-e".
    Operator& recall(const std::string& number) {
        cashier.expectMessage("Nova NFC-e").answer(Answer::no).expectMessage("Alterar NFC-e").answer(Answer::yes);
        return cashier.expectFocus("vnota").enter(number);
    }
};

}  // namespace orvak::support
