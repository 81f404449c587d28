/*
 * Draws the fields of a form and tells which part of one a click hit. A shared base places the
 * caption, above the value or in a column beside it, and leaves the rest to three kinds: one line
 * of text, a memo of several lines, and boxes to mark. Their state lives in the field node, whose
 * editor holds the text, caret and selection; the widgets read it at each paint and never write to
 * it. Painting and `clickAt` compute their places with the same helpers, so that a click lands on
 * what is seen.
 */
#include <algorithm>

#include "platform/base/text.h"
#include "platform/forms/view/node_widget.h"

namespace orvak::forms::detail {
namespace {

using Kind = ValueFormat::Kind;
using theme::padding;

// The room that a lookup or drop-down button takes at the right end of a box.
constexpr int buttonWidth = 24;
constexpr int markWidth = 26;
constexpr int optionHeight = 28;
constexpr int memoLineHeight = 18;
/// A longer field shows a part of its text, unless it is given a width.
constexpr int widestBox = 80;
// In characters: how far a text field may shrink when the window is short of room.
constexpr int narrowestSqueezedBox = 12;

// The setting is inherited: a node has it when it or any ancestor does, and the climb ends at the
// node without a parent.
bool captionsAreBeside(const Node& node) {
    return node.captionsBeside || (node.parent && captionsAreBeside(*node.parent));
}

// A check box does not count, because its caption is drawn beside the tick as part of its value.
bool hasOwnCaption(const Node& node) {
    const auto* field = dynamic_cast<const FieldNode*>(&node);
    return field && field->format.kind != Kind::check && !node.settings.caption.empty();
}

/// What all kinds of field share: the caption, above or beside the place of the value.
class FieldWidget : public NodeWidget {
public:
    FieldWidget(FieldNode& field, int captionColumn)
        : NodeWidget{field}, field_{field}, captionColumn_{captionColumn} {}

protected:
    // The size and the look of the value alone; the caption's room is added around it by
    // `measure`, and `paintValue` must keep to `valueRect`.
    virtual QSize measureValue() const = 0;
    virtual void paintValue(QPainter& painter) = 0;

    // Right of the caption column and below the caption. In a widget 300 wide with an indent of
    // 80, a value that measures 150 gets 150, or the whole 220 when the field stretches; it never
    // gets more than the room there is.
    QRect valueRect() const {
        const int room = width() - indent();
        return {indent(), top(), settings().stretches ? room : std::min(room, measureValue().width()),
                height() - top()};
    }

    QSize measure() const override {
        const auto value = measureValue();
        // A caption above may be wider than its value and then sets the width; one beside is
        // already counted in the indent.
        const int caption = top() > 0 ? theme::captionWidth(settings().caption, captionFont()) + 2 : 0;
        return {indent() + std::max(value.width(), caption), top() + value.height()};
    }

    QSize minimumSizeHint() const override {
        const int squeezed = indent() + theme::textWidth(settings().size, narrowestSqueezedBox) + 2 * buttonWidth;
        // Only plain text may shrink, as its line follows the caret when it does not fit. The
        // other kinds ask for their full width. The smaller of the two widths is taken, so a short
        // field never asks for more than its usual size.
        const bool maySqueeze = field_.format.kind == Kind::text;
        return {maySqueeze ? std::min(sizeHint().width(), squeezed) : sizeHint().width(), sizeHint().height()};
    }

    void paint(QPainter& painter) override {
        const auto usual = isOnDark() ? theme::mutedOnDark : theme::muted;
        const auto color = isFocused() ? theme::colorOf(Tone::accent, isOnDark()) : isLive() ? usual : theme::faint;
        const auto caption = theme::withMnemonic(settings().caption);
        if (top() > 0) {
            // The caption over a right-aligned display on a banner is aligned right as well, and
            // its line ends where the value does, so the two stand over each other.
            const bool overAmount = isPlain() && settings().align == Align::right;
            const QRect line{1, 0, overAmount ? std::max(valueRect().width(), sizeHint().width()) - 1 : width() - 1,
                             top() - 2};
            theme::drawText(painter, line, caption, captionFont(), color,
                            Qt::TextShowMnemonic | (overAmount ? Qt::AlignRight : Qt::AlignLeft));
        } else if (hasOwnCaption(node_)) {
            theme::drawText(painter, QRect{0, 0, indent(), theme::boxHeight(settings().size)}, caption, theme::font(),
                            color, Qt::TextShowMnemonic);
        }
        paintValue(painter);
    }

    /// A display on a banner is bare text.
    bool isPlain() const { return isOnDark() && !field_.isWritable(); }

