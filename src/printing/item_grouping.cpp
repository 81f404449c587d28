/*
 * Folds a document's items into groups, either by full code or by shortened code and unit price.
 * Both entry points pass the items one by one through the same merge step, which searches the
 * groups made so far, so a group stands where its first item stood until the reference variant
 * sorts.
 */
#include "printing/item_grouping.h"

#include <algorithm>

#include "platform/base/text.h"

namespace orvak::printing {
namespace {

std::string codeOf(const Item& item) {
    return item.line[saida::codigo];
}

std::string referenceOf(const Item& item) {
    // Code 12345678 gives 12345, while AB123456 gives AB12, as its first five characters are not
    // all digits.
    const std::string five = left(codeOf(item), 5);
    return allDigits(five) ? five : left(five, 4);
}

void merge(std::vector<Item>& groups, const Item& item, bool byPrice) {
    const auto group = std::ranges::find_if(groups, [&](const Item& other) {
        return other.kind() == item.kind() && codeOf(other) == codeOf(item) &&
               (!byPrice || other.price() == item.price());
    });
    if (group == groups.end()) return groups.push_back(item);
    group->line.add(saida::quantidade, item.quantity()).add(saida::total1, item.storedTotal());
}

}  // namespace

std::vector<Item> groupByProduct(const std::vector<Item>& items) {
    std::vector<Item> groups;
    for (const Item& item : items) merge(groups, item, false);
    return groups;
}

std::vector<Item> groupByReference(const std::vector<Item>& items) {
    std::vector<Item> groups;
    for (Item item : items) {
        // The code is cut before the merge, which compares codes; the loop works on a copy, so the
        // caller's items keep theirs.
        item.line.set(saida::codigo, referenceOf(item));
        merge(groups, item, true);
    }
    // Stable, so groups of one reference at different prices keep the order in which they first
    // came up.
    std::ranges::stable_sort(groups, {}, codeOf);
    return groups;
}

}  // namespace orvak::printing
