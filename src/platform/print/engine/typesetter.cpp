/*
 * Measures and paints the lines of a report in layout units, with fonts sized in those units too.
 * heightOf and paint both split a line with cellBoxes and prepare each cell with set, so that a
 * line fills just the height that was measured for it. A change to spacing, fonts or wrapping
 * therefore belongs in these shared steps. Paper without a height is a roll, and then everything
 * but pictures comes out in black, with tighter padding.
 */
#include "platform/print/engine/typesetter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>

#include "platform/print/engine/bar_code.h"
#include "platform/print/engine/theme.h"

namespace orvak::print {
namespace {

// About 7.06 units, so a font of 10 points is 71 units high after rounding.
constexpr double unitsPerPoint = unitsPerMillimetre * 25.4 / 72;
constexpr double thinRule = 0.15 * unitsPerMillimetre;
constexpr double thickRule = 0.3 * unitsPerMillimetre;
constexpr double widestModule = 0.4 * unitsPerMillimetre;
constexpr double gapBelowImage = 0.6 * unitsPerMillimetre;
constexpr int quietModules = 20;  // both sides of a bar code together
// A height that no text reaches, so that only the width limits the wrapping.
constexpr double unbounded = 1e6;

Qt::Alignment alignmentOf(Align align) {
    if (align == Align::right) return Qt::AlignRight;
    return align == Align::center ? Qt::AlignHCenter : Qt::AlignLeft;
}

double leftEdge(Align align, const QRectF& box, double width) {
    if (align == Align::right) return box.right() - width;
    return align == Align::center ? box.center().x() - width / 2 : box.left();
}

/// Rectangles, not a scaled image, which readers and printers would blur.
void paintModules(QPainter& painter, const QImage& modules, const QRectF& box) {
    // Joins neighbouring black modules of a row into one rectangle: black, black, white, black
    // gives one of width 2 and one of width 1. Only pure black counts. The inner loop stops on a
    // module that is not black or at the row's end, so the outer step skips nothing that needs
    // painting.
    const QSizeF module{box.width() / modules.width(), box.height() / modules.height()};
    QPainterPath bars;
    for (int y = 0; y < modules.height(); ++y) {
        for (int x = 0; x < modules.width(); ++x) {
            const int start = x;
            while (x < modules.width() && qGray(modules.pixel(x, y)) == 0) ++x;
            if (x == start) continue;
            bars.addRect(box.left() + start * module.width(), box.top() + y * module.height(),
                         (x - start) * module.width(), module.height());
        }
    }
    painter.fillPath(bars, Qt::black);
}

}  // namespace

Typesetter::Typesetter(const Report& report) : blackOnly_{report.layout.paper.height == 0} {
    bodyFont_.setFamilies(QStringList(std::begin(theme::fontFamilies), std::end(theme::fontFamilies)));
    bodyFont_.setHintingPreference(QFont::PreferNoHinting);
    bodyFont_.setStyleStrategy(QFont::PreferNoShaping);  // no ligatures, so that the PDF can be searched
    bodyFont_.setPixelSize(qRound(report.layout.fontSize * unitsPerPoint));
    // Bytes that cannot be read as a picture give a null image, which is later treated like a
    // missing one.
    for (const auto& [name, bytes] : report.pictures) pictures_[name] = QImage::fromData(QByteArrayView{bytes});
}

// The tallest cell decides. The box has no height yet, as only the widths of the cells matter
// here.
double Typesetter::heightOf(const Line& line, double width) const {
    const std::vector<QRectF> boxes = cellBoxes(line, {0, 0, width, 0});
    double tallest = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        tallest = std::max(tallest, set(line.cells[i], boxes[i].width()).height());
    }
    return line.spaceAbove * unitsPerMillimetre + tallest + 2 * verticalPadding(line.look);
}

