#pragma once

#include "sales/sale/instalments.h"
#include "sales/sale/sale.h"

// Selling on credit with interest. What is left after the down payment, times the factor that `financ` has for the
// number of instalments, is one instalment. The down payment stays apart: it has a slot of its own, and no title.
namespace orvak::presale {

struct FinancePlan {
    int count = 0;        ///< `allm`
    Decimal downPayment;  ///< `entrada`
    /// How the down payment is made.
    sale::Instalment slot{};
};

/// What a plan comes to, not rounded.
struct Financing {
    Decimal instalment;
    Decimal total;
};

/// The plan that an order's header holds. Its count is that of the instalments stored.
FinancePlan planOf(const tables::Row& header);

/// Refuses a down payment that leaves nothing of `total` to finance.
Result<void> checkDownPayment(Decimal downPayment, Decimal total);

/// Refuses a count that `financ` or the order has no room for, and instalments of less than a cent.
Result<Financing> finance(const common::Station& station, Decimal total, const FinancePlan& plan);

/// Proposes value, type and due date for the term that was typed for the down payment.
void acceptDownPaymentTerm(const sale::Sale& order, const FinancePlan& plan, sale::Instalment& typed);

/// Writes the down payment and the financed total, `tcjuros`.
Result<void> storePlan(sale::Sale& order, const FinancePlan& plan, const Financing& financing);

}  // namespace orvak::presale
