#pragma once

#include "sales/counter/counter.h"

namespace orvak::counter {

/// A counter's sale number, seller and customer. Leads to the item entry.
class HeaderFields {
public:
    HeaderFields(Counter& counter, forms::Panel& row);

    /// For the next sale: the seller and customer go, and the station's own placeholder stands for the sale again.
    void reset();
    void clear();
    /// For a new or resumed sale. `sellerBefore` made the sale before it, if this screen has had one.
    void begin(const std::string& sellerBefore);
    void askNumber(const std::string& proposal);
    void showNumber();
    forms::TextField& numberField() { return *numberField_; }

private:
    void acceptNumber();
    void takeUnknownNumber();
    void takeStoredSale(sale::Sale stored);
    void showStoredParties();
    bool showStoredCustomer();
    void askSeller();
    void askCustomer();
    void acceptSeller();
    std::optional<std::string> pickCustomer();
    bool acceptCustomer();
    void beginItems(bool typedParties);
    bool findSeller();

    Counter& counter_;
    common::Station& station_;
    std::string number_;
    /// `nunca_muda`: the number typed that stands for the sale in progress rather than for a stored note.
    std::string placeholder_;
    std::string seller_;
    std::string sellerName_;
    std::string customer_;
    /// The customer is known already, and only the seller had to be typed again.
    bool hasStoredParties_ = false;
    /// No note was found for the number typed: leaving the seller field asks for another.
    bool searchingAgain_ = false;
    forms::TextField* numberField_;
    forms::TextField* sellerField_;
    forms::TextField* customerField_;
};

}  // namespace orvak::counter
