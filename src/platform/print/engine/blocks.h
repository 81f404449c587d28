#pragma once

#include <deque>
#include <vector>

#include "platform/print/report.h"

namespace orvak::print {

enum class Role { title, groupHeader, detail, groupFooter, summary };

/// One appearance of a band, with its values filled in.
struct Block {
    Role role;
    Band lines;
    std::size_t row = 0;  ///< the current row
    bool startsPage = false;
};

/// Fills in the blocks of a report one at a time, as the pages come to need them: the first page of a long report
/// costs no more than its own rows.
class BlockStream {
public:
    explicit BlockStream(const Report& report);

    /// The block that comes `ahead` blocks after the next one; null past the last.
    const Block* peek(std::size_t ahead = 0);
    /// Moves on past that many blocks.
    void pop(std::size_t count = 1);

private:
    /// A band to be filled in, over the rows from `first` to `end`.
    struct Planned {
        Role role;
        const Band* band;
        std::size_t first, end, current;
        bool startsPage;
        bool shaded;
    };
    friend class Planner;

    bool fillNext();

    const Report& report_;
    std::vector<Planned> plan_;
    std::size_t planned_ = 0;
    std::deque<Block> ready_;
    bool breakPending_ = false;
};

/// Runs the layout over the rows: all that lies between the page headers and footers, before it is cut into pages.
/// Of the striped lines, only those to be shaded keep that look.
std::vector<Block> compose(const Report& report);

/// A page header, page footer or the column titles as they read on one page, whose first row is `row`.
Band composeForPage(const Band& band, const Report& report, std::size_t row = 0, int page = 1, int pages = 1);

/// The whole report as if on one endless page.
Band composeUnpaged(const Report& report);

}  // namespace orvak::print
