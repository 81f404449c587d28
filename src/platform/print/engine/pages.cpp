/*
 * Cuts a report into pages of placed lines and paints or prints them. Paginator takes blocks from
 * a BlockStream and moves a position down the current page, one step() at a time; Pages wraps it,
 * runs as many steps as a question needs, and guards it with a mutex. Headers and footers are not
 * stored with the pages but composed when a page is asked for. Positions are in the typesetter's
 * units, and paint() scales them to the device.
 */
#include "platform/print/engine/pages.h"

#include <QPageLayout>
#include <algorithm>
#include <ranges>
#include <stdexcept>

#include "platform/print/engine/blocks.h"

namespace orvak::print {
namespace {

// A roll is laid out on a page of this length, until finish() cuts it to what was used.
constexpr double longestRoll = 3000;  // millimetres; printer drivers refuse much more

using Page = std::vector<PlacedLine>;

}  // namespace

/// Lays blocks down the page and starts a new one when the next does not fit.
class Paginator {
public:
    // The members are initialised in the order of their declaration, and each builds on earlier
    // ones: the width needs the size and margin, and the footer's height needs the width and
    // typesetter. That height is measured once, with the first row, and reserved on each page.
    Paginator(const Report& report, const Typesetter& typesetter)
        : report_{report},
          layout_{report.layout},
          typesetter_{typesetter},
          margin_{layout_.paper.margin * unitsPerMillimetre},
          size_{QSizeF{layout_.paper.width, isRoll() ? longestRoll : layout_.paper.height} * unitsPerMillimetre},
          width_{size_.width() - 2 * margin_},
          footerHeight_{heightOf(composeForPage(layout_.pageFooter, report), width_)},
          columnTitles_{composeForPage(layout_.columnTitles, report)},
          blocks_{report} {
        // Even a report without blocks has one page, so pages_.back() is valid from here on.
        startPage(0);
    }