void Typesetter::paint(QPainter& painter, const Line& line, QRectF box) const {
    // The box includes the space above the line, which stays free of background and rules.
    box.setTop(box.top() + line.spaceAbove * unitsPerMillimetre);
    paintBackground(painter, line.look, box);
    const double padding = verticalPadding(line.look);
    const std::vector<QRectF> boxes = cellBoxes(line, box.adjusted(0, padding, 0, -padding));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        paintCell(painter, line.cells[i], boxes[i], line.look == Look::columnTitles);
    }
}

// Settles text, font, flags and heights of a cell, and paintCell later paints from the same
// result. Single words shrink if that is enough; other text that is too wide, or has line breaks,
// wraps.
Typesetter::SetCell Typesetter::set(const Cell& cell, double width) const {
    const theme::Type type = theme::typeOf(cell.style);
    SetCell set{QString::fromStdString(cell.text).remove('\r'), font(type.scale, type.bold),
                static_cast<int>(alignmentOf(cell.align))};
    if (!cell.caption.empty()) set.captionHeight = QFontMetricsF{font(theme::caption.scale, false)}.height();
    if (cell.content != Content::text) setImage(set, cell, width);
    // A picture's text is only its name and is never shown, even when the picture is missing. A QR
    // code hides its text once it has an image; the other bar codes keep theirs underneath.
    if (cell.content == Content::picture || (cell.content == Content::qrCode && !set.image.isNull())) {
        set.text.clear();
        return set;
    }

    const QFontMetricsF metrics{set.font};
    const double naturalWidth = metrics.horizontalAdvance(set.text);
    // Taken before any shrinking, so a shrunken word keeps the height of a full-sized line.
    set.textHeight = metrics.height();
    if (naturalWidth <= width && !set.text.contains('\n')) return set;

    constexpr double mostShrinking = 2;
    const bool isOneWord = !set.text.contains(' ') && !set.text.contains('\n');
    // A word 300 units wide in a box of 200 goes from 64 to 42 pixels, cut down rather than
    // rounded so that it fits. At twice the width or more it would become too small to read, so it
    // wraps instead.
    if (isOneWord && naturalWidth < width * mostShrinking) {
        set.font.setPixelSize(std::max(1, static_cast<int>(set.font.pixelSize() * width / naturalWidth)));
        return set;
    }
    const auto wrapped = [&](int wrap) { return metrics.boundingRect({0, 0, width, unbounded}, wrap, set.text); };
    // If a single word still sticks out after wrapping between words, the text may break anywhere.
    const int wrap = wrapped(Qt::TextWordWrap).width() <= width ? Qt::TextWordWrap : Qt::TextWrapAnywhere;
    set.flags |= wrap;
    set.textHeight = wrapped(wrap).height();
    return set;
}

void Typesetter::setImage(SetCell& set, const Cell& cell, double width) const {
    if (cell.content != Content::picture) {
        set.image = barCodeImage(cell);
    } else if (const auto found = pictures_.find(cell.text); found != pictures_.end()) {
        set.image = found->second;
    }
    // Without an image its size and height stay 0, so a missing picture takes no room and a code
    // that cannot be encoded falls back to its text.
    if (set.image.isNull()) return;

    const double height = cell.height * unitsPerMillimetre;
    if (cell.content == Content::picture || cell.content == Content::qrCode) {
        // The picture or QR code grows or shrinks to the largest size that fits both limits: 400
        // by 200 within 300 by 240 becomes 300 by 150.
        set.imageSize = QSizeF{set.image.size()}.scaled(width, height, Qt::KeepAspectRatio);
    } else {
        // Leaves the width of 20 modules free for the blank margins that scanners need. An image
        // 95 modules wide in 1000 units could have modules of 8.7 but stops at 8; in 600 units
        // they shrink to 5.2.
        const double module = std::min(widestModule, width / (set.image.width() + quietModules));
        set.imageSize = {module * set.image.width(), height};
    }
    set.imageHeight = set.imageSize.height() + gapBelowImage;
}

