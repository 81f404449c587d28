/*
 * Works out an order line's counts afresh from the stock-entry rows that carry the order's mark,
 * so repeating the count over the same rows gives the same result.
 */
#include "common/stock/order_line_count.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/stock/garment_code.h"
#include "data/tables/entra.h"
#include "data/tables/ordentr.h"
#include "platform/base/text.h"

namespace orvak::common {

using namespace data;
using tables::Row;

/// The sizes that a line keeps.
constexpr int lineSlots = 16;

std::string productionEntryNote(const std::string& order) {
    return std::string{productionEntryMark} + order;
}

// Sizes offset one another: 12 entered of 10 and 3 of 5 give 2 - 2 = 0.
Decimal stillToEnter(const Row& line) {
    Decimal balance;
    for (int slot = 1; slot <= lineSlots; ++slot) balance += line[ordentr::qtentraN[slot]] - line[ordentr::qtdN[slot]];
    return balance;
}

std::span<const tables::NumberField* const> orderLineCounts() {
    // Static, because the span returned points into this vector and must outlive the call.
    static const std::vector<const tables::NumberField*> counts = [] {
        std::vector<const tables::NumberField*> fields;
        for (int slot = 1; slot <= lineSlots; ++slot) fields.push_back(&ordentr::qtentraN[slot]);
        fields.push_back(&ordentr::quanttotal);
        return fields;
    }();
    return counts;
}

bool isOrderLineCount(std::string_view field) {
    return std::ranges::any_of(orderLineCounts(),
                               [&](const tables::NumberField* count) { return lower(field) == lower(count->name); });
}

// Changes only the row in memory; storing it is left to the caller. With 10 and 5 ordered and rows
// of 4 and 3 for the first size, the sizes get 7 and 0, and `quanttotal` -8.
void countEnteredPieces(Row& line, const tables::Table& entries, bool withoutColour) {
    const std::string note = productionEntryNote(line[ordentr::ordem]);
    std::map<std::string, Decimal> byCode;
    for (const Row& entry : entries.rows()) {
        if (entry[entra::n_fiscal] == note) byCode[entry[entra::codigo]] += entry[entra::quant_e];
    }
    bool entered = false;
    for (int slot = 1; slot <= lineSlots; ++slot) {
        const std::string code =
            garmentCode(line[ordentr::ref], line[ordentr::tamN[slot]], line[ordentr::cor], withoutColour);
        const auto found = byCode.find(code);
        entered = entered || found != byCode.end();
        // A size without rows is set to 0, replacing an older count. This must precede
        // `stillToEnter`, which reads these fields.
        line.set(ordentr::qtentraN[slot], found == byCode.end() ? Decimal{} : found->second);
    }
    // A line that no entry has counted holds what it came with from the cutting order.
    line.set(ordentr::quanttotal, entered ? stillToEnter(line) : Decimal{});
}

}  // namespace orvak::common