    bool finished() const { return finished_; }
    /// A roll is as long as its one page: known at the end.
    bool sizeIsKnown() const { return finished_ || !isRoll(); }
    QSizeF size() const { return size_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    /// Places the next block, or finishes.
    void step() {
        const Block* next = blocks_.peek();
        if (next == nullptr) return finish();
        // The blocks are popped only after they are placed, because the placing methods work with
        // pointers into the stream. At least one goes each time, so the steps come to an end.
        blocks_.pop(next->role == Role::detail ? placeDetails() : placeBand());
    }

    /// The page (counted from 0) with its header and footer.
    Page page(int index) const {
        const auto i = static_cast<std::size_t>(index);
        // Until the end is reached the count is 0, and "{pages}" shows an ellipsis.
        const int count = finished_ ? pageCount() : 0;
        Page page;
        put(page, composeForPage(layout_.pageHeader, report_, firstRows_.at(i), index + 1, count), margin_);
        std::ranges::copy(pages_[i], std::back_inserter(page));
        // On the last page of a roll the footer follows the contents directly instead of standing
        // at the bottom.
        const double footerTop = isRoll() && index + 1 == pageCount() ? y_ : bottom();
        put(page, composeForPage(layout_.pageFooter, report_, firstRows_[i], index + 1, count), footerTop);
        return page;
    }

private:
    bool isRoll() const { return layout_.paper.height == 0; }
    double bottom() const { return size_.height() - margin_ - footerHeight_; }

    void finish() {
        // All pages share one size, so a roll that ran over to a second page keeps the full
        // length. A single one 80 mm wide with 50 mm used becomes 81 mm long.
        if (isRoll() && pages_.size() == 1) {
            // Drivers turn a page that is wider than long on its side.
            size_.setHeight(std::max(y_ + footerHeight_ + margin_, size_.width() + unitsPerMillimetre));
        }
        finished_ = true;
    }

    double heightOf(const Band& band, double width) const {
        double height = 0;
        for (const Line& line : band) height += typesetter_.heightOf(line, width);
        return height;
    }

    // Begins below the header, measured for this page's first row. Clearing the flag makes
    // makeRoom() repeat the column titles.
    void startPage(std::size_t row) {
        pages_.emplace_back();
        firstRows_.push_back(row);
        y_ = margin_ + heightOf(composeForPage(layout_.pageHeader, report_, row), width_);
        hasColumnTitles_ = false;
    }

    // Starts a new page if the block asks for it or does not fit together with any column titles
    // still due. A page with nothing on it is kept, however tall the block, so no blank page is
    // left behind.
    void makeRoom(const Block& block, double height) {
        const bool underTitles = block.role != Role::title && block.role != Role::summary;
        const double titles = underTitles && !hasColumnTitles_ ? heightOf(columnTitles_, width_) : 0;
        const bool fits = y_ + titles + height <= bottom() + 1;
        if (!pages_.back().empty() && (block.startsPage || !fits)) startPage(block.row);
        // Must come after startPage(), which resets the flag; otherwise the new page would go
        // without titles.
        if (underTitles && !std::exchange(hasColumnTitles_, true)) y_ = put(pages_.back(), columnTitles_, y_);
    }

    /// Places the next block. A group header takes along what follows it, up to the first row.
    std::size_t placeBand() {
        const Block& block = *blocks_.peek();
        double height = 0;
        // Adds up the heights through the first block that is not a group header. With two headers
        // and a detail, all three must fit, or the first header moves to the next page.
        for (std::size_t ahead = 0; const Block* together = blocks_.peek(ahead); ++ahead) {
            height += heightOf(together->lines, width_);
            if (together->role != Role::groupHeader) break;
        }
        makeRoom(block, height);
        // A band taller than the room on a page is split between its lines.
        for (const Line& line : block.lines) {
            const bool overflows = y_ + typesetter_.heightOf(line, width_) > bottom() + 1;
            if (overflows && !pages_.back().empty()) startPage(block.row);
            y_ = put(pages_.back(), {line}, y_);
        }
        // The blocks peeked at for their height are left for later steps.
        return 1;
    }

    /// Places one row of labels, or the single detail band of an ordinary report, and tells how many blocks that took.
    std::size_t placeDetails() {
        const Labels& labels = layout_.labels;
        const double gap = labels.gap * unitsPerMillimetre;
        // Shares out the width so that gaps lie only between labels: 190 mm with a gap of 5 and
        // two across gives 195 / 2 - 5 = 92.5 mm each. `across` must be at least 1.
        const double width = (width_ + gap) / labels.across - gap;
        std::vector<const Block*> row{blocks_.peek()};
        while (std::ssize(row) < labels.across) {
            const Block* next = blocks_.peek(row.size());
            // Any other kind of band, or a page break, ends the row early, and its remaining
            // places stay empty.
            if (next == nullptr || next->role != Role::detail || next->startsPage) break;
            row.push_back(next);
        }

        double height = labels.height * unitsPerMillimetre;
        // A height of 0 means as tall as the tallest block in the row. A fixed height keeps the
        // rows evenly spaced whatever the labels contain.
        if (height == 0) {
            for (const Block* block : row) height = std::max(height, heightOf(block->lines, width));
        }
        makeRoom(*row.front(), height);
        for (std::size_t i = 0; i < row.size(); ++i) {
            put(pages_.back(), row[i]->lines, {margin_ + static_cast<double>(i) * (width + gap), y_}, width);
        }
        y_ += height;
        return row.size();
    }

    /// Both answer where the band ends.
    double put(Page& page, const Band& band, double top) const { return put(page, band, {margin_, top}, width_); }

    double put(Page& page, const Band& band, QPointF corner, double width) const {
        for (const Line& line : band) {
            // Each box starts where the one before ends. An empty band gives back the top it was
            // given.
            page.push_back({line, {corner, QSizeF{width, typesetter_.heightOf(line, width)}}});
            corner = page.back().box.bottomLeft();
        }
        return corner.y();
    }

    const Report& report_;
    const Layout& layout_;
    const Typesetter& typesetter_;
    double margin_;
    QSizeF size_;
    double width_;
    double footerHeight_;
    // Filled in once, with the first row, and the same on all pages.
    Band columnTitles_;
    BlockStream blocks_;

    /// The lines between each page's header and footer.
    std::vector<Page> pages_;
    // The current row for each page's header and footer; one entry for each page in pages_.
    std::vector<std::size_t> firstRows_;
    // Where the next line goes on the last page.
    double y_ = 0;
    bool hasColumnTitles_ = false;
    bool finished_ = false;
};

// The paginator keeps a reference to the typesetter, so the typesetter has to be built first and
// destroyed last.
Pages::Pages(const Report& report)
    : typesetter_{report}, paginator_{std::make_unique<Paginator>(report, typesetter_)} {}

// Defined here because the unique_ptr can delete a Paginator only where that class is complete.
Pages::~Pages() = default;

// A page is complete once the next has begun, so this goes on until `page` + 2 pages exist or the
// report ends.
void Pages::layOutTo(int page) const {
    const std::scoped_lock lock{mutex_};
    while (!paginator_->finished() && paginator_->pageCount() <= page + 1) paginator_->step();
}

int Pages::count() const {
    const std::scoped_lock lock{mutex_};
    while (!paginator_->finished()) paginator_->step();
    return paginator_->pageCount();
}

std::optional<int> Pages::knownCount() const {
    const std::scoped_lock lock{mutex_};
    if (!paginator_->finished()) return std::nullopt;
    return paginator_->pageCount();
}

bool Pages::layOutMore(int pages) const {
    const std::scoped_lock lock{mutex_};
    // layOutTo() locks again on the same thread, so mutex_ must be a recursive mutex.
    layOutTo(paginator_->pageCount() - 1 + pages);
    return !paginator_->finished();
}

// Includes the last page begun, which may still be filling up; lines() completes it before handing
// it out.
int Pages::laidOut() const {
    const std::scoped_lock lock{mutex_};
    return paginator_->pageCount();
}

// For a roll this lays out the whole report, since its length is known only at the end.
QSizeF Pages::sizeInMillimetres() const {
    const std::scoped_lock lock{mutex_};
    while (!paginator_->sizeIsKnown()) paginator_->step();
    return paginator_->size() / unitsPerMillimetre;
}

std::vector<PlacedLine> Pages::lines(int page) const {
    const std::scoped_lock lock{mutex_};
    layOutTo(page);
    // Can be checked only after the layout, when it is clear whether the report reaches this page.
    if (page < 0 || page >= paginator_->pageCount()) throw std::out_of_range{"no such page"};
    return paginator_->page(page);
}

std::string Pages::text() const {
    std::string text;
    const int pages = count();
    for (int page = 0; page < pages; ++page) {
        for (const PlacedLine& placed : lines(page)) {
            for (const Cell& cell : placed.line.cells) {
                if (!cell.text.empty() && cell.content != Content::picture) text += cell.text + "  ";
            }
            // Takes off the two spaces after the last cell. It stops at the previous line end, so
            // a line without text leaves an empty line.
            text.erase(text.find_last_not_of(' ') + 1);
            text += '\n';
        }
    }
    return text;
}

// `width` is that of the whole page, margins included, in the painter's units.
void Pages::paint(QPainter& painter, int page, double width) const {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const double scale = width / (sizeInMillimetres().width() * unitsPerMillimetre);
    painter.scale(scale, scale);
    for (const PlacedLine& placed : lines(page)) typesetter_.paint(painter, placed.line, placed.box);
    painter.restore();
}

void Pages::choosePaper(QPagedPaintDevice& device) const {
    const QSizeF size = sizeInMillimetres();
    const bool landscape = size.width() > size.height();
    // The paper is described upright, with the orientation given separately, so a landscape size
    // is turned first.
    const QPageSize paper{landscape ? size.transposed() : size, QPageSize::Millimeter};
    QPageLayout layout{paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {}};
    // The margins are already part of the line positions, so the device must not add its own.
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
}

// Pages count from 0 and `last` is included. The painter opens the first page itself, so newPage()
// is called only before the later ones.
bool Pages::print(QPagedPaintDevice& device, int first, int last) const {
    constexpr double millimetresPerInch = 25.4;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // At 300 dots per inch, 210 mm comes to about 2480 dots. A device with a narrower area gets
    // the page shrunk to fit, never enlarged.
    const double trueWidth = sizeInMillimetres().width() / millimetresPerInch * device.logicalDpiX();
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage()) return false;
        paint(painter, page, std::min<double>(trueWidth, device.width()));
    }
    return painter.end();
}

}  // namespace orvak::print
