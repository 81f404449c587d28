/*
 * Draws one page of a grid's rows under a line of headings and turns mouse and wheel input into
 * calls on the GridNode, which holds the data. arrangeColumns works out spans_, the visible
 * columns with their places in widget pixels, and painting, hit testing and the sideways scroll
 * mark all read that list. It has to run again when the node, the width or the sideways shift
 * changes. The widget also writes back to the node what the layout decides, such as the page size
 * and the columns in sight. Scrolling by rows is posted to the node, while sideways scrolling
 * stays here in shift_.
 */
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainterPath>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/forms/view/node_widget.h"

namespace orvak::forms::detail {
namespace {

using theme::padding;

constexpr int headerHeight = 30;
// Also the height of the strip along the bottom edge that takes presses for sideways scrolling
// while the columns overflow.
constexpr int barWidth = 12;
// The thumb keeps this length however many rows there are; only its place carries meaning.
constexpr int thumbLength = 44;
constexpr int usualLines = 12;
constexpr int fewestLines = 3;
// Counted in characters, like squeezedColumn, and applied to text columns only.
constexpr int widestColumn = 50;
/// Text columns longer than this give way, down to this, before the grid scrolls sideways.
constexpr int squeezedColumn = 22;
constexpr int widestGrid = 1200;
constexpr int rowsPerNotch = 3;

class GridWidget : public NodeWidget {
public:
    explicit GridWidget(GridNode& grid) : NodeWidget{grid}, grid_{grid} {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The pointer is followed without a button too, for the columns that answer its leaving their heading.
        setMouseTracking(true);
    }

    void sync() override {
        NodeWidget::sync();
        arrangeColumns();
    }

    // Works out which lines of the page lie under other windows. The rectangles must be in the
    // coordinates of this widget's own window, because each line is mapped there before the two
    // are compared.
    void coveredBy(const std::vector<QRect>& windowsAbove) override {
        std::vector<bool> covered;
        for (int place = 0; place < grid_.pageSize; ++place) {
            const QRect line{mapTo(window(), QPoint{0, headerHeight + place * rowHeight()}),
                             QSize{width(), rowHeight()}};
            covered.push_back(
                std::ranges::any_of(windowsAbove, [&](const QRect& above) { return above.intersects(line); }));
        }
        // An empty list stands for no row covered, so an uncovered page compares equal whatever
        // its size and the session is not woken for it.
        if (std::ranges::find(covered, true) == covered.end()) covered.clear();
        if (std::exchange(grid_.rowsCovered, covered) != covered) grid_.screen.desktop().session().wake();
    }

protected:
    // The natural width is measured with text columns at their widest. A width in the settings
    // replaces that sum, and widestGrid caps either one.
    QSize measure() const override {
        int wanted = barWidth + 2;
        for (std::size_t index = 0; index < grid_.children.size(); ++index) wanted += columnWidth(index, widestColumn);
        if (settings().width > 0) wanted = theme::textWidth(Size::normal, settings().width);
        return {std::min(wanted, widestGrid), heightFor(settings().lines > 0 ? settings().lines : usualLines)};
    }

    QSize minimumSizeHint() const override {
        return {std::min(sizeHint().width(), 240), std::min(sizeHint().height(), heightFor(fewestLines))};
    }

    void resizeEvent(QResizeEvent*) override {
        arrangeColumns();
        // Undoes heightFor: heightFor(0) is the heading and the padding, so a height of
        // heightFor(12) gives 12 rows. A page has at least one row, even when the widget is too
        // low to show it.
        const int fitting = std::max(1, (height() - heightFor(0)) / rowHeight());
        if (std::exchange(grid_.pageSize, fitting) != fitting) grid_.screen.desktop().session().wake();
    }

