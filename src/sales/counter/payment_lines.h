#pragma once

#include <array>
#include <memory>

#include "sales/counter/counter.h"

namespace orvak::counter {

/// A counter's count or modality, its four payment lines and the summary beside them.
class PaymentLines {
public:
    PaymentLines(Counter& counter, forms::Panel& row);

    void begin(const sale::Bill& bill, sale::DiscountWay way);
    /// Whether the field that has the focus opens a list with F2.
    bool offersList() const;

private:
    struct Line {
        sale::Instalment typed;
        std::string description;
        forms::IntegerField* term = nullptr;
        forms::TextField* type = nullptr;
    };

    void layOutPlan(forms::Panel& row);
    void layOutLine(forms::Panel& row, int position);
    void layOutSummary(forms::Panel& panel);
    /// The slot that the list of payment types serves shows the name of the type chosen there beside its code.
    void describeChosen(const tables::Row& type);
    void acceptCount();
    void acceptModality();
    void openLine();
    std::optional<tables::Row> acceptType();
    void acceptValue();
    bool valueIsValid();
    bool showsCheque() const;
    std::size_t summaryDecimals(sale::DiscountWay way) const;
    bool hurries() const;
    Line& current() { return lines_.at(static_cast<std::size_t>(payment_->line() - 1)); }

    Counter& counter_;
    common::Station& station_;
    std::optional<sale::Payment> payment_;
    sale::Bill bill_;
    int count_ = 1;
    std::string modality_;
    std::string modalityName_;
    /// The split of the amount (`vezdesc`), and the instalment that takes what does not divide (`vezdesc1`).
    std::array<std::string, 2> split_;
    /// The modality field is typed in.
    bool asksModality_ = false;
    /// It is on show, if only for the count to be typed beside it.
    bool showsModality_ = false;
    bool showsCount_ = true;
    /// The first line has been recorded: the count may no longer change, and its split is no longer shown.
    bool countSettled_ = false;
    /// A modality has set the count. Its field stays greyed until Left in the first term reopens it.
    bool countFixed_ = false;
    /// The summary names the customer's credit only where the payment is chosen by modality.
    bool showsCredit_ = false;
    /// How many of the lines have been reached.
    int linesShown_ = 0;
    Decimal valueOnEntry_;
    /// The number of the cheque being typed is filled up with zeros.
    bool padsCheque_ = false;
    std::array<Line, sale::paymentLines> lines_;
    /// The payment types, one list for all the slots of the sale at hand.
    std::shared_ptr<lookups::ListBeside> paymentTypes_;
    forms::IntegerField* countField_ = nullptr;
    forms::TextField* modalityField_ = nullptr;
    forms::NumberField* creditField_ = nullptr;
    std::vector<forms::NumberField*> totalFields_;
};

}  // namespace orvak::counter
