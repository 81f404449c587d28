/*
 * Turns sizes, tones, alignments and captions into Qt fonts, colours, flags and strings, and
 * paints the basic shapes of the views. Shadows, tick boxes and the logo are all built on drawBox.
 * The drawing functions set the pen, brush, font or render hint they need and do not restore them,
 * so a caller must not count on the painter's state afterwards. Only captionWidth keeps anything
 * between calls.
 */
#include "platform/forms/view/theme.h"

#include <QFontMetrics>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/base/text.h"
#include "platform/forms/model/caption.h"

namespace orvak::forms::theme {
namespace {

// The table is indexed by the enumerator's value, so its order must follow Size. A value beyond
// the table makes at() throw.
int pixelsOf(Size size) {
    constexpr std::array pixels{12, 14, 18, 26, 44};
    return pixels.at(static_cast<std::size_t>(size));
}

}  // namespace

// Both tables follow the order of Tone and must grow together with it; at() throws for a tone they
// lack.
QColor colorOf(Tone tone, bool onDark) {
    constexpr std::array onLightGround{
        ink, muted, accent, QColor{0x13, 0x7D, 0x46}, QColor{0xB8, 0x62, 0x00}, QColor{0xC6, 0x28, 0x32}};
    constexpr std::array onDarkGround{paper,
                                      mutedOnDark,
                                      QColor{0x8C, 0xC2, 0xFF},
                                      QColor{0x6E, 0xE7, 0xA8},
                                      QColor{0xFF, 0xD2, 0x5E},
                                      QColor{0xFF, 0x8F, 0x8F}};
    return (onDark ? onDarkGround : onLightGround).at(static_cast<std::size_t>(tone));
}

QColor tint(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

QFont font(Size size, bool strong) {
    QFont font{QStringList{"Inter", "Segoe UI", "DejaVu Sans"}};
    font.setPixelSize(pixelsOf(size));
    // Sizes above normal are semi-bold even without `strong`.
    font.setWeight(strong || size > Size::normal ? QFont::DemiBold : QFont::Normal);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont captionFont() {
    auto caption = font(Size::small);
    caption.setWeight(QFont::Medium);
    return caption;
}

QFont fixedFont() {
    QFont font{QStringList{"DejaVu Sans Mono", "Consolas", "Liberation Mono"}};
    // The hint steers Qt to another fixed-width font when none of the named families is installed.
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    return font;
}

// The extra room stops growing at four characters. At 14 pixels, 4 characters give 3.12 ems, or 44
// pixels rounded up, and 20 give 13.04 ems, or 183.
int textWidth(Size size, int characters) {
    // A short text may be all wide letters; in a long one they even out.
    const double ems = 0.62 * characters + 0.16 * std::min(characters, 4);
    return static_cast<int>(std::ceil(ems * pixelsOf(size)));
}

int boxHeight(Size size) {
    // Multiplying first matters in whole numbers, as 5 / 4 alone would be 1. A 14-pixel font gives
    // 70 / 4 = 17, plus 15 makes 32.
    return pixelsOf(size) * 5 / 4 + 15;
}

QPalette palette() {
    QPalette palette{wash, wash};
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, ink);
        // Must come after the line above, which sets the colour for all groups, the disabled one
        // included.
        palette.setColor(QPalette::Disabled, role, faint);
    }
    palette.setColor(QPalette::Base, paper);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, paper);
    return palette;
}

void drawBox(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& line, qreal lineWidth,
             qreal corner) {
    const qreal inset = line.alpha() > 0 ? lineWidth / 2 : 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(line.alpha() > 0 ? QPen{line, lineWidth} : QPen{Qt::NoPen});
    painter.setBrush(fill);
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), corner, corner);
}

// Six outlines reach 2 to 12 pixels out, shifted down by 3, with alpha falling from 24 to 4. Each
// later ring is 2 wide and joins the one before. The first is 6 wide so that it runs in under the
// box; at 2 wide, the shift would leave a 3-pixel gap below the bottom edge.
void drawShadow(QPainter& painter, const QRectF& box, qreal corner) {
    constexpr int rings = 6;
    for (int ring = 0; ring < rings; ++ring) {
        const qreal reach = 2.0 * (ring + 1);
        drawBox(painter, box.adjusted(-reach, 3 - reach, reach, 3 + reach), Qt::transparent,
                tint(navy, 4 * (rings - ring)), ring == 0 ? 6 : 2, corner + reach);
    }
}

void drawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
              int flags) {
    const auto shown =
        QFontMetricsF{font}.elidedText(text, Qt::ElideRight, box.width() + 1, flags & Qt::TextShowMnemonic);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, flags | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, shown);
}

void drawChevron(QPainter& painter, const QPointF& centre, const QColor& color, bool down) {
    // Swapping the two axes turns the same three points: down, the tip is at (0, 2); right, it is
    // at (2, 0).
    const auto at = [&](qreal across, qreal along) {
        return centre + (down ? QPointF{across, along} : QPointF{along, across});
    };
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen{color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
    painter.drawPolyline(QPolygonF{{at(-4, -2), at(0, 2), at(4, -2)}});
}

void drawTickBox(QPainter& painter, const QPointF& centre, bool ticked, const QColor& color) {
    const QRectF box{centre - QPointF{9, 9}, QSizeF{18, 18}};
    drawBox(painter, box, ticked ? color : paper, ticked ? color : faint, 1.4, 4);
    if (ticked) drawIcon(painter, box.adjusted(1, 1, -1, -1), Icon::check, paper);
}

void drawLogo(QPainter& painter, const QRectF& box) {
    const qreal inset = box.width() / 6;
    drawBox(painter, box, accent, Qt::transparent, 0, box.width() / 4);
    drawIcon(painter, box.adjusted(inset, inset, -inset, -inset), Icon::receipt, paper);
}

// Literal ampersands are doubled so that Qt does not take them for the marker. The parts are
// escaped before the marker goes in between, or it would be doubled too: the text "R&D list" with
// letter 4 becomes "R&&D &list".
QString withMnemonic(const std::string& caption) {
    const detail::Caption parsed{trim(caption)};
    const auto escaped = [](const std::string& text) { return qt(text).replace("&", "&&"); };
    if (!parsed.letter) return escaped(parsed.text);
    return escaped(left(parsed.text, *parsed.letter)) + "&" + escaped(mid(parsed.text, *parsed.letter));
}

int captionWidth(const std::string& caption, const QFont& font) {
    // A screen is laid out again after every key, and shaping its captions was most of that. A program shows a few
    // hundred captions in a handful of fonts, so what was measured is kept.
    thread_local std::unordered_map<std::string, int> measured;
    // The width depends on the font as well as the caption, so both are in the key, with a line
    // break between them.
    const std::string key = font.key().toStdString() + '\n' + caption;
    if (const auto found = measured.find(key); found != measured.end()) return found->second;
    // Measures the parsed text, without the access marker, and adds a pixel to spare.
    const int width = QFontMetrics{font}.horizontalAdvance(qt(detail::Caption{trim(caption)}.text)) + 1;
    return measured.emplace(key, width).first->second;
}

// Gives the horizontal part only, as drawText adds the vertical centring itself.
int flagsOf(Align align) {
    if (align == Align::center) return Qt::AlignHCenter;
    return align == Align::right ? Qt::AlignRight : Qt::AlignLeft;
}

}  // namespace orvak::forms::theme
