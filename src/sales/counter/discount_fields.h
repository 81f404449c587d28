#pragma once

#include "sales/counter/counter.h"

namespace orvak::counter {

/// A counter's discount, as an amount or else as a percentage. Leads to the payment.
class DiscountFields {
public:
    DiscountFields(Counter& counter, forms::Panel& panel);

    void begin();

private:
    forms::Verdict acceptAmount();
    void acceptPercent();
    void skip();
    void grant(const sale::Discount& discount);
    void charge(const sale::Bill& bill, sale::DiscountWay way);

    Counter& counter_;
    common::Station& station_;
    Decimal amount_;
    Decimal percent_;
    forms::NumberField* amountField_;
};

}  // namespace orvak::counter
