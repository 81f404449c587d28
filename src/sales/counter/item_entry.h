#pragma once

#include "sales/counter/counter.h"
#include "sales/sale/items.h"

namespace orvak::counter {

/// A counter's code field, and the quantity field that takes its place while a product waits for one.
class ItemEntry {
public:
    ItemEntry(Counter& counter, forms::Panel& row);

    /// Asks what is asked once a sale, and then awaits a code. `typedParties` is false for a stored sale.
    void begin(bool typedParties);
    /// Drops the product that waits for its quantity, if there is one.
    void awaitCode();
    void bind(forms::Key key, forms::Action action);
    /// A new sale: the code field's caption is its first one again.
    void reset();
    /// From now on letters typed in the code field become capitals.
    void capitalise();

private:
    void layOutCounts(forms::Panel& row);
    void askAboutBuyer();
    void askDeliveryList();
    bool mayAddItems();
    void acceptCode();
    bool settlePrice(sale::Item& item);
    Result<Decimal> returnPrice(const sale::Item& item);
    void acceptQuantity();
    void show(const sale::Item& item);
    void warn(const std::string& text);

    Counter& counter_;
    common::Station& station_;
    std::string code_;
    Decimal quantity_;
    std::optional<sale::Item> item_;
    /// The price dialogs and the extra text propose what was typed for the item before.
    Decimal lastTypedPrice_;
    std::string extraText_;
    std::string patient_;
    forms::TextField* codeField_;
    forms::NumberField* quantityField_;
};

}  // namespace orvak::counter
