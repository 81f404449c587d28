#pragma once

#include "sales/sale/sale.h"

// The steps from a typed code to a line: `findProduct`, `holdItem`, a price, `checkQuantity`, and `Sale::add`.
namespace orvak::sale {

struct FoundProduct {
    tables::Row product;
    /// It was found by its bar code.
    bool scanned = false;
    /// What the weighed goods cost, when the code was a scale's label.
    std::optional<Decimal> labelAmount{};
};

/// By scale label where the counter reads them, then by product code, then by bar code.
std::optional<FoundProduct> findProduct(const Sale& sale, std::string_view code);

/// Locks a product that may be sold, and describes it. The item has no price and no quantity yet.
Result<Item> holdItem(const Sale& sale, const tables::Row& product);

/// The item's price in the sale's mode. Zero or less is refused with `whenNotPositive`, unless CONFIG.INI allows it.
Result<Decimal> listPrice(const Sale& sale, const Item& item,
                          std::string_view whenNotPositive = "Valor da mercadoria inválido");

/// The weight that a label's amount buys; 0 for a product without a price.
Decimal weightOf(Decimal labelAmount, Decimal price);

/// What the sale already has of one product.
struct ProductHistory {
    Decimal sold{};
    Decimal returned{};
    /// Of its first sale line.
    std::optional<Decimal> price{};
};

ProductHistory historyOf(const Sale& sale, std::string_view code);

/// Refuses a quantity that is not positive, beyond the stock, or more than a recalled sale has left to return.
Result<void> checkQuantity(const Sale& sale, const Item& item);

/// Whether the item is a return that is worth more than the subtotal, where CONFIG.INI wants that pointed out.
bool exceedsSubtotal(const Sale& sale, const Item& item);

/// A store's server takes its sales from elsewhere, and neither adds nor removes lines.
Result<void> checkLinesMayChange(const common::Station& station);

}  // namespace orvak::sale
