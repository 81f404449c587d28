#include "platform/print/engine/pages.h"

#include <QPageLayout>
#include <algorithm>
#include <ranges>

#include "platform/print/engine/blocks.h"

namespace orvak::print {
namespace {

constexpr double longestRoll = 3000;  // millimetres; printer drivers refuse much more

using Page = std::vector<PlacedLine>;

/// Lays blocks down the page and starts a new one when the next does not fit.
class Paginator {
public:
    Paginator(const Report& report, const Typesetter& typesetter)
        : report_{report},
          layout_{report.layout},
          typesetter_{typesetter},
          margin_{layout_.paper.margin * unitsPerMillimetre},
          size_{QSizeF{layout_.paper.width, isRoll() ? longestRoll : layout_.paper.height} * unitsPerMillimetre},
          width_{size_.width() - 2 * margin_},
          footerHeight_{heightOf(composeForPage(layout_.pageFooter, report), width_)},
          columnTitles_{composeForPage(layout_.columnTitles, report)} {}

    std::vector<Page> run() {
        const std::vector<Block> blocks = compose(report_);
        startPage(0);
        for (std::size_t next = 0; next < blocks.size();) {
            const auto rest = std::span{blocks}.subspan(next);
            next += rest.front().role == Role::detail ? placeDetails(rest) : placeBand(rest);
        }
        if (isRoll() && pages_.size() == 1) {
            // Drivers turn a page that is wider than long on its side.
            size_.setHeight(std::max(y_ + footerHeight_ + margin_, size_.width() + unitsPerMillimetre));
        }
        addHeadersAndFooters();
        return std::move(pages_);
    }

    QSizeF size() const { return size_; }

private:
    bool isRoll() const { return layout_.paper.height == 0; }
    double bottom() const { return size_.height() - margin_ - footerHeight_; }

    double heightOf(const Band& band, double width) const {
        double height = 0;
        for (const Line& line : band) height += typesetter_.heightOf(line, width);
        return height;
    }

    void startPage(std::size_t row) {
        pages_.emplace_back();
        firstRows_.push_back(row);
        y_ = margin_ + heightOf(composeForPage(layout_.pageHeader, report_, row), width_);
        hasColumnTitles_ = false;
    }

    void makeRoom(const Block& block, double height) {
        const bool underTitles = block.role != Role::title && block.role != Role::summary;
        const double titles = underTitles && !hasColumnTitles_ ? heightOf(columnTitles_, width_) : 0;
        const bool fits = y_ + titles + height <= bottom() + 1;
        if (!pages_.back().empty() && (block.startsPage || !fits)) startPage(block.row);
        if (underTitles && !std::exchange(hasColumnTitles_, true)) y_ = put(pages_.back(), columnTitles_, y_);
    }

    /// Places the first block. A group header takes along what follows it, up to the first row.
    std::size_t placeBand(std::span<const Block> blocks) {
        const Block& block = blocks.front();
        double height = 0;
        for (const Block& together : blocks) {
            height += heightOf(together.lines, width_);
            if (together.role != Role::groupHeader) break;
        }
        makeRoom(block, height);
        for (const Line& line : block.lines) {
            const bool overflows = y_ + typesetter_.heightOf(line, width_) > bottom() + 1;
            if (overflows && !pages_.back().empty()) startPage(block.row);
            y_ = put(pages_.back(), {line}, y_);
        }
        return 1;
    }

    /// Places one row of labels, or the single detail band of an ordinary report, and tells how many blocks that took.
    std::size_t placeDetails(std::span<const Block> blocks) {
        const Labels& labels = layout_.labels;
        const double gap = labels.gap * unitsPerMillimetre;
        const double width = (width_ + gap) / labels.across - gap;
        int count = 1;
        while (count < labels.across && count < std::ssize(blocks) && blocks[count].role == Role::detail &&
               !blocks[count].startsPage) {
            ++count;
        }

        double height = labels.height * unitsPerMillimetre;
        if (height == 0) {
            for (int i = 0; i < count; ++i) height = std::max(height, heightOf(blocks[i].lines, width));
        }
        makeRoom(blocks.front(), height);
        for (int i = 0; i < count; ++i) put(pages_.back(), blocks[i].lines, {margin_ + i * (width + gap), y_}, width);
        y_ += height;
        return static_cast<std::size_t>(count);
    }

    /// Comes last, when the number of pages is known.
    void addHeadersAndFooters() {
        const auto count = static_cast<int>(pages_.size());
        for (int i = 0; i < count; ++i) {
            Page page;
            put(page, composeForPage(layout_.pageHeader, report_, firstRows_[i], i + 1, count), margin_);
            std::ranges::move(pages_[i], std::back_inserter(page));
            const double footerTop = isRoll() && i + 1 == count ? y_ : bottom();
            put(page, composeForPage(layout_.pageFooter, report_, firstRows_[i], i + 1, count), footerTop);
            pages_[i] = std::move(page);
        }
    }

    /// Both answer where the band ends.
    double put(Page& page, const Band& band, double top) const { return put(page, band, {margin_, top}, width_); }

    double put(Page& page, const Band& band, QPointF corner, double width) const {
        for (const Line& line : band) {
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
    Band columnTitles_;

    std::vector<Page> pages_;
    std::vector<std::size_t> firstRows_;
    double y_ = 0;
    bool hasColumnTitles_ = false;
};

}  // namespace

Pages::Pages(const Report& report) : typesetter_{report} {
    Paginator paginator{report, typesetter_};
    pages_ = paginator.run();
    size_ = paginator.size();
}

std::string Pages::text() const {
    std::string text;
    for (const PlacedLine& placed : pages_ | std::views::join) {
        for (const Cell& cell : placed.line.cells) {
            if (!cell.text.empty() && cell.content != Content::picture) text += cell.text + "  ";
        }
        text.erase(text.find_last_not_of(' ') + 1);
        text += '\n';
    }
    return text;
}

void Pages::paint(QPainter& painter, int page, double width) const {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(width / size_.width(), width / size_.width());
    for (const PlacedLine& placed : pages_.at(page)) typesetter_.paint(painter, placed.line, placed.box);
    painter.restore();
}

void Pages::choosePaper(QPagedPaintDevice& device) const {
    const QSizeF size = sizeInMillimetres();
    const bool landscape = size.width() > size.height();
    const QPageSize paper{landscape ? size.transposed() : size, QPageSize::Millimeter};
    QPageLayout layout{paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {}};
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
}

bool Pages::print(QPagedPaintDevice& device, int first, int last) const {
    constexpr double millimetresPerInch = 25.4;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double trueWidth = sizeInMillimetres().width() / millimetresPerInch * device.logicalDpiX();
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage()) return false;
        paint(painter, page, std::min<double>(trueWidth, device.width()));
    }
    return painter.end();
}

}  // namespace orvak::print