void Typesetter::paintCell(QPainter& painter, const Cell& cell, QRectF box, bool reversed) const {
    const SetCell set = this->set(cell, box.width());
    // Holds the box by reference, so each text lands below whatever has moved the box down before
    // it. Black wins over white on a roll, where column titles have no dark bar behind them.
    const auto write = [&](const QString& text, const QFont& font, const char* colour, int flags) {
        painter.setFont(font);
        painter.setPen(blackOnly_ ? Qt::black : reversed ? Qt::white : QColor{colour});
        painter.drawText(box, flags | Qt::TextDontClip, text);
    };

    if (!cell.caption.empty()) {
        write(QString::fromStdString(cell.caption), font(theme::caption.scale, false), theme::caption.colour,
              static_cast<int>(alignmentOf(cell.align)));
        box.translate(0, set.captionHeight);
    }
    if (!set.image.isNull()) {
        const QRectF place{{leftEdge(cell.align, box, set.imageSize.width()), box.top()}, set.imageSize};
        if (cell.content == Content::picture) {
            painter.drawImage(place, set.image);
        } else {
            paintModules(painter, set.image, place);
        }
        // The same height that set counted, gap included; otherwise the text would leave the
        // measured box.
        box.translate(0, set.imageHeight);
    }
    write(set.text, set.font, theme::typeOf(cell.style).colour, set.flags);
}

// Rules for ruled and total lines are drawn on every paper, the shaded fills only on sheets. It
// runs before the cells are painted, or a fill would cover their text.
void Typesetter::paintBackground(QPainter& painter, Look look, const QRectF& box) const {
    const auto rule = [&](double y, double thickness, const char* colour) {
        painter.fillRect(QRectF{box.left(), y, box.width(), thickness}, blackOnly_ ? Qt::black : QColor{colour});
    };
    if (look == Look::ruled) rule(box.bottom() - thinRule, thinRule, theme::rule);
    if (look == Look::total) rule(box.top(), thickRule, theme::accent);
    if (blackOnly_) {
        // Thermal heads turn shades into speckles, so a roll gets rules instead.
        if (look != Look::columnTitles) return;
        rule(box.top(), thickRule, theme::ink);
        rule(box.bottom() - thickRule, thickRule, theme::ink);
        return;
    }
    if (look == Look::columnTitles) painter.fillRect(box, QColor{theme::accent});
    if (look == Look::striped) painter.fillRect(box, QColor{theme::stripe});
    if (look == Look::tinted) painter.fillRect(box, QColor{theme::tint});
}

// Gives one box for each cell, in order, which the callers index alongside line.cells. With shares
// of 2, 1 and 1, a line of 3720 units splits into 1860, 930 and 930 before padding.
std::vector<QRectF> Typesetter::cellBoxes(const Line& line, const QRectF& box) const {
    const double padding = bodyFont_.pixelSize() * (blackOnly_ ? 0.1 : 0.45);
    // The lower limit keeps a line whose shares add up to 0 from dividing by zero.
    const double widthPerShare = box.width() / std::max(theme::shares(line), 1e-9);
    std::vector<QRectF> boxes;
    double left = box.left();
    for (const Cell& cell : line.cells) {
        const double width = cell.width * widthPerShare;
        // At least one unit wide, since set and setImage scale by this width.
        boxes.emplace_back(left + padding, box.top(), std::max(width - 2 * padding, 1.0), box.height());
        left += width;
    }
    return boxes;
}

// The padding on one side; heightOf adds it twice and paint takes it off at top and bottom. On a
// roll the factors 0.34 and 0.2 drop to 0.2 and 0.06, which saves paper.
double Typesetter::verticalPadding(Look look) const {
    const bool isBar = look == Look::columnTitles || look == Look::tinted || look == Look::total || look == Look::ruled;
    const double ofFontSize = isBar ? 0.34 : 0.2;
    return bodyFont_.pixelSize() * (blackOnly_ ? ofFontSize - 0.14 : ofFontSize);
}

QFont Typesetter::font(double scale, bool bold) const {
    QFont font = bodyFont_;
    // Scales the already rounded body size: 64 pixels at 0.76 give 48.64, so 49.
    font.setPixelSize(qRound(bodyFont_.pixelSize() * scale));
    font.setBold(bold);
    return font;
}

}  // namespace orvak::print
