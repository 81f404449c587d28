#pragma once

#include <QPagedPaintDevice>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/print/engine/typesetter.h"

namespace orvak::print {

struct PlacedLine {
    Line line;
    QRectF box;
};

class Paginator;

/// A report cut into pages. There is always at least one. Pages are laid out as they are first asked for, so that the
/// first of a long report is ready at once; asking for the count lays out all of them. Its calls may come from two
/// threads.
class Pages {
public:
    explicit Pages(const Report& report);
    ~Pages();

    int count() const;
    /// The count once all pages are laid out.
    std::optional<int> knownCount() const;
    /// Lays out up to `pages` more; false once there are no more.
    bool layOutMore(int pages) const;
    /// The pages laid out so far, the last of which may still grow.
    int laidOut() const;

    QSizeF sizeInMillimetres() const;

    /// The texts of all pages, line by line.
    std::string text() const;

    /// The lines of a page (counted from 0), from its header to its footer. Until the count is known, the footers
    /// show none.
    std::vector<PlacedLine> lines(int page) const;

    /// Paints a page (counted from 0) so that it is `width` wide in the painter's coordinates.
    void paint(QPainter& painter, int page, double width) const;

    /// Gives a printer or PDF writer the report's paper. To be done before painting starts.
    void choosePaper(QPagedPaintDevice& device) const;

    /// Paints the pages `first` to `last` (counted from 0). False when the device cannot be written.
    bool print(QPagedPaintDevice& device, int first, int last) const;

private:
    /// Lays out pages until there are more than `page` whole ones, or no more.
    void layOutTo(int page) const;

    Typesetter typesetter_;
    mutable std::recursive_mutex mutex_;
    std::unique_ptr<Paginator> paginator_;
};

}  // namespace orvak::print
