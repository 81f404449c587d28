#pragma once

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

/// Runs the layout over the rows: all that lies between the page headers and footers, before it is cut into pages.
/// Of the striped lines, only those to be shaded keep that look.
std::vector<Block> compose(const Report& report);

/// A page header, page footer or the column titles as they read on one page, whose first row is `row`.
Band composeForPage(const Band& band, const Report& report, std::size_t row = 0, int page = 1, int pages = 1);

/// The whole report as if on one endless page.
Band composeUnpaged(const Report& report);

}  // namespace orvak::print
