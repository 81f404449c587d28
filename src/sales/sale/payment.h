#pragma once

#include "sales/sale/discount.h"
#include "sales/sale/instalments.h"

namespace orvak::sale {

/// Instalments are typed on so many lines, in turn.
inline constexpr int paymentLines = 4;

/// Where a payment stands among those of its sale.
struct PaymentPlace {
    int line = 1;
    /// It is not made on the spot, as cash must be.
    bool deferred = false;
    /// How many instalments the sale has.
    int count = 1;
};

/// The rules of cash, bills and pending sales. Whether `tbpag` has the type is the caller's to ask.
Result<void> checkPaymentType(const Sale& sale, std::string_view type, const PaymentPlace& place);

/// The paying of one sale, an instalment at a time. Each is written at once, with its title.
///
/// Choose the count or a modality. Then, until `isPaid`: `begin` an instalment, take it through `acceptTerm`,
/// `acceptDue`, `checkType` and `checkValue` as the operator types, and `record` it.
class Payment {
public:
    /// The sale must outlive it. `way` is how the discount step went: it decides what the first line proposes, and
    /// whether a changed sale under modalities loses its stored instalments.
    Payment(Sale& sale, const Bill& bill, DiscountWay way);

    const Bill& bill() const { return bill_; }
    /// What is still to pay, in cents and never negative.
    Decimal open() const { return open_; }
    bool isPaid() const { return paid_; }
    /// `vezes`
    int count() const { return count_; }
    /// `contpre`: the instalment being typed, from 1; once paid, the last one.
    int number() const { return number_; }
    /// Its line, from 1.
    int line() const { return (number_ - 1) % paymentLines + 1; }
    bool isLast() const { return number_ >= count_; }

    Result<void> chooseCount(int count);
    /// Answers the modality's description.
    Result<std::string> chooseModality(std::string_view code);
    /// See `describeSplit`.
    std::vector<std::string> split() const;

    /// What the line shows before its term is typed.
    Instalment begin() const;
    /// Proposes value, type and due date for the term.
    void acceptTerm(Instalment& typed) const;
    /// Works out the term of the due date.
    void acceptDue(Instalment& typed) const;
    /// See `checkPaymentType`.
    Result<void> checkType(std::string_view type) const;
    /// A cheque without a bank follows on from the instalment before; other types have neither bank nor cheque.
    void proposeCheque(Instalment& typed) const;

    enum class ValueFault { none, noType, outOfRange, notTheRest };
    /// A user who may not change the sale gets the stored value, as far as it can still settle the sale.
    ValueFault checkValue(Instalment& typed) const;
    bool isCashInFull(const Instalment& typed) const;

    /// Whether the operator must say, before the first instalment is recorded, if the sale's titles are replaced.
    bool needsLeaveToReplaceTitles() const;
    void keepTitles(bool keep) { keepsTitles_ = keep; }

    /// Whether another terminal has the sale's header just now.
    bool isHeldElsewhere() const;
    /// Writes the slot and its title; after the last, clears the slots beyond. `account` is the payment type's.
    Result<void> record(Instalment typed, std::string_view account);

private:
    Result<void> recordInstalment(Instalment typed, std::string_view account);
    Instalment stored() const;
    /// A recalled sale had a discount, and still has that one.
    bool keepsDiscount() const;
    bool carriesSubstitution() const;
    Decimal proposedValue() const;
    Decimal headerTotal(const tables::Row& header) const;
    void redivide();
    void clearSlots();
    void describeOnFirstLine(tables::Row& header, const Instalment& typed) const;
    Result<std::vector<tables::LockedRow>> holdLinesToMark(const Instalment& typed) const;

    Sale& sale_;
    Bill bill_;
    Decimal open_;
    /// What the first line proposes where the count is typed: the stored first instalment, after a discount by
    /// percentage or none, and otherwise what is to pay.
    Decimal firstProposal_;
    Decimal totalBefore_;
    tables::Row modality_;
    Instalment previous_;
    int count_ = 1;
    int number_ = 1;
    bool paid_ = false;
    bool keepsTitles_ = false;
};

}  // namespace orvak::sale
