#pragma once

#include <QPagedPaintDevice>
#include <vector>

#include "platform/print/engine/typesetter.h"

namespace orvak::print {

struct PlacedLine {
    Line line;
    QRectF box;
};

/// A report cut into pages. There is always at least one.
class Pages {
public:
    explicit Pages(const Report& report);

    int count() const { return static_cast<int>(pages_.size()); }
    QSizeF sizeInMillimetres() const { return size_ / unitsPerMillimetre; }

    /// The texts of all pages, line by line.
    std::string text() const;

    /// The lines of a page (counted from 0), from its header to its footer.
    const std::vector<PlacedLine>& lines(int page) const { return pages_.at(static_cast<std::size_t>(page)); }

    /// Paints a page (counted from 0) so that it is `width` wide in the painter's coordinates.
    void paint(QPainter& painter, int page, double width) const;

    /// Gives a printer or PDF writer the report's paper. To be done before painting starts.
    void choosePaper(QPagedPaintDevice& device) const;

    /// Paints the pages `first` to `last` (counted from 0). False when the device cannot be written.
    bool print(QPagedPaintDevice& device, int first, int last) const;

private:
    Typesetter typesetter_;
    std::vector<std::vector<PlacedLine>> pages_;
    QSizeF size_;
};

}  // namespace orvak::print
