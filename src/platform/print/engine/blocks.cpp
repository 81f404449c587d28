/*
 * Turns a report into filled-in blocks in two stages. Planner first walks the rows and records
 * which band comes where and over which rows; BlockStream then fills in those plans one by one as
 * peek() asks for them. The plans point into the report's layout, so the report must outlive the
 * stream. The compose functions gather the results for output without pages, and composeForPage()
 * fills in the bands that are tied to a page.
 */
#include "platform/print/engine/blocks.h"

#include <utility>

#include "platform/print/engine/expressions.h"

namespace orvak::print {
namespace {

// A `current` past the last row gives no current row; that is how a report without rows comes
// through here.
Scope scopeOf(const Report& report, std::size_t first, std::size_t end, std::size_t current) {
    const auto& rows = report.rows.values;
    return {std::span{rows}.subspan(first, end - first), current < rows.size() ? &rows[current] : nullptr};
}

}  // namespace

/// Walks the groups and rows to know which bands come in which order, without filling any in. Only the keys of the
/// groups are read.
class Planner {
public:
    using Planned = BlockStream::Planned;

    explicit Planner(const Report& report) : report_{report}, layout_{report.layout} {}

    std::vector<Planned> run() && {
        const std::size_t count = report_.rows.values.size();
        add(Role::title, layout_.title, 0, count, 0);
        addLevel(0, 0, count);
        // The summary reads the last row as its current one. Without rows the test keeps 0 - 1
        // from wrapping round to a huge index.
        add(Role::summary, layout_.summary, 0, count, count == 0 ? 0 : count - 1);
        return std::move(plan_);
    }

private:
    // Cuts the rows into runs with the same key and handles the next level inside each run, so an
    // inner group starts afresh whenever an outer one changes. Keys A, A, B give the runs 0 to 2
    // and 2 to 3.
    void addLevel(std::size_t level, std::size_t first, std::size_t end) {
        if (level == layout_.groups.size()) return addDetails(first, end);
        const Group& group = layout_.groups[level];
        for (std::size_t start = first; start < end;) {
            const std::size_t stop = endOfRun(group, start, end);
            // The first run never asks for a break of its own. The flag waits in breakPage_ until
            // add() meets a band that has lines.
            if (group.startsPage && start > first) breakPage_ = true;
            add(Role::groupHeader, group.header, start, stop, start);
            addLevel(level + 1, start, stop);
            add(Role::groupFooter, group.footer, start, stop, stop - 1);
            start = stop;
        }
    }

    void addDetails(std::size_t first, std::size_t end) {
        for (std::size_t row = first; row < end; ++row) {
            // Sums in a detail cover the whole innermost run. Shading restarts with each run: its
            // second, fourth and sixth rows are shaded.
            add(Role::detail, layout_.detail, first, end, row, (row - first) % 2 == 1);
        }
    }

    // Compares keys as filled-in text and only between neighbours, so equal keys that are not
    // adjacent form separate groups.
    std::size_t endOfRun(const Group& group, std::size_t start, std::size_t end) const {
        const auto keyOf = [&](std::size_t row) {
            return fillIn(group.key, report_, scopeOf(report_, row, row + 1, row));
        };
        const std::string key = keyOf(start);
        std::size_t stop = start + 1;
        while (stop < end && keyOf(stop) == key) ++stop;
        return stop;
    }

    void add(Role role, const Band& band, std::size_t first, std::size_t end, std::size_t current,
             bool shaded = false) {
        // Leaving before the exchange keeps a pending page break for the next band.
        if (band.empty()) return;
        plan_.push_back({role, &band, first, end, current, std::exchange(breakPage_, false), shaded});
    }

    const Report& report_;
    const Layout& layout_;
    std::vector<Planned> plan_;
    bool breakPage_ = false;
};

BlockStream::BlockStream(const Report& report) : report_{report}, plan_{Planner{report}.run()} {}

// The pointer stays good while further blocks are peeked at, since a deque does not move its
// elements when it grows at the end; pop() ends it.
const Block* BlockStream::peek(std::size_t ahead) {
    while (ready_.size() <= ahead) {
        if (!fillNext()) return nullptr;
    }
    return &ready_[ahead];
}

void BlockStream::pop(std::size_t count) {
    for (std::size_t i = 0; i < count && !ready_.empty(); ++i) ready_.pop_front();
}

/// False at the end. A band that has nothing to show hands its page break on to the next.
bool BlockStream::fillNext() {
    while (planned_ < plan_.size()) {
        const Planned& next = plan_[planned_++];
        Band lines = fillIn(*next.band, report_, scopeOf(report_, next.first, next.end, next.current));
        if (lines.empty()) {
            breakPending_ = breakPending_ || next.startsPage;
            continue;
        }
        if (next.role == Role::detail && !next.shaded) {
            for (Line& line : lines) {
                if (line.look == Look::striped) line.look = Look::plain;
            }
        }
        // The exchange comes first so that the pending flag is cleared even when the band starts a
        // page itself.
        const bool startsPage = std::exchange(breakPending_, false) || next.startsPage;
        ready_.push_back({next.role, std::move(lines), next.current, startsPage});
        return true;
    }
    return false;
}

std::vector<Block> compose(const Report& report) {
    BlockStream stream{report};
    std::vector<Block> blocks;
    for (const Block* block = stream.peek(); block != nullptr; block = stream.peek()) {
        blocks.push_back(*block);
        stream.pop();
    }
    return blocks;
}

// Sums and counts cover all rows of the report, not just those on the page.
Band composeForPage(const Band& band, const Report& report, std::size_t row, int page, int pages) {
    Scope scope = scopeOf(report, 0, report.rows.values.size(), row);
    scope.page = page;
    scope.pages = pages;
    return fillIn(band, report, scope);
}

Band composeUnpaged(const Report& report) {
    Band all = composeForPage(report.layout.pageHeader, report);
    const auto append = [&](const Band& lines) { all.insert(all.end(), lines.begin(), lines.end()); };
    bool titled = false;
    for (const Block& block : compose(report)) {
        // Column titles go in once, before the first block that is not the title.
        if (block.role != Role::title && !std::exchange(titled, true)) {
            append(composeForPage(report.layout.columnTitles, report));
        }
        append(block.lines);
    }
    append(composeForPage(report.layout.pageFooter, report));
    return all;
}

}  // namespace orvak::print
