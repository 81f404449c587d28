#include <algorithm>

#include "platform/base/text.h"
#include "platform/forms/model/caption.h"
#include "platform/forms/view/node_widget.h"

namespace orvak::forms::detail {
namespace {

/// Where a label without a width of its own wraps, in pixels.
constexpr int longestLine = 900;

class LabelWidget : public NodeWidget {
public:
    explicit LabelWidget(LabelNode& label) : NodeWidget{label}, label_{label} {}

protected:
    QSize measure() const override {
        const QFontMetrics metrics{labelFont()};
        const int limit =
            settings().width > 0 ? theme::textWidth(settings().size, settings().width) * 9 / 10 : longestLine;
        const auto needed = metrics.boundingRect(QRect{0, 0, limit, 0}, wraps() ? Qt::TextWordWrap : 0, text()).size();
        const bool inRow = node_.parent->kind == Node::Kind::row && settings().size < Size::large;
        const int least = std::max(inRow ? theme::boxHeight() : 0, metrics.height() * std::max(settings().lines, 1));
        // A word too long for the line, such as a path, widens the label.
        const int wide = settings().width > 0 ? std::max(limit, wraps() ? needed.width() : 0) : needed.width() + 2;
        return {iconRoom() + wide, std::max(least, needed.height())};
    }

    QSize minimumSizeHint() const override {
        const bool yields = settings().stretches || settings().size >= Size::large;
        return {yields ? 0 : std::min(sizeHint().width(), longestLine / 3), sizeHint().height()};
    }

    void paint(QPainter& painter) override {
        const auto box = rect().adjusted(iconRoom(), 0, 0, 0);
        const int flags = theme::flagsOf(settings().align);
        theme::drawIcon(painter, QRect{0, 0, iconRoom() - theme::padding, height()}, settings().icon, textColor());
        if (!wraps() && !text().contains('\n')) {
            return theme::drawText(painter, box, text(), fitted(box.width()), textColor(), flags);
        }
        painter.setFont(labelFont());
        painter.setPen(textColor());
        const bool oneLine = height() < 2 * painter.fontMetrics().height() && !text().contains('\n');
        if (oneLine) return theme::drawText(painter, box, text(), labelFont(), textColor(), flags);
        painter.drawText(box, flags | Qt::AlignVCenter | Qt::TextWordWrap, text());
    }

private:
    QString text() const { return theme::qt(trim(label_.text)).remove('\r'); }
    QFont labelFont() const { return theme::font(settings().size); }
    /// Large text keeps to its line, so that a counter does not jump with each product.
    bool wraps() const { return settings().size < Size::large; }
    int iconRoom() const {
        return settings().icon == Icon::none ? 0 : labelFont().pixelSize() * 5 / 4 + theme::padding;
    }

    /// The font, made smaller for a text that would not fit.
    QFont fitted(int room) const {
        auto font = labelFont();
        const int needed = QFontMetrics{font}.horizontalAdvance(text());
        if (needed > room) font.setPixelSize(std::max(font.pixelSize() / 2, font.pixelSize() * room / needed - 1));
        return font;
    }

    LabelNode& label_;
};

class KeyHintWidget : public NodeWidget {
public:
    explicit KeyHintWidget(LabelNode& label) : NodeWidget{label}, label_{label} { setCursor(Qt::PointingHandCursor); }

protected:
    QSize measure() const override {
        const KeyHint hint{label_.key, label_.text};
        const int text = QFontMetrics{textFont()}.horizontalAdvance(theme::qt(hint.text));
        return {capWidth(hint) + theme::lineGap + text + theme::lineGap, capHeight + 4};
    }

    QSize minimumSizeHint() const override { return {sizeHint().width() / 2, sizeHint().height()}; }

    void paint(QPainter& painter) override {
        const KeyHint hint{label_.key, label_.text};
        const QRect cap{0, (height() - capHeight) / 2, capWidth(hint), capHeight};
        theme::drawBox(painter, cap.translated(0, 1), theme::border, Qt::transparent, 0, 5);
        theme::drawBox(painter, cap, theme::paper, theme::border, 1, 5);
        theme::drawText(painter, cap, theme::qt(hint.cap), capFont(), isLive() ? theme::navyLight : theme::faint,
                        Qt::AlignHCenter);
        theme::drawText(painter, rect().adjusted(cap.width() + theme::lineGap, 0, 0, 0), theme::qt(hint.text),
                        textFont(), textColor());
    }

private:
    static constexpr int capHeight = 22;

    static QFont capFont() { return theme::font(Size::small, true); }
    static QFont textFont() {
        auto font = theme::font();
        font.setPixelSize(13);
        return font;
    }
    static int capWidth(const KeyHint& hint) {
        return QFontMetrics{capFont()}.horizontalAdvance(theme::qt(hint.cap)) + 14;
    }

    LabelNode& label_;
};

}  // namespace

NodeWidget* makeLabelWidget(LabelNode& label) {
    if (label.kind == Node::Kind::keyHint) return new KeyHintWidget{label};
    return new LabelWidget{label};
}

}  // namespace orvak::forms::detail