    void paintFrame(QPainter& painter) const {
        if (isPlain()) return;
        // The focus comes first: a focused field shows its mark even when it cannot be written to.
        if (isFocused()) return theme::drawBox(painter, valueRect(), theme::focusWash, theme::accent, 2);
        const bool open = field_.isWritable() && isLive();
        theme::drawBox(painter, valueRect(), open ? theme::paper : theme::ground, open ? theme::border : theme::rule);
    }

    QColor valueColor() const {
        if (isPlain()) return textColor();
        return isLive() ? theme::colorOf(settings().tone) : theme::muted;
    }

    FieldNode& field_;

private:
    QFont captionFont() const { return settings().size >= Size::large ? theme::font() : theme::captionFont(); }
    // Zero unless the caption stands above, which `paint` and `measure` use as their test for
    // where it goes. Large fields have a bigger caption font and get 3 pixels more.
    int top() const {
        return hasCaptionAbove(node_) ? theme::captionHeight + (settings().size >= Size::large ? 3 : 0) : 0;
    }
    // The column given by the maker lines up the values of several fields; a caption wider than it
    // pushes its own value further right, so that they do not overlap.
    int indent() const { return std::max(captionColumn_, captionWidthBeside(node_)); }

    int captionColumn_;
};

/// Text, numbers, dates, S/N letters and drop-downs.
class LineWidget : public FieldWidget {
public:
    using FieldWidget::FieldWidget;

protected:
    QSize measureValue() const override {
        // A width in the settings is taken as it is, even above the limit; otherwise a format 200
        // characters wide gets a box for 80.
        const int characters = settings().width > 0 ? settings().width : std::min(field_.format.width(), widestBox);
        return {theme::textWidth(settings().size, characters) + 2 * padding + buttonRoom(),
                theme::boxHeight(settings().size)};
    }

    void paintValue(QPainter& painter) override {
        paintFrame(painter);
        const QPointF button{valueRect().right() - buttonWidth / 2.0 - 2, valueRect().center().y() + 1.0};
        const auto color = isLive() ? (isFocused() ? theme::accent : theme::muted) : theme::faint;
        if (field_.format.kind == Kind::dropDown) {
            theme::drawChevron(painter, button, color, true);
        } else if (buttonRoom() > 0) {
            theme::drawIcon(painter, {button - QPointF{8, 8}, QSizeF{16, 16}}, Icon::search, color);
        }
        // A field that was typed in and left still shows the editor's text until the change is
        // gone; otherwise the node's formatted text is drawn.
        if (isFocused() || field_.editor.changed()) return paintTyping(painter);
        theme::drawText(painter, textRect(), theme::qt(field_.shown), valueFont(), valueColor(),
                        theme::flagsOf(settings().align));
    }

    Click clickAt(const QPoint& point) const override {
        if (field_.hasLookup && point.x() > textRect().right() + 2 && point.x() <= valueRect().right()) {
            return {.part = Click::lookupButton};
        }
        const auto text = typedText();
        const QFontMetricsF metrics{valueFont()};
        // The caret goes before the first character whose middle is not left of the click. With
        // characters 8 wide from 10, the middles are at 14, 22 and 30, so a click at 25 gives
        // position 2. A click past the end gives the length of the text.
        int position = 0;
        while (position < text.size() && textStart() + metrics.horizontalAdvance(text.left(position + 1)) -
                                                 metrics.horizontalAdvance(text[position]) / 2 <
                                             point.x()) {
            ++position;
        }
        return {.part = position};
    }

private:
    int buttonRoom() const {
        // A drop-down keeps its arrow even when it cannot be written to; the lookup button goes
        // away then and leaves its room to the text.
        const bool has = field_.format.kind == Kind::dropDown || (field_.hasLookup && field_.isWritable());
        return has ? buttonWidth - 4 : 0;
    }
    QFont valueFont() const { return theme::font(settings().size); }
    QRect textRect() const {
        const int inset = isPlain() ? 0 : padding;
        return valueRect().adjusted(inset, 0, -inset - buttonRoom(), 0);
    }
    // Kinds that are not typed have no caret to show, so they count as selected as a whole.
    bool isSelected() const { return field_.editor.selected() || !field_.format.isTyped(); }

    // The text as it stands in the box. An untouched selected value appears as formatted for
    // display; once typing begins, or the caret is placed, the editor's raw text takes over. An
    // empty field with a mask shows the editor's text from the start, so that its mask is seen.
    QString typedText() const {
        const bool asStored =
            isSelected() && !field_.editor.changed() && !(field_.format.hasMask() && field_.shown.empty());
        if (asStored || !field_.format.isTyped()) return theme::qt(field_.shown);
        auto text = QString::fromStdU32String(field_.editor.text());
        // Any character of the picture other than these is a literal, such as the slashes in
        // "99/99/99".
        const bool hasLiterals = field_.format.picture.find_first_not_of("9#XAN!") != std::string::npos;
        // With literals the blanks still to fill show as underscores: "12/  " becomes "12/__".
        // Otherwise trailing blanks are cut back, but not past the caret, which must stand on
        // something: "AB" with three blanks and the caret at 3 keeps one.
        if (field_.format.hasMask() && hasLiterals) return text.replace(' ', '_');
        while (text.size() > static_cast<int>(field_.editor.caret()) && text.endsWith(' ')) text.chop(1);
        return text;
    }

