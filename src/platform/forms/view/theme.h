#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <string>

#include "platform/forms/look.h"

/// Every colour, font and measure of the program's look.
namespace orvak::forms::theme {

inline constexpr QColor ink{0x1A, 0x23, 0x32};
inline constexpr QColor muted{0x58, 0x66, 0x7B};
inline constexpr QColor faint{0x9C, 0xA7, 0xB7};
inline constexpr QColor border{0xC3, 0xCC, 0xD9};
inline constexpr QColor rule{0xE0, 0xE5, 0xED};
inline constexpr QColor ground{0xEE, 0xF2, 0xF7};
inline constexpr QColor wash{0xF6, 0xF8, 0xFB};
inline constexpr QColor paper{0xFF, 0xFF, 0xFF};
inline constexpr QColor navy{0x10, 0x26, 0x4B};
inline constexpr QColor navyLight{0x1B, 0x3F, 0x7A};
inline constexpr QColor accent{0x1B, 0x5F, 0xD1};
inline constexpr QColor accentWash{0xE5, 0xEE, 0xFD};
inline constexpr QColor focusWash{0xFF, 0xFC, 0xE8};
inline constexpr QColor mutedOnDark{0xA9, 0xBD, 0xDF};

inline constexpr int radius = 6;
inline constexpr int cardRadius = 10;
inline constexpr int margin = 16;
/// Between controls side by side, and one under the other.
inline constexpr int gap = 12;
inline constexpr int lineGap = 6;
inline constexpr int captionHeight = 18;
inline constexpr int padding = 8;
inline constexpr int iconSize = 18;

QColor colorOf(Tone tone, bool onDark = false);
/// `color` as a thin tint, for grounds.
QColor tint(QColor color, int alpha = 28);

QFont font(Size size = Size::normal, bool strong = false);
QFont captionFont();
QFont fixedFont();
/// The room for so many characters of mixed capitals and digits.
int textWidth(Size size, int characters);
/// The height of a field's box or of a button.
int boxHeight(Size size = Size::normal);
QPalette palette();

void drawBox(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& line = Qt::transparent,
             qreal lineWidth = 1, qreal corner = radius);
void drawShadow(QPainter& painter, const QRectF& box, qreal corner);
/// One line, centred in height and cut with an ellipsis. `flags` may add `Qt::TextShowMnemonic`.
void drawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
              int flags = Qt::AlignLeft);
void drawIcon(QPainter& painter, const QRectF& box, Icon icon, const QColor& color);
/// A small arrow head that points down, or else right.
void drawChevron(QPainter& painter, const QPointF& centre, const QColor& color, bool down);
void drawTickBox(QPainter& painter, const QPointF& centre, bool ticked, const QColor& color);
/// The program's emblem.
void drawLogo(QPainter& painter, const QRectF& box);

inline QString qt(const std::string& text) {
    return QString::fromStdString(text);
}
/// A caption in Qt's notation for access letters, and its width.
QString withMnemonic(const std::string& caption);
int captionWidth(const std::string& caption, const QFont& font);
int flagsOf(Align align);

}  // namespace orvak::forms::theme
