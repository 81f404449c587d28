/*
 * Takes the discount between the closed item list and the payment. The operator gives an amount,
 * or leaves it at zero and gives a percentage; both ways store the discount, let the counter
 * complete the header, and hand the resulting bill to the payment lines. A switch replaces the
 * typing by `skip`, which ends in the same handover.
 */
#include "sales/counter/discount_fields.h"

#include "data/tables/notasaid.h"
#include "sales/counter/line_grids.h"
#include "sales/counter/payment_lines.h"
#include "sales/counter/pictures.h"

namespace orvak::counter {
namespace {

namespace nt = data::notasaid;
using forms::Size;
using forms::Verdict;
using sale::DiscountWay;

}  // namespace

DiscountFields::DiscountFields(Counter& counter, forms::Panel& panel) : counter_{counter}, station_{counter.station()} {
    panel.visibleWhen([this] { return counter_.stage() == Stage::discount; });
    auto& row = panel.row().keys(forms::keys::enterOnly);
    amountField_ = &row.number("Valor", amount_, moneyPicture).keeps(nt::desconto).named("VDESCONTO").size(Size::large);
    amountField_->onLeave([this] { return acceptAmount(); });
    row.label("ou").size(Size::large);

    auto& percent = row.number("%", percent_, "999.99").named("VDESC_POR").size(Size::large);
    // Entered only while the amount is zero, so the two never apply together.
    percent.canEnter([this] { return amount_ == 0; });
    percent.onKey(forms::Key::up, [this] {
        percent_ = 0;
        amountField_->focus();
    });
    // Stays even on success, because by then the payment has taken over the focus.
    percent.onLeave([this] {
        acceptPercent();
        return Verdict::stay();
    });
}

void DiscountFields::begin() {
    amount_ = counter_.sale().recalled()[nt::desconto];
    percent_ = 0;
    counter_.stage_ = Stage::discount;
    amountField_->focus();
    // Comes last, so that a failure in `skip` leaves the operator in fields that are ready.
    if (station_.switches().envendapulardesconto) skip();
}

Verdict DiscountFields::acceptAmount() {
    sale::Sale& sale = counter_.sale();
    if (counter_.fixesDiscount(DiscountWay::amount)) {
        // A stored discount that the sale no longer bears would hold the operator here for ever.
        const Decimal stored = sale.recalled()[nt::desconto];
        amount_ = sale::checkDiscount(sale, {DiscountWay::amount, stored}) ? stored : 0;
    }
    sale::Discount discount{DiscountWay::amount, amount_};
    if (!counter_.admitDiscountAmount(amount_) || !station_.succeeded(sale::checkDiscount(sale, discount))) {
        return Verdict::stay();
    }
    // Nothing is stored yet: a zero moves on to the percentage, where Enter grants even 0.
    if (amount_ == 0) return Verdict::goOn();

    if (counter_.setup().alwaysEditsItemDiscounts || confirms(station_, "Deseja editar desconto por item da nota?")) {
        discount.perLine = askLineDiscounts(station_, sale.lines());
    }
    grant(discount);
    return Verdict::stay();
}

void DiscountFields::acceptPercent() {
    if (counter_.fixesDiscount(DiscountWay::percent)) percent_ = 0;
    if (counter_.admitDiscountPercent(percent_)) grant({DiscountWay::percent, percent_});
}

void DiscountFields::grant(const sale::Discount& discount) {
    // Stored first, so that the counter completes the header with the discount in place.
    if (!station_.succeeded(sale::grantDiscount(counter_.sale(), discount))) return;
    charge(counter_.completeHeader(discount.way), discount.way);
}

void DiscountFields::skip() {
    sale::Sale& sale = counter_.sale();
    // A recalled amount that fails the check is dropped to 0, and the sale goes on without it.
    if (!station_.succeeded(sale::checkDiscount(sale, {DiscountWay::skipped, amount_}))) amount_ = 0;
    if (!station_.succeeded(sale::grantDiscount(sale, {DiscountWay::skipped, amount_}))) return;

    const bool fiscal = confirms(station_, "Confirma Nota Fiscal?");
    charge(fiscal ? counter_.completeHeader(DiscountWay::skipped) : sale::billOf(sale, DiscountWay::skipped),
           DiscountWay::skipped);
}

void DiscountFields::charge(const sale::Bill& bill, DiscountWay way) {
    // The counter's own step may have closed the screen; no payment must begin then.
    if (counter_.form().isClosing()) return;
    if (bill.replacesHeaderTotal) {
        station_.succeeded(
            counter_.sale().changeHeader([&](tables::Row& header) { header.set(nt::total, bill.total); }));
    }
    counter_.payment_->begin(bill, way);
}

}  // namespace orvak::counter