    qreal caretOffset() const {
        return QFontMetricsF{valueFont()}.horizontalAdvance(typedText().left(static_cast<int>(field_.editor.caret())));
    }

    /// Where the text begins: moved to the left as far as keeps the caret in sight.
    qreal textStart() const {
        const QRectF box = textRect();
        const qreal spare = box.width() - QFontMetricsF{valueFont()}.horizontalAdvance(typedText());
        // Text too long for its box moves left just enough to bring the caret to the right edge:
        // in a box of 100 a caret at 130 shifts it by 30, and one at 60 not at all. Selected text
        // shows its beginning.
        if (spare < 0) return box.left() + (isSelected() ? 0 : std::min(0.0, box.width() - caretOffset()));
        if (settings().align == Align::left) return box.left();
        // The spare room goes wholly to the left of right-aligned text, and half of it for centred
        // text.
        return box.left() + (settings().align == Align::right ? spare : spare / 2);
    }

    void paintTyping(QPainter& painter) const {
        const auto text = typedText();
        const QFontMetricsF metrics{valueFont()};
        const QRectF line{textStart(), valueRect().center().y() + 1 - metrics.height() / 2 - 1,
                          metrics.horizontalAdvance(text), metrics.height() + 2};
        // An empty value has nothing to highlight, so it gets a caret instead of the mark.
        const bool marked = isFocused() && isSelected() && !field_.shown.empty();
        // Long text must not run over the frame or the button; the 3 pixels more at each side
        // leave room for the mark's overhang and for a caret at the edge.
        painter.setClipRect(textRect().adjusted(-3, 0, 3, 0));
        if (marked) theme::drawBox(painter, line.adjusted(-2, 0, 2, 0), theme::navyLight, Qt::transparent, 0, 3);
        theme::drawText(painter, line, text, valueFont(), marked ? theme::paper : valueColor());
        if (marked || !isFocused()) return;
        const qreal caret = line.left() + (isSelected() ? 0 : caretOffset());
        painter.fillRect(QRect{qRound(caret), qRound(line.top()), 2, qRound(line.height())}, theme::accent);
    }
};

class MemoWidget : public FieldWidget {
public:
    using FieldWidget::FieldWidget;

protected:
    QSize measureValue() const override {
        // The format's length is the number of columns; the 2 pixels more hold the caret after the
        // last one.
        return {qCeil(columnWidth() * field_.format.length) + 2 * padding + 2,
                shownLines() * memoLineHeight + 2 * padding};
    }

    void paintValue(QPainter& painter) override {
        paintFrame(painter);
        const auto& editor = field_.editor;
        const auto text = editor.text();
        const auto lines = editor.lines();
        const bool marked = isFocused() && editor.selected();
        for (int row = 0; row < shownLines() && firstLine() + row < std::ssize(lines); ++row) {
            // A line is a start and an end in the whole text, the end not included; the loop stops
            // at the last line or at the last that fits.
            const auto index = static_cast<std::size_t>(firstLine()) + static_cast<std::size_t>(row);
            const auto [start, end] = lines[index];
            // The 2 pixels more let an empty line show a sliver of the mark when everything is
            // selected.
            const QRectF place{origin() + QPointF(0, row * memoLineHeight),
                               QSizeF(columnWidth() * static_cast<qreal>(end - start) + 2, memoLineHeight)};
            if (marked) painter.fillRect(place, theme::navyLight);
            theme::drawText(painter, place, QString::fromStdU32String(text.substr(start, end - start)),
                            theme::fixedFont(), marked ? theme::paper : valueColor());
            if (!isFocused() || index != editor.caretLine()) continue;
            const qreal caret = place.left() + columnWidth() * static_cast<qreal>(editor.caret() - start);
            painter.fillRect(QRect{qRound(caret), qRound(place.top()), 2, memoLineHeight}, theme::accent);
        }
    }

