// The part of GridNode that reads rows.

#include <algorithm>

#include "platform/forms/model/grid_node.h"

namespace orvak::forms::detail {
namespace {

/// Puts a source back where it stood, also when a column throws.
class Excursion {
public:
    explicit Excursion(RowSource& source) : source_{source}, start_{source.position()} {}

    void run(const Action& walk) {
        try {
            walk();
        } catch (...) {
            source_.moveTo(start_);
            throw;
        }
        source_.moveTo(start_);
    }

private:
    RowSource& source_;
    std::optional<RowSource::Bookmark> start_;
};

}  // namespace

void GridNode::readPage() {
    // An act refused for want of the row as it was shown was told: what is typed on after it waits for the user to aim.
    if (source_.takeRefusal()) {
        aimed_ = false;
        // The refusal told that the row went: a notice of it kept for the next key would tell it twice.
        if (std::exchange(goneUntold_, false)) notice_.reset();
    }
    const bool gone = source_.settle();
    const auto here = source_.position();
    if (typing_ && here != typingRow_) {
        // Keys typed over a row that went meanwhile go nowhere, neither into it nor into the one that takes its place.
        if (gone || !here) notice_ = source_.goneNotice();
        cancelTyping();
    } else if (gone) {
        loseAimAtGoneRow();
    }
    std::vector<RowSource::Bookmark> after;
    fraction = here ? source_.fraction() : std::nullopt;

    Excursion{source_}.run([&] {
        std::vector<RowSource::Bookmark> above;
        std::vector<RowSource::Bookmark> below;
        const auto anchor = here || !source_.last() ? here : source_.position();
        if (anchor) {
            // One row more than fits is sought at each end, to know whether the page can scroll.
            const int offset = here ? preferredOffset(*here) : pageSize - 1;
            above = walk(*anchor, -1, offset + 1);
            const int room = pageSize - 1 - std::min(offset, static_cast<int>(above.size()));
            below = walk(*anchor, 1, room + 1);
            after = below;
            moreBelow = std::ssize(below) > room;
            if (moreBelow) below.pop_back();

            // Short of rows below, the page takes more above, as far as the current row stays in sight: the places
            // left empty lie under a window kept above.
            const int filled = pageSize - 1 - static_cast<int>(below.size());
            const int roomAbove = filled > offset ? lowestInSight(offset, filled) : filled;
            if (roomAbove > offset) above = walk(*anchor, -1, roomAbove + 1);
            moreAbove = std::ssize(above) > roomAbove;
            if (moreAbove) above.pop_back();
        } else {
            moreAbove = moreBelow = false;
        }

        currentRow = here ? static_cast<int>(above.size()) : -1;
        std::ranges::reverse(above);
        if (anchor) above.push_back(*anchor);
        above.insert(above.end(), below.begin(), below.end());
        page.clear();
        source_.pageBegins();
        for (const auto bookmark : above) {
            source_.moveTo(bookmark);
            if (!source_.position()) continue;
            page.push_back(readRow());
            source_.rowShown();
        }
    });
    if (currentRow >= std::ssize(page)) currentRow = -1;
    arrival_.reset();
    if (here && !source_.position()) standOffRowGoneDuringRead(after);
}

bool GridNode::tellCurrentRow() {
    const bool drawn = currentRow >= 0 && currentRow < std::ssize(page);
    ToldRow now{.bookmark = source_.position(),
                .cells = drawn ? page[static_cast<std::size_t>(currentRow)].cells : std::vector<std::string>{}};
    // A save elsewhere of a field that no column shows leaves the cells as they were, but not what is copied beside.
    const bool storedChange = source_.takeStoredChange();
    if (toldRow_ == now && !storedChange) return false;
    toldRow_ = std::move(now);
    call(onCurrentRow);
    return true;
}

void GridNode::standOffRowGoneDuringRead(const std::vector<RowSource::Bookmark>& after) {
    if (typing_) notice_ = source_.goneNotice();
    cancelTyping();
    loseAimAtGoneRow();
    for (const auto bookmark : after) {
        source_.moveTo(bookmark);
        if (source_.position()) break;
    }
    if (!source_.position()) source_.last();
    readPage();
}

std::vector<GridNode::Row> GridNode::readAll() {
    std::vector<Row> rows;
    Excursion{source_}.run([&] {
        for (bool found = source_.first(); found; found = source_.next()) rows.push_back(readRow());
    });
    return rows;
}

GridNode::Row GridNode::readRow() {
    Row row{.bookmark = source_.position().value(),
            .tone = rowTone ? rowTone() : Tone::normal,
            .ground = rowGround ? rowGround() : std::nullopt};
    for (std::size_t index = 0; index < children.size(); ++index) {
        const auto& field = column(index);
        row.cells.push_back(field.drawnVisible ? field.format.show(field.stored()) : std::string{});
    }
    return row;
}

std::vector<RowSource::Bookmark> GridNode::walk(RowSource::Bookmark from, int step, int most) {
    std::vector<RowSource::Bookmark> met;
    source_.moveTo(from);
    while (std::ssize(met) < most && (step > 0 ? source_.next() : source_.previous())) {
        met.push_back(source_.position().value());
    }
    return met;
}

int GridNode::preferredOffset(RowSource::Bookmark bookmark) const {
    const auto shown = std::ranges::find(page, bookmark, &Row::bookmark);
    const int offset = shown != page.end() ? static_cast<int>(shown - page.begin()) : arrival_.value_or(pageSize / 2);
    return nearestInSight(std::clamp(offset, 0, pageSize - 1));
}

bool GridNode::isInSight(int place) const {
    return place >= std::ssize(rowsCovered) || !rowsCovered[static_cast<std::size_t>(place)];
}

int GridNode::nearestInSight(int place) const {
    for (int distance = 0; distance < pageSize; ++distance) {
        if (place - distance >= 0 && isInSight(place - distance)) return place - distance;
        if (place + distance < pageSize && isInSight(place + distance)) return place + distance;
    }
    return place;
}

int GridNode::lowestInSight(int from, int to) const {
    for (int place = to; place > from; --place) {
        if (isInSight(place)) return place;
    }
    return from;
}

}  // namespace orvak::forms::detail
