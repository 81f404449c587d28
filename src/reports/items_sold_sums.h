#pragma once

#include <string_view>
#include <vector>

#include "platform/tables/table.h"
#include "reports/items_sold.h"

// The sums of the items sold: what the sale items of the period add up to for each code, read in parts at once.
namespace orvak::reports::itemSums {

/// Exact sums of one product's movement, stored once they are complete.
struct Movement {
    bool moved = false;
    Decimal quantitySold, unitPricesSold, valueSold, costSold;
    Decimal quantityReturned, unitPricesReturned, valueReturned, costReturned;
};

bool inPeriod(const Date& day, const ItemsSoldFilters& filters);

/// The items' sums by code, of every part of the table, until each code is taken for its product.
class Sums {
public:
    /// Reads the items in as many parts at once as the processor allows, each summed apart.
    Sums(const tables::Table& items, const ItemsSoldFilters& filters);
    Sums(Sums&&) noexcept;
    Sums& operator=(Sums&&) noexcept;
    ~Sums();

    /// How many threads the readers of the sums may share their work among.
    int parts() const;

    /// The code's movement in every part, added up, and its sales' discounts added to `discounts`. It marks the code
    /// as listed, for `notes`. Threads may take different codes at once.
    Movement take(std::string_view code, Decimal& discounts);
    /// The notes in which a code that was taken counted, each once.
    int notes() const;

private:
    struct Part;

    std::vector<Part> parts_;
    /// A byte for each code of each part, so that threads marking different codes never touch the same one.
    std::vector<std::vector<char>> taken_;
};

}  // namespace orvak::reports::itemSums
