#pragma once

#include "support/screens/operator.h"

namespace orvak::support {

/// The usual runs of keys at the NF-e counter.
class NfeClerk {
public:
    static constexpr char firstSale[] = "0100001";
    static constexpr char ana[] = "0100001";

    explicit NfeClerk(Operator& cashier) : cashier_{cashier} {}

    /// From the question "Nova NF-e" to whatever follows the customer.
    Operator& nameParties(const std::string& customer = ana) {
        return cashier_.expectMessage("Nova NF-e").answer(Answer::yes).enter().enter(customer);
    }

    /// From the question "Nova NF-e" to the code field.
    Operator& beginSale(const std::string& customer = ana) {
        nameParties(customer);
        return chooseRetailPrices();
    }

    /// The same for a customer's return or a reversal.
    Operator& beginReturnNote() {
        nameParties().expectMessageWith("Confirma Nota Fiscal de").answer(Answer::yes);
        return chooseRetailPrices();
    }

    Operator& chooseRetailPrices() { return cashier_.expectScreen("tabpr").enter().expectFocus("vcodigo"); }

    /// From the question "Nova NF-e".
    Operator& recall(const std::string& number) {
        cashier_.expectMessage("Nova NF-e").answer(Answer::no).expectMessage("Alterar NF-e").answer(Answer::yes);
        return cashier_.expectFocus("vnota").enter(number);
    }

    Operator& ringUp(const std::string& code, const std::string& quantity = "1") {
        return cashier_.expectFocus("vcodigo").enter(code).enter(quantity);
    }

    /// From the code field to whatever follows the discount.
    Operator& closeItems() { return cashier_.press(Key::escape).expectFocus("VDESCONTO").enter().enter(); }

    Operator& saveNoteData() { return cashier_.expectScreen("dnfe").click("Salvar"); }

    /// From the number of instalments: all of it at once.
    Operator& pay(const std::string& type = "D") {
        return cashier_.expectFocus("vezes").enter("1").enter().enter().enter(type).enter();
    }

    /// From the number of instalments: equal ones, a month apart.
    Operator& payMonthly(int count, const std::string& type = "A") {
        cashier_.expectFocus("vezes").enter(std::to_string(count));
        for (int month = 1; month <= count; ++month)
            cashier_.enter(std::to_string(30 * month)).enter().enter(type).enter();
        return cashier_;
    }

    /// From the number of instalments of a changed sale, whose stored first instalment no longer settles it: the line
    /// proposes it, refuses it, and then holds the rest.
    Operator& payTheRest(const std::string& type = "D") {
        pay(type).expectMessage("Valor de venda invalido para o numero de Parcela ").expectMessageWith("Valor certo");
        return cashier_.enter();
    }

    /// From the number of instalments.
    Operator& payAndIssue() { return pay().expectMessage("Confirma Gerar NF-e?").answer(Answer::yes); }

    /// From the code field.
    Operator& finishSale() {
        closeItems();
        saveNoteData();
        return payAndIssue();
    }

private:
    Operator& cashier_;
};

}  // namespace orvak::support
