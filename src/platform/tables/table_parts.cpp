#include <algorithm>
#include <cstdint>
#include <future>
#include <vector>

#include "platform/tables/engine/walk.h"
#include "platform/tables/table.h"

namespace orvak::tables {
namespace {

/// The first row of a part, in a table of `count` rows split into `parts` runs of nearly equal length.
RecordNumber firstOfPart(int part, int parts, RecordNumber count) {
    return static_cast<RecordNumber>(1 + std::int64_t{part} * count / parts);
}

}  // namespace

Rows Table::records(RecordNumber first, RecordNumber end) const {
    return {store_, {.first = std::max(first, 1), .last = std::max(end, 1) - 1}};
}

void Table::forEachInParts(int parts, const std::function<void(const TablePart& part)>& visit) const {
    const Use use = store_->data().use();
    if (parts <= 1 || use == Use::exclusive) {
        visit({0, *this, rows()});
        return;
    }
    // The other openings come first: a table replaced before the count is then stale in this one, whose reads fail,
    // and one replaced later is stale in all of them. No part reads the rows of another table under the same numbers.
    std::vector<Table> openings;
    for (int part = 1; part < parts; ++part) {
        openings.push_back(use == Use::reading ? store_->file().openForReading() : store_->file().open());
    }
    const RecordNumber count = recordCount();
    const int made = std::clamp(count, 1, parts);

    std::vector<std::future<void>> others;
    for (int part = 1; part < made; ++part) {
        const Table& opening = openings[static_cast<std::size_t>(part - 1)];
        const Rows rows = opening.records(firstOfPart(part, made, count), firstOfPart(part + 1, made, count));
        others.push_back(std::async(std::launch::async, [&visit, part, opening, rows] {
            visit({part, opening, rows});
        }));
    }
    // A failure here leaves through the futures, each of which waits for its part to stop.
    visit({0, *this, records(1, firstOfPart(1, made, count))});
    for (std::future<void>& other : others) other.get();
}

}  // namespace orvak::tables