    Click clickAt(const QPoint& point) const override {
        const auto lines = field_.editor.lines();
        const auto offset = point - origin();
        const int row =
            std::clamp(firstLine() + qFloor(offset.y() / memoLineHeight), 0, static_cast<int>(lines.size()) - 1);
        const auto [start, end] = lines[static_cast<std::size_t>(row)];
        const auto column = static_cast<std::size_t>(std::max(0, qRound(offset.x() / columnWidth())));
        return {.part = static_cast<int>(std::min(start + column, end))};
    }

private:
    // The font is fixed, so the width of one digit serves for each column, in painting and in
    // clicks alike.
    static qreal columnWidth() { return QFontMetricsF{theme::fixedFont()}.horizontalAdvance('0'); }
    int shownLines() const { return std::max(settings().lines, 1); }
    QPointF origin() const { return valueRect().topLeft() + QPoint{padding, padding}; }
    int firstLine() const {
        return isFocused() ? std::max(0, static_cast<int>(field_.editor.caretLine()) + 1 - shownLines()) : 0;
    }
};

/// A check box, or a group of options.
class MarkWidget : public FieldWidget {
public:
    using FieldWidget::FieldWidget;

protected:
    QSize measureValue() const override {
        QRect all;
        // The union of the places, which start at the corner 0, 0; without choices it is empty.
        for (const auto& place : places()) all |= place;
        return all.size();
    }

    void paintValue(QPainter& painter) override {
        const auto color = isLive() && field_.isWritable() ? theme::accent : theme::faint;
        const auto all = places();
        for (int index = 0; index < std::ssize(all); ++index) {
            const auto place = all[static_cast<std::size_t>(index)].translated(valueRect().topLeft());
            const bool chosen = isCheckBox() ? field_.choice == 1 : field_.choice == index;
            // The focus mark needs a place even when nothing is chosen: a negative choice puts it
            // on the first option.
            const bool current = isFocused() && (isCheckBox() || index == std::max(field_.choice, 0));
            if (current) theme::drawBox(painter, place, theme::focusWash, theme::accent, 2);

            const QPointF centre{place.left() + 15.0, place.top() + place.height() / 2.0};
            if (isCheckBox()) {
                theme::drawTickBox(painter, centre, chosen, color);
            } else {
                // A box of 18 pixels with a radius of 9 is a circle; the thick border marks the
                // chosen option.
                theme::drawBox(painter, {centre - QPointF{9, 9}, QSizeF{18, 18}}, theme::paper,
                               chosen ? color : theme::faint, chosen ? 5 : 1.4, 9);
            }
            theme::drawText(painter, place.adjusted(markWidth + 5, 0, 0, 0),
                            theme::withMnemonic(captions()[static_cast<std::size_t>(index)]), theme::font(),
                            current ? theme::ink : textColor(), Qt::TextShowMnemonic);
        }
    }

    Click clickAt(const QPoint& point) const override {
        const auto all = places();
        // The places count from the value's corner, so the point is moved there first. The answer
        // is the option's index, or the field as a whole where the click fell beside them.
        const auto hit =
            std::ranges::find_if(all, [&](QRect place) { return place.contains(point - valueRect().topLeft()); });
        return {.part = hit == all.end() ? Click::whole : static_cast<int>(hit - all.begin())};
    }

private:
    bool isCheckBox() const { return field_.format.kind == Kind::check; }
    // A check box is treated as a group of one, so that measuring, painting and clicks need no
    // second path.
    std::vector<std::string> captions() const {
        return isCheckBox() ? std::vector{settings().caption} : field_.format.choices;
    }

    std::vector<QRect> places() const {
        // Needs a parent. In a row the options run from left to right, each as wide as its
        // caption; elsewhere they are stacked, at 0, 28, 56 and so on.
        const bool across = node_.parent->kind == Node::Kind::row;
        std::vector<QRect> all;
        QPoint corner;
        for (const auto& caption : captions()) {
            const QSize size{markWidth + theme::captionWidth(caption, theme::font()) + 2 * padding,
                             across ? theme::boxHeight() : optionHeight};
            all.emplace_back(corner, size);
            corner += across ? QPoint{size.width(), 0} : QPoint{0, size.height()};
        }
        return all;
    }
};

}  // namespace

// For a field with a caption of its own, this and `captionWidthBeside` exclude each other, so the
// caption is given room once.
bool hasCaptionAbove(const Node& node) {
    return hasOwnCaption(node) && !captionsAreBeside(node);
}

// Zero where there is no caption beside; otherwise its width in the normal font, in which `paint`
// draws it, and a gap before the value.
int captionWidthBeside(const Node& node) {
    if (!hasOwnCaption(node) || !captionsAreBeside(node)) return 0;
    return theme::captionWidth(node.settings.caption, theme::font()) + theme::gap;
}

NodeWidget* makeFieldWidget(FieldNode& field, int captionColumn) {
    switch (field.format.kind) {
        case Kind::memo:
            return new MemoWidget{field, captionColumn};
        case Kind::check:
        case Kind::options:
            return new MarkWidget{field, captionColumn};
        // Kinds without a widget of their own, drop-downs among them, are shown on one line.
        default:
            return new LineWidget{field, captionColumn};
    }
}

}  // namespace orvak::forms::detail
