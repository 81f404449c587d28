/*
 * Draws the nodes that can be pressed, as a button or as a tile with an emblem, chosen by the
 * node's kind. Caption, tone, size and icon are read from the node's settings at each measure and
 * paint, so no copy of them can go stale; a tile's picture is the exception, decoded once.
 * Measuring and painting share the same widths and insets, so a change to one needs the same
 * change in the other.
 */
#include <algorithm>

#include "platform/forms/view/node_widget.h"

namespace orvak::forms::detail {
namespace {

class PressableWidget : public NodeWidget {
public:
    explicit PressableWidget(ButtonNode& button) : NodeWidget{button} {
        // With this attribute Qt repaints the widget when the mouse enters or leaves, without
        // which the look chosen by `isHovered` would lag behind the pointer.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A button that is not live never counts as hovered, so it does not light up under the mouse.
    bool isHovered() const { return isLive() && underMouse(); }
    QString caption() const { return theme::withMnemonic(settings().caption); }
};

class ButtonWidget : public PressableWidget {
public:
    using PressableWidget::PressableWidget;

protected:
    QSize measure() const override {
        constexpr int narrowest = 92;
        // A width in the settings counts characters and replaces the floor of 92 pixels; either is
        // just a floor, and a longer caption still widens the button.
        const int least = settings().width > 0 ? theme::textWidth(settings().size, settings().width) : narrowest;
        const int wanted = contentWidth() + 2 * (theme::gap + ring);
        // Without a caption the floor is skipped, so a button with just an icon stays as narrow as
        // its icon.
        return {settings().caption.empty() ? wanted : std::max(least, wanted),
                theme::boxHeight(settings().size) + 2 * ring};
    }

    // Squeezed, the button gives up its floor and keeps the content with padding at both sides.
    QSize minimumSizeHint() const override { return {contentWidth() + 2 * theme::padding, sizeHint().height()}; }

    void paint(QPainter& painter) override {
        // The normal and muted tones never fill the face, nor does a button that is not live.
        const bool filled = isLive() && settings().tone != Tone::normal && settings().tone != Tone::muted;
        const auto tone = theme::colorOf(settings().tone);
        // The face is inset by the ring at each side, so the mark of the focus fits inside the
        // widget and taking the focus moves nothing.
        const auto face = rect().adjusted(ring, ring, -ring, -ring);
        if (isFocused())
            theme::drawBox(painter, rect(), theme::tint(theme::accent, 110), Qt::transparent, 0, theme::radius + ring);
        if (filled) {
            theme::drawBox(painter, face, isHovered() || isFocused() ? tone.darker(118) : tone);
        } else if (isFocused() || isHovered()) {
            theme::drawBox(painter, face, theme::accentWash, theme::accent);
        } else {
            theme::drawBox(painter, face, isLive() ? theme::paper : theme::wash,
                           isLive() ? theme::border : theme::rule);
        }

        const auto color = filled ? theme::paper : isLive() ? theme::ink : theme::faint;
        // Icon and caption are centred as one block: with 60 pixels of content in 100 the block
        // starts at 20. Where the content is too wide the padding wins, so the start of the
        // caption stays in sight.
        const int left = std::max(theme::padding, (width() - contentWidth()) / 2);
        theme::drawIcon(painter, QRect{left, 0, theme::iconSize, height()}, settings().icon,
                        filled || !isLive() ? color : theme::navyLight);
        theme::drawText(painter, rect().adjusted(left + iconRoom(), 0, 0, 0), caption(), captionFont(), color,
                        Qt::TextShowMnemonic);
    }

private:
    /// Room around the face for the mark of the focus.
    static constexpr int ring = 2;

    QFont captionFont() const {
        auto font = theme::font(settings().size);
        font.setWeight(QFont::Medium);
        return font;
    }
    // The padding after the icon is there just to part it from a caption, so without one it is
    // left out and the icon is centred exactly.
    int iconRoom() const {
        if (settings().icon == Icon::none) return 0;
        return theme::iconSize + (settings().caption.empty() ? 0 : theme::padding);
    }
    int contentWidth() const { return iconRoom() + theme::captionWidth(settings().caption, captionFont()); }
};

/// A large one is taller, and shows its hint under the caption.
class TileWidget : public PressableWidget {
public:
    // The bytes are decoded once, here; bytes that hold no readable picture leave a null image,
    // and `paintEmblem` then draws the icon.
    explicit TileWidget(ButtonNode& tile)
        : PressableWidget{tile}, picture_{QImage::fromData(QByteArray::fromStdString(tile.picture))} {}

protected:
    QSize measure() const override { return {168, isLarge() ? 160 : 136}; }
    QSize minimumSizeHint() const override { return {112, measure().height()}; }

    void paint(QPainter& painter) override {
        const bool lit = isFocused() || isHovered();
        const auto tone = settings().tone == Tone::normal ? theme::accent : theme::colorOf(settings().tone);
        const auto color = isLive() ? tone : theme::faint;
        theme::drawBox(painter, rect(), isLive() ? theme::paper : theme::wash, lit ? color : theme::rule,
                       isFocused() ? 2 : 1, theme::cardRadius);
        const int side = isLarge() ? 68 : 60;
        const QRect plate{(width() - side) / 2, 20, side, side};
        paintEmblem(painter, plate, color);

        // The caption gets what the emblem leaves. A plate of 60 pixels from 20 has its bottom at
        // 79, so the words begin at 83.
        auto words = rect().adjusted(theme::padding, plate.bottom() + 4, -theme::padding, -theme::padding);
        if (isLarge()) {
            constexpr int hintHeight = 26;
            // A large tile takes the hint's height off the bottom of the caption's place first;
            // the hint is then placed from that new bottom.
            words.adjust(0, theme::padding, 0, -hintHeight);
            theme::drawText(painter, QRect{words.left(), words.bottom() - 4, words.width(), hintHeight},
                            theme::qt(settings().hint), theme::font(Size::small),
                            isLive() ? theme::muted : theme::faint, Qt::AlignHCenter);
        }
        painter.setFont(theme::font(Size::normal, true));
        painter.setPen(isLive() ? theme::ink : theme::faint);
        painter.drawText(words, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption());
    }

private:
    bool isLarge() const { return settings().size >= Size::large; }

    // The picture is drawn just on a live tile; otherwise the icon on a tinted plate stands in, as
    // it can be drawn faint.
    void paintEmblem(QPainter& painter, const QRect& plate, const QColor& color) const {
        if (picture_.isNull() || !isLive()) {
            // The inset grows with the plate: 13 pixels on one of 60, 14 on one of 68, which
            // leaves the icon 34 or 40.
            const int inset = plate.width() * 13 / 60;
            theme::drawBox(painter, plate, isFocused() ? color : theme::tint(color), Qt::transparent, 0, 16);
            return theme::drawIcon(painter, plate.adjusted(inset, inset, -inset, -inset), settings().icon,
                                   isFocused() ? theme::paper : color);
        }
        // The picture keeps its proportions: one of 120 by 60 becomes 60 by 30 on a plate of 60,
        // centred on it.
        QRect place{{}, picture_.size().scaled(plate.size(), Qt::KeepAspectRatio)};
        place.moveCenter(plate.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, picture_);
    }

    QImage picture_;
};

}  // namespace

NodeWidget* makeButtonWidget(ButtonNode& button) {
    if (button.kind == Node::Kind::tile) return new TileWidget{button};
    return new ButtonWidget{button};
}

}  // namespace orvak::forms::detail
