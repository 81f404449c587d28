#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <map>

#include "platform/print/report.h"

namespace orvak::print {

/// Pages are laid out in twentieths of a millimetre, so that they come out the same on every device.
inline constexpr double unitsPerMillimetre = 20;

/// Measures and paints single lines whose values are filled in.
class Typesetter {
public:
    explicit Typesetter(const Report& report);

    /// Includes the space above the line.
    double heightOf(const Line& line, double width) const;

    void paint(QPainter& painter, const Line& line, QRectF box) const;

private:
    /// A cell made ready for a box of a certain width.
    struct SetCell {
        QString text;
        QFont font;
        int flags = 0;
        QImage image;
        QSizeF imageSize{0, 0};
        double captionHeight = 0;
        double imageHeight = 0;  ///< with the gap below it
        double textHeight = 0;

        double height() const { return captionHeight + imageHeight + textHeight; }
    };

    SetCell set(const Cell& cell, double width) const;
    void setImage(SetCell& set, const Cell& cell, double width) const;
    void paintCell(QPainter& painter, const Cell& cell, QRectF box, bool reversed) const;
    void paintBackground(QPainter& painter, Look look, const QRectF& box) const;
    std::vector<QRectF> cellBoxes(const Line& line, const QRectF& box) const;
    double verticalPadding(Look look) const;
    QFont font(double scale, bool bold) const;

    QFont bodyFont_;
    bool blackOnly_;
    std::map<std::string, QImage> pictures_;
};

}  // namespace orvak::print
