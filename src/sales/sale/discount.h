#pragma once

#include <span>

#include "sales/sale/sale.h"

// The discount of a sale whose item list is closed, and what is left to pay after it.
namespace orvak::sale {

enum class DiscountWay { amount, percent, skipped };

struct Discount {
    DiscountWay way = DiscountWay::skipped;
    /// An amount or a percentage. When the step is skipped, the amount that the sale had already.
    Decimal figure{};
    /// What the operator typed for each of `Sale::lines`, if he did. Their sum, unless 0, replaces the amount.
    std::vector<Decimal> perLine{};
};

/// The subtotal that a discount is measured against.
Decimal goodsOf(const Sale& sale);

/// Refuses a discount that is negative, more than the goods, or beyond `config.descmax`.
Result<void> checkDiscount(const Sale& sale, const Discount& discount);

/// `descontoNFCE`, `desconto`: shares of `discount` in cents, in the proportion of each total to `subtotal`. What the
/// rounding leaves over goes to the first, or to the next where the first has no room for it.
std::vector<Decimal> spreadDiscount(Decimal discount, Decimal subtotal, std::span<const Decimal> totals);

/// `freteNFE`: shares of the freight likewise, in the proportion of the totals. A share may exceed its line's total.
std::vector<Decimal> spreadFreight(Decimal freight, std::span<const Decimal> totals);

/// Checks the discount and writes it to the header and the lines, and spends the customer's credit.
Result<void> grantDiscount(Sale& sale, const Discount& discount);

/// What the customer is charged.
struct Bill {
    /// The goods, with the ICMS of tax substitution where `holdsSubstitution`.
    Decimal subtotal{};
    bool holdsSubstitution = false;
    Decimal discount{};
    Decimal credit{};
    /// With taxes and charges, without services.
    Decimal total{};
    Decimal services{};
    /// The header's total is to be `total`, until the first instalment is recorded.
    bool replacesHeaderTotal = false;
    /// The number of instalments, where a finance plan has settled it.
    std::optional<int> instalments{};

    /// `vsubtotimp`
    Decimal toPay() const { return total + services; }
};

/// From the header as it stands, so after the fiscal dialog. `withSubstitution` says that this dialog has added the
/// ICMS of tax substitution to the subtotal. Whatever the profile, that ICMS is charged at most once.
Bill billOf(const Sale& sale, DiscountWay way, bool withSubstitution = false);

}  // namespace orvak::sale