    void paint(QPainter& painter) override {
        QPainterPath outline;
        outline.addRoundedRect(QRectF{rect()}.adjusted(1, 1, -1, -1), theme::radius, theme::radius);
        theme::drawBox(painter, rect(), theme::paper);
        painter.setClipPath(outline);
        painter.fillRect(0, 0, width(), headerHeight, theme::ground);
        // Keeps headings and rows out of the scroll bar's strip, since paintRow fills lines across
        // the whole width.
        painter.setClipRect(0, 0, width() - barWidth, height(), Qt::IntersectClip);
        forEachSpan(painter, [&](const Span& span) {
            const auto& column = grid_.column(span.index).settings;
            theme::drawText(painter, QRect{span.left + padding, 1, span.width - 2 * padding, headerHeight - 1},
                            theme::qt(column.caption).trimmed(), theme::font(Size::small, true), theme::muted,
                            theme::flagsOf(column.align));
        });
        for (int row = 0; row < std::ssize(grid_.page); ++row) paintRow(painter, row);
        // The line under the heading, the scroll marks and the border come after the rows, which
        // would otherwise paint over them.
        painter.setClipping(false);
        painter.fillRect(1, headerHeight - 1, width() - 2, 1, theme::border);
        paintScrollMarks(painter);
        theme::drawBox(painter, rect(), Qt::transparent, isFocused() ? theme::accent : theme::border);
    }

    Click clickAt(const QPoint& point) const override {
        // The first span that ends to the right of the point is taken. With a key column pinned,
        // it comes first in spans_ and so wins over the columns that have slid under it.
        const auto span =
            std::ranges::find_if(spans_, [&](const Span& each) { return point.x() < each.left + each.width; });
        if (span == spans_.end() || point.y() < headerHeight) return {};
        // The row counts lines down from the heading, not rows of the whole data: with rows 25
        // high, a point at y 85 gives (85 - 30) / 25 = 2.
        return {.part = static_cast<int>(span->index), .row = (point.y() - headerHeight) / rowHeight()};
    }

