#pragma once

#include "demo/installation.h"
#include "support/screens/operator.h"

namespace orvak::support {

/// The steps of an order at the pre-sale counter. Each begins where the one before it ends.
class PresaleClerk {
public:
    explicit PresaleClerk(Operator& keyboard) : keyboard_{keyboard} {}

    /// From the seller field to the code field, at retail prices.
    void beginOrder(const std::string& customer = "0100001") {
        keyboard_.expectFocus("vfunc").enter("001").enter(customer).expectScreen("tabpr").enter();
    }

    /// From the seller field.
    Operator& recall(const std::string& number) {
        keyboard_.expectFocus("vfunc").press(Key::up).expectMessage("Confirma Alterar nota").answer(Answer::yes);
        return keyboard_.expectFocus("vnota").enter(number);
    }

    void ringUp(const std::string& code, const std::string& quantity = "1") {
        keyboard_.expectFocus("vcodigo").enter(code).enter(quantity).expectFocus("vcodigo");
    }

    Operator& closeItems() { return keyboard_.expectFocus("vcodigo").press(Key::escape).expectFocus("VDESCONTO"); }

    Operator& closeWithoutDiscount() { return closeItems().enter().enter().expectFocus("vezes"); }

    /// From the term of a payment line, accepting the due date and the value that it proposes.
    Operator& payInstalment(const std::string& term, const std::string& type = {}) {
        return keyboard_.enter(term).enter().enter(type).enter();
    }

    /// From the number of instalments. No cash is the exact amount.
    Operator& payCash(const std::string& cash = {}) {
        keyboard_.expectFocus("vezes").enter("1");
        payInstalment("0", "D").expectScreen("troco").enter(cash);
        return cash.empty() ? keyboard_ : keyboard_.enter();
    }

    /// From the number of instalments of a changed order, whose stored first instalment is more than the rest.
    Operator& payCashAgain(const std::string& rest) {
        keyboard_.expectFocus("vezes").enter("1");
        payInstalment("0", "D").expectMessage("Valor Invalido");
        return keyboard_.enter(rest).expectScreen("troco").enter();
    }

    Operator& declinePrint() { return keyboard_.expectMessageWith("Confirma Imprimir").answer(Answer::no); }

    Operator& callSupervisor() { return keyboard_.expectScreen("senhag").enter(demo::supervisorPassword); }

private:
    Operator& keyboard_;
};

}  // namespace orvak::support
