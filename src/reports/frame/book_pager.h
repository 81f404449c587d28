#pragma once

#include <functional>

#include "platform/print/line_writer.h"

namespace orvak::reports {

/// The pages of the fiscal books: the header on top of every page that has a line, 42 lines a page, a form feed after
/// the last of them, and page numbers that go on from the first that the user typed.
class BookPager {
public:
    using Header = std::function<void(print::LineWriter& out, int page)>;

    BookPager(print::LineWriter& out, int firstPage, Header header)
        : out_{out}, page_{firstPage}, header_{std::move(header)} {}

    template <typename... Pieces>
    void line(const Pieces&... pieces) {
        if (counter_ == counterAtPageStart) {
            header_(out_, page_++);
            counter_ = counterAfterHeader;
        }
        out_.line(pieces...);
        if (++counter_ == counterAtPageEnd) {
            out_.add("\f");
            counter_ = counterAtPageStart;
        }
    }

private:
    // The counter runs from 13 to 55 over a page's lines, as the books always counted them.
    static constexpr int counterAtPageStart = 9;
    static constexpr int counterAfterHeader = 13;
    static constexpr int counterAtPageEnd = 55;

    print::LineWriter& out_;
    int page_;
    Header header_;
    int counter_ = counterAtPageStart;
};

}  // namespace orvak::reports