    // A press on the bar starts a drag if it hits the thumb, and otherwise moves a page towards
    // the pointer. A press on the bottom strip moves the columns by half the room, and is taken
    // only when they overflow, so that it reaches the last row otherwise.
    void mousePressEvent(QMouseEvent* event) override {
        const auto point = event->pos();
        dragging_ = false;
        if (point.x() >= width() - barWidth) {
            dragging_ = point.y() >= thumb().top() && point.y() <= thumb().bottom();
            if (!dragging_) scrollBy(point.y() < thumb().top() ? -grid_.pageSize : grid_.pageSize);
        } else if (overflow() > 0 && point.y() >= height() - barWidth) {
            shiftBy((point.x() < sideThumb().left() ? -1 : 1) * room() / 2);
        } else {
            NodeWidget::mousePressEvent(event);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // Qt reports the second of two quick presses as a double click; treating it as a press
        // lets rapid clicks on the bar go on paging.
        if (event->pos().x() >= width() - barWidth) return mousePressEvent(event);
        NodeWidget::mouseDoubleClickEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        pointAt(headingAt(event->pos()));
        // dragging_ is cleared by the next press and not by the release, so the button has to be
        // checked as well.
        if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
        // Places the middle of the thumb under the pointer: with a travel of 200, y 152 gives (152
        // - 30 - 22) / 200 = 0.5. The result may fall outside 0 to 1 when the pointer leaves the
        // bar.
        const double fraction = (event->pos().y() - headerHeight - thumbLength / 2.0) / thumbTravel();
        post([&grid = grid_, fraction] { grid.scrollTo(fraction); });
    }

    void leaveEvent(QEvent*) override { pointAt(std::nullopt); }

    void wheelEvent(QWheelEvent* event) override {
        shiftBy(-event->angleDelta().x());
        wheel_ += event->angleDelta().y();
        // One notch is 120 units, so a step is 40. Smaller deltas add up in wheel_: three of 15
        // make 45, which scrolls one row and leaves 5 for the next event.
        constexpr int step = QWheelEvent::DefaultDeltasPerStep / rowsPerNotch;
        if (wheel_ / step != 0) scrollBy(-wheel_ / step);
        wheel_ %= step;
    }

private:
    // A visible column: its index among the grid's children, and its place in widget pixels after
    // the sideways shift.
    struct Span {
        std::size_t index;
        int left;
        int width;
    };

    /// The column whose heading lies under the point, if any.
    std::optional<std::size_t> headingAt(const QPoint& point) const {
        if (point.y() < 0 || point.y() >= headerHeight || point.x() >= width() - barWidth) return std::nullopt;
        const int pinned = pinnedWidth();
        for (const Span& span : spans_) {
            const bool isPinned = pinned > 0 && &span == &spans_.front();
            // A column scrolled under the key column has its heading hidden there.
            if (!isPinned && point.x() <= pinned) continue;
            if (point.x() >= span.left && point.x() < span.left + span.width) return span.index;
        }
        return std::nullopt;
    }

    /// Tells the grid when the pointer has gone from the heading that it stood on.
    void pointAt(std::optional<std::size_t> heading) {
        const std::optional<std::size_t> left = std::exchange(heading_, heading);
        // Moving from heading 2 to heading 3 reports 2 as left; coming onto a heading from
        // elsewhere reports nothing.
        if (left && left != heading) post([&grid = grid_, index = *left] { grid.leaveHeading(index); });
    }

    int rowHeight() const { return theme::boxHeight(settings().size) - 5; }
    int heightFor(int lines) const { return headerHeight + lines * rowHeight() + padding; }
    // The width that the columns may fill: all but the scroll bar and one pixel of border at the
    // left.
    int room() const { return width() - barWidth - 1; }
    // Adding shift_ and taking off the border's pixel gives the unshifted end of the last column.
    // That column is never the pinned one, since pinning needs at least two.
    int overflow() const { return spans_.empty() ? 0 : spans_.back().left + spans_.back().width + shift_ - 1 - room(); }

    // Gives 0 for a hidden column, which arrangeColumns then leaves out. The limit narrows text
    // columns only, and the caption's width is a floor that squeezing cannot go below.
    int columnWidth(std::size_t index, int mostCharacters) const {
        const auto& column = grid_.column(index);
        if (!column.drawnVisible) return 0;
        const int characters = column.settings.width > 0 ? column.settings.width : column.format.width();
        const bool isText = column.format.kind == ValueFormat::Kind::text;
        const int text = theme::textWidth(settings().size, isText ? std::min(characters, mostCharacters) : characters);
        const int header = theme::captionWidth(column.settings.caption, theme::font(Size::small, true));
        return std::max(isText ? text : text * 9 / 10, header) + 2 * padding;
    }

    /// Shares the width out among the columns, and shifts them so that the current one is in sight.
    void arrangeColumns() {
        spans_.clear();
        int most = widestColumn;
        const auto total = [&] {
            int sum = 0;
            for (std::size_t index = 0; index < grid_.children.size(); ++index) sum += columnWidth(index, most);
            return sum;
        };
        while (most > squeezedColumn && total() > room()) most -= 2;
        for (std::size_t index = 0; index < grid_.children.size(); ++index) {
            if (const int wide = columnWidth(index, most); wide > 0) spans_.push_back({index, 0, wide});
        }
        if (spans_.empty()) return;

        const auto claim = [&](const Span& span) {
            return std::pair{grid_.column(span.index).settings.stretches, span.width};
        };
        // Pairs compare the stretches flag first and the width second, so a stretching column gets
        // the spare room, or the widest column if none stretches. With widths 100, 200 and 150 in
        // a room of 600, a stretching third column grows to 300.
        std::ranges::max_element(spans_, {}, claim)->width += std::max(0, room() - total());
        // A resize brings the current column back into sight too.
        const bool resized = std::exchange(arrangedRoom_, room()) != room();
        // The shift follows the current column only when that column or the room has changed.
        // Otherwise shiftBy, which also comes through here, would be pulled back at once.
        const bool moved = std::exchange(followed_, grid_.currentColumn()) != grid_.currentColumn() || resized;
        const int pinned = pinnedWidth();
        int left = 0;
        for (auto& span : spans_) {
            if (moved && span.index == followed_ && left >= pinned) {
                // Shifts far enough to show the column's right edge, but not so far that its left
                // edge goes under the key column. With a room of 600 and 100 pinned, a column at
                // 700 that is 120 wide needs a shift of 220. A column too wide for the space shows
                // its beginning.
                shift_ = std::min(std::max(shift_, left + span.width - room()), left - pinned);
            }
            span.left = std::exchange(left, left + span.width);
        }
        // Here left is the sum of the widths, so a shift that was valid before the columns shrank
        // or the widget grew is drawn back.
        shift_ = std::clamp(shift_, 0, std::max(0, left - room()));
        for (auto& span : spans_) span.left += 1 - (pinned > 0 && &span == &spans_.front() ? 0 : shift_);
        // Both notes read the finished spans, so they come after the shifting.
        noteColumnsInSight(pinned);
        noteColumnsCutShort();
    }

    /// The key column, the first, stays in sight while the others scroll sideways under it; unless it would take
    /// most of the room.
    int pinnedWidth() const {
        if (spans_.size() < 2 || spans_.front().width * 2 > room()) return 0;
        return spans_.front().width;
    }

    void noteColumnsInSight(int pinned) {
        grid_.columnsInSight.clear();
        for (const auto& span : spans_) {
            const bool isPinned = pinned > 0 && &span == &spans_.front();
            // Whole: a column of which a sliver shows at the edge is still to be scrolled to.
            const bool whole = span.left >= (isPinned ? 1 : pinned + 1) && span.left + span.width - 1 <= room();
            if (whole) grid_.columnsInSight.push_back(span.index);
        }
    }

    /// A text is cut where `theme::drawText` would cut it. Only one that might be too wide is measured: a grid is
    /// arranged again after every key.
    void noteColumnsCutShort() {
        grid_.columnsCutShort.clear();
        const QFontMetricsF metrics{cellFont()};
        for (const auto& span : spans_) {
            if (grid_.column(span.index).format.kind == ValueFormat::Kind::check) continue;
            const qreal room = span.width - 2 * padding + 1;
            const auto isCut = [&](const GridNode::Row& row) {
                if (span.index >= row.cells.size()) return false;
                const QString text = theme::qt(row.cells[span.index]);
                // The length times the widest character is an upper bound, so most short texts are
                // settled without being measured.
                return text.size() * metrics.maxWidth() > room && metrics.horizontalAdvance(text) > room;
            };
            if (std::ranges::any_of(grid_.page, isCut)) grid_.columnsCutShort.push_back(span.index);
        }
    }

    /// Paints the key column last, over the columns that scroll under it.
    void forEachSpan(QPainter& painter, const std::function<void(const Span&)>& paint) const {
        const int pinned = pinnedWidth();
        if (pinned == 0) {
            std::ranges::for_each(spans_, paint);
            return;
        }
        painter.save();
        // Without this clip the scrolled columns would show through wherever the key column does
        // not paint its whole width.
        painter.setClipRect(QRect{pinned + 1, 0, width(), height()}, Qt::IntersectClip);
        std::for_each(spans_.begin() + 1, spans_.end(), paint);
        painter.restore();
        paint(spans_.front());
    }

    void shiftBy(int pixels) {
        shift_ += pixels;
        arrangeColumns();
        update();
    }

    void scrollBy(int rows) {
        post([&grid = grid_, rows] { grid.scrollBy(rows); });
    }

    void paintRow(QPainter& painter, int index) const {
        const auto& row = grid_.page[static_cast<std::size_t>(index)];
        const QRect line{0, headerHeight + index * rowHeight(), width(), rowHeight()};
        const bool current = index == grid_.currentRow;
        // A row with a ground of its own keeps it when current too; the cursor's box still shows where it stands.
        const bool focusedRow = current && isFocused();
        // A row with its own ground keeps the ordinary text colours, because the reversed ones are
        // meant for the dark ground of the focused row.
        const bool reversed = focusedRow && !row.ground;
        const auto plain = index % 2 == 1 ? theme::wash : theme::paper;
        if (row.ground) {
            painter.fillRect(line, QColor{row.ground->red, row.ground->green, row.ground->blue});
        } else {
            painter.fillRect(line, reversed ? theme::navyLight : current ? theme::accentWash : plain);
        }

        forEachSpan(painter, [&](const Span& span) {
            if (span.index >= row.cells.size()) return;
            const auto& column = grid_.column(span.index);
            const QRect cell{span.left, line.top(), span.width, line.height()};
            const bool cursor = focusedRow && span.index == grid_.currentColumn();
            const bool open = cursor && grid_.editable && column.isWritable();
            if (cursor)
                theme::drawBox(painter, cell, open ? theme::focusWash : theme::accent, theme::accent, 2, open ? 3 : 0);

            // A column's own tone wins over the row's, unless it is normal.
            const auto tone = column.settings.tone == Tone::normal ? row.tone : column.settings.tone;
            const auto color = isLive() ? theme::colorOf(tone, reversed && !open) : theme::muted;
            const auto inside = cell.adjusted(padding, 0, -padding, 0);
            if (cursor && grid_.isTyping()) {
                paintTyping(painter, inside, column);
            } else if (column.format.kind == ValueFormat::Kind::check) {
                theme::drawTickBox(painter, {inside.left() + 9.0, QRectF{cell}.center().y()},
                                   row.cells[span.index] == "S", theme::accent);
            } else {
                theme::drawText(painter, inside, theme::qt(row.cells[span.index]), cellFont(), color,
                                theme::flagsOf(column.settings.align));
            }
        });
    }

    // Shared by painting, typing and noteColumnsCutShort, so that a text is measured in the font
    // it is drawn in.
    QFont cellFont() const {
        auto font = theme::font(settings().size);
        font.setWeight(settings().size > Size::normal ? QFont::Medium : QFont::Normal);
        return font;
    }

    void paintTyping(QPainter& painter, const QRect& inside, const FieldNode& column) const {
        const auto text = QString::fromStdU32String(column.editor.text());
        const QFontMetrics metrics{cellFont()};
        const int wide = metrics.horizontalAdvance(text);
        const int caret = metrics.horizontalAdvance(text.left(static_cast<int>(column.editor.caret())));
        // Text that is not aligned right moves left only as far as the caret needs: in a width of
        // 100, a caret at 130 gives -30 and one at 40 gives 0.
        const int offset =
            column.settings.align == Align::right ? inside.width() - wide : std::min(0, inside.width() - caret);
        const QRect place{inside.left() + offset, inside.top() + 4, wide + 1, inside.height() - 8};
        const bool marked = column.editor.selected();

        painter.save();
        // The few extra pixels leave room for the caret when it stands at the very edge of the
        // cell.
        painter.setClipRect(inside.adjusted(-2, 0, 3, 0), Qt::IntersectClip);
        if (marked) painter.fillRect(place, theme::navyLight);
        theme::drawText(painter, place, text, cellFont(), marked ? theme::paper : theme::ink);
        painter.fillRect(place.left() + caret, place.top(), 2, place.height(), theme::accent);
        painter.restore();
    }

    // At least 1, because mouseMoveEvent divides by it.
    int thumbTravel() const { return std::max(1, height() - headerHeight - thumbLength - padding); }

    QRect thumb() const {
        // Stands in while the grid gives no fraction: the top if nothing is above, the bottom if
        // nothing is below, and the middle otherwise.
        const double guessed = !grid_.moreAbove ? 0 : grid_.moreBelow ? 0.5 : 1;
        const int top = headerHeight + 4 + qRound(grid_.fraction.value_or(guessed) * thumbTravel());
        return {width() - barWidth + 2, top, barWidth - 6, thumbLength};
    }

    // Call it only while the columns overflow. With a room of 600, an overflow of 200 and a shift
    // of 100, the mark starts at 4 + 75 = 79 and is 450 - 4 = 446 wide.
    QRect sideThumb() const {
        const int whole = room() + overflow();
        return {4 + shift_ * room() / whole, height() - padding, room() * room() / whole - 4, 5};
    }

    void paintScrollMarks(QPainter& painter) const {
        if (grid_.moreAbove || grid_.moreBelow) theme::drawBox(painter, thumb(), theme::faint, Qt::transparent, 0, 3);
        if (overflow() > 0) theme::drawBox(painter, sideThumb(), theme::faint, Qt::transparent, 0, 2.5);
    }

    GridNode& grid_;
    // Visible columns only, in the order of the children, so a position here can differ from the
    // column's index.
    std::vector<Span> spans_;
    /// How far the columns are scrolled to the left, and for the sake of which column.
    int shift_ = 0;
    std::size_t followed_ = 0;
    // The room at the last arrangement, kept to tell a resize from other calls.
    int arrangedRoom_ = 0;
    int wheel_ = 0;
    bool dragging_ = false;
    // The heading under the pointer at its last move, empty when there was none.
    std::optional<std::size_t> heading_;
};

}  // namespace

// The widget keeps a reference to the grid, so the grid must outlive it.
NodeWidget* makeGridWidget(GridNode& grid) {
    return new GridWidget{grid};
}

}  // namespace orvak::forms::detail
