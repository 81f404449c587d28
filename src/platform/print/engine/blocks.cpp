#include "platform/print/engine/blocks.h"

#include <utility>

#include "platform/print/engine/expressions.h"

namespace orvak::print {
namespace {

Scope scopeOf(const Report& report, std::size_t first, std::size_t end, std::size_t current) {
    const auto& rows = report.rows.values;
    return {std::span{rows}.subspan(first, end - first), current < rows.size() ? &rows[current] : nullptr};
}

class Composer {
public:
    explicit Composer(const Report& report) : report_{report}, layout_{report.layout} {}

    std::vector<Block> run() && {
        const std::size_t count = report_.rows.values.size();
        add(Role::title, layout_.title, 0, count, 0);
        addLevel(0, 0, count);
        add(Role::summary, layout_.summary, 0, count, count == 0 ? 0 : count - 1);
        return std::move(blocks_);
    }

private:
    void addLevel(std::size_t level, std::size_t first, std::size_t end) {
        if (level == layout_.groups.size()) return addDetails(first, end);
        const Group& group = layout_.groups[level];
        for (std::size_t start = first; start < end;) {
            const std::size_t stop = endOfRun(group, start, end);
            if (group.startsPage && start > first) breakPage_ = true;
            add(Role::groupHeader, group.header, start, stop, start);
            addLevel(level + 1, start, stop);
            add(Role::groupFooter, group.footer, start, stop, stop - 1);
            start = stop;
        }
    }

    void addDetails(std::size_t first, std::size_t end) {
        for (std::size_t row = first; row < end; ++row) {
            const bool shaded = (row - first) % 2 == 1;
            if (!add(Role::detail, layout_.detail, first, end, row) || shaded) continue;
            for (Line& line : blocks_.back().lines) {
                if (line.look == Look::striped) line.look = Look::plain;
            }
        }
    }

    std::size_t endOfRun(const Group& group, std::size_t start, std::size_t end) const {
        const auto keyOf = [&](std::size_t row) {
            return fillIn(group.key, report_, scopeOf(report_, row, row + 1, row));
        };
        const std::string key = keyOf(start);
        std::size_t stop = start + 1;
        while (stop < end && keyOf(stop) == key) ++stop;
        return stop;
    }

    /// False when the band has nothing to show.
    bool add(Role role, const Band& band, std::size_t first, std::size_t end, std::size_t current) {
        Band lines = fillIn(band, report_, scopeOf(report_, first, end, current));
        if (lines.empty()) return false;
        blocks_.push_back({role, std::move(lines), current, std::exchange(breakPage_, false)});
        return true;
    }

    const Report& report_;
    const Layout& layout_;
    std::vector<Block> blocks_;
    bool breakPage_ = false;
};

}  // namespace

std::vector<Block> compose(const Report& report) {
    return Composer{report}.run();
}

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
        if (block.role != Role::title && !std::exchange(titled, true)) {
            append(composeForPage(report.layout.columnTitles, report));
        }
        append(block.lines);
    }
    append(composeForPage(report.layout.pageFooter, report));
    return all;
}

}  // namespace orvak::print
