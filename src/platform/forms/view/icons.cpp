/*
 * Draws the icons of the forms as stroked line art in a chosen colour, sharp at any size and
 * screen scale. The shapes stand in a table of SVG paths; drawIcon looks one up, has render turn
 * it into a pixmap at the device's resolution, and keeps the result in Qt's pixmap cache. Later
 * calls with the same icon, pixel size and colour paint the cached picture without parsing any
 * SVG.
 */
#include <QPixmapCache>
#include <QSvgRenderer>
#include <algorithm>
#include <string_view>

#include "platform/forms/view/theme.h"

namespace orvak::forms::theme {
namespace {

struct Drawing {
    Icon icon;
    /// An SVG path in a square of 24, to be stroked.
    const char* path;
};

// The paths are stroked and not filled, so each must read as an outline. Strokes of length .1 come
// out as dots, because render gives lines round ends. A full circle is written as two half arcs,
// since an SVG arc that ends where it starts draws nothing. Entries are looked up by icon, so
// their order does not affect drawing.
constexpr Drawing drawings[]{
    {Icon::add, "M12 5v14M5 12h14"},
    {Icon::back, "M19 12H5M11 6l-6 6l6 6"},
    {Icon::backup, "M3 4h18v5H3zM5 9v11h14V9M10 13h4"},
    {Icon::bank, "M3 9l9-5.5l9 5.5zM5.5 12v5M10 12v5M14 12v5M18.5 12v5M3 20h18"},
    {Icon::barcode, "M3.5 6v12M7 6v12M9 6v12M12.5 6v12M16 6v12M17.5 6v12M20.5 6v12"},
    {Icon::book, "M12 6.5C10 5 7 4.5 3 5v13.5c4-.5 7 0 9 1.5c2-1.5 5-2 9-1.5V5c-4-.5-7 0-9 1.5V20"},
    {Icon::box, "M12 3l8.5 4.5v9L12 21l-8.5-4.5v-9zM3.5 7.5L12 12l8.5-4.5M12 12v9M8 5.2l8.5 4.5"},
    {Icon::building, "M5 21V3h10v18M15 9h4v12M3 21h18M8.5 7h3M8.5 11h3M8.5 15h3"},
    {Icon::calculator, "M5 3h14v18H5zM8 6.5h8v3H8zM8.5 13.5h.1M12 13.5h.1M15.5 13.5h.1M8.5 17h.1M12 17h.1M15.5 17h.1"},
    {Icon::calendar, "M4 5h16v15H4zM4 10h16M8 3v4M16 3v4M8 14h2M14 14h2"},
    {Icon::cancel, "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0M5.7 5.7l12.6 12.6"},
    {Icon::card, "M3 6h18v12H3zM3 10h18M6.5 14.5h4"},
    {Icon::cart,
     "M2.5 4h3l2.5 11.5h10L20.5 7.5H6.5M8.3 19.5a1.2 1.2 0 1 0 2.4 0a1.2 1.2 0 1 0 -2.4 0M15.8 19.5a1.2 1.2 0 1 0 2.4 "
     "0a1.2 1.2 0 1 0 -2.4 0"},
    {Icon::cash, "M3 16h18v5H3zM5 16l1.5-7h11l1.5 7M12 9V6M8.5 3h7v3h-7zM9 12.5h.1M12 12.5h.1M15 12.5h.1"},
    {Icon::certificate,
     "M6 9a6 6 0 1 0 12 0a6 6 0 1 0 -12 0M9.8 9a2.2 2.2 0 1 0 4.4 0a2.2 2.2 0 1 0 -4.4 0M8.5 14l-1.5 7l5-2.5l5 "
     "2.5l-1.5-7"},
    {Icon::chart, "M4 4v16h17M8.5 16v-4M13 16V7M17.5 16v-6"},
    {Icon::check, "M5 12.5l4.5 4.5L19 7.5"},
    {Icon::clipboard, "M8.5 5H5v16h14V5h-3.5M8.5 3h7v4h-7zM8.5 12h7M8.5 16h5"},
    {Icon::clock, "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0M12 7v5l3.5 2"},
    {Icon::close, "M6 6l12 12M18 6L6 18"},
    {Icon::copy, "M9 9h11v11H9zM5.5 15H4V4h11v1.5"},
    {Icon::database, "M4.5 6a7.5 3 0 1 0 15 0a7.5 3 0 1 0-15 0v12a7.5 3 0 0 0 15 0V6M4.5 12a7.5 3 0 0 0 15 0"},
    {Icon::document, "M6 3h8l5 5v13H6zM14 3v5h5M9.5 13h6M9.5 17h6"},
    {Icon::download, "M12 4v11M7.5 11l4.5 4.5l4.5-4.5M4 16v4h16v-4"},
    {Icon::edit, "M4 20l1-4.5L16.5 4L20 7.5L8.5 19zM14 6.5l3.5 3.5"},
    {Icon::error, "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0M9 9l6 6M15 9l-6 6"},
    {Icon::exit, "M10 4H5v16h5M10 12h10M16 8l4 4l-4 4"},
    {Icon::factory, "M3 20V10l6 3.5V10l6 3.5V4h5v16zM7 17h1M12 17h1"},
    {Icon::filter, "M3.5 5h17L14 13v7l-4-2v-5z"},
    {Icon::folder, "M3 5h6.5l2 3H21v11H3z"},
    {Icon::forward, "M5 12h14M13 6l6 6l-6 6"},
    {Icon::grid, "M3.5 5h17v14h-17zM3.5 9.5h17M3.5 14.2h17M9.5 5v14"},
    {Icon::help,
     "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0M8.2 12a3.8 3.8 0 1 0 7.6 0a3.8 3.8 0 1 0 -7.6 0M5.7 5.7l3.6 3.6M18.3 "
     "5.7l-3.6 3.6M5.7 18.3l3.6-3.6M18.3 18.3l-3.6-3.6"},
    {Icon::home, "M3 11.5L12 4l9 7.5M5.5 10v10H10v-6h4v6h4.5V10"},
    {Icon::image, "M3.5 5h17v14h-17zM4 17l5-5l4 4l2.5-2.5L20 18M14.3 9a1.2 1.2 0 1 0 2.4 0a1.2 1.2 0 1 0 -2.4 0"},
    {Icon::information, "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0M12 11v5.5M12 7.6v.1"},
    {Icon::invoice, "M6 3h8l5 5v13H6zM14 3v5h5M9.3 14.5l2.2 2.2l4.2-4.4"},
    {Icon::key, "M3.5 15.5a4.5 4.5 0 1 0 9 0a4.5 4.5 0 1 0 -9 0M11.3 12.2L20 3.5M16.5 7l3 3M14 9.5l2 2"},
    {Icon::layers, "M12 3.5l9 4.5l-9 4.5L3 8zM3 12l9 4.5l9-4.5M3 16l9 4.5l9-4.5"},
    {Icon::list, "M9 6h11M9 12h11M9 18h11M4 6h1M4 12h1M4 18h1"},
    {Icon::lock, "M5 11h14v10H5zM8 11V7.5a4 4 0 0 1 8 0V11M12 15v2"},
    {Icon::mail, "M3 5.5h18v13H3zM3.5 6.5L12 13l8.5-6.5"},
    {Icon::money, "M2.5 6.5h19v11h-19zM6 12h.1M18 12h.1M9.4 12a2.6 2.6 0 1 0 5.2 0a2.6 2.6 0 1 0 -5.2 0"},
    {Icon::people,
     "M5.5 8a3.5 3.5 0 1 0 7 0a3.5 3.5 0 1 0 -7 0M2.5 20a6.5 5.5 0 0 1 13 0M15.5 4.7a3.5 3.5 0 0 1 0 6.6M18 15c2 .9 "
     "3.5 2.5 3.5 5"},
    {Icon::percent,
     "M19 5L5 19M4.5 7a2.5 2.5 0 1 0 5 0a2.5 2.5 0 1 0 -5 0M14.5 17a2.5 2.5 0 1 0 5 0a2.5 2.5 0 1 0 -5 0"},
    {Icon::person, "M8 8a4 4 0 1 0 8 0a4 4 0 1 0 -8 0M4.5 20.5a7.5 5.5 0 0 1 15 0"},
    {Icon::phone, "M4 4h4.5L10 8.5l-2 2a12 12 0 0 0 5.5 5.5l2-2l4.5 1.5V20C11 20.5 3.5 13 4 4z"},
    {Icon::print, "M7 8V3.5h10V8M7 17H3.5V8h17v9H17M7 13.5h10v7H7z"},
    {Icon::question, "M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0M9.3 9.5a2.7 2.7 0 1 1 4 2.4c-.9.5-1.3 1-1.3 1.8M12 16.8v.1"},
    {Icon::receipt, "M5.5 3h13v18l-3.25-2L12 21l-3.25-2l-3.25 2zM9 8h6M9 12h6"},
    {Icon::refresh, "M4.5 10a7.8 7.8 0 0 1 14.5-1.5M19.5 4v4.7h-4.7M19.5 14A7.8 7.8 0 0 1 5 15.5M4.5 20v-4.7h4.7"},
    {Icon::remove, "M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13M10 11v5M14 11v5"},
    {Icon::save, "M4 4h13l3 3v13H4zM8 4v5h7V4M7.5 20v-7h9v7"},
    {Icon::scale, "M12 4v16M8 20h8M5 7h14M5.5 7l-3 7a3.3 3 0 0 0 6 0zM18.5 7l-3 7a3.3 3 0 0 0 6 0z"},
    {Icon::search, "M4 10.5a6.5 6.5 0 1 0 13 0a6.5 6.5 0 1 0 -13 0M15.5 15.5l5 5"},
    {Icon::send, "M21 3L3 10.5l7.5 3l3 7.5zM21 3L10.5 13.5"},
    {Icon::settings,
     "M4 6h9M17 6h3M4 12h3M11 12h9M4 18h11M19 18h1M13 6a2 2 0 1 0 4 0a2 2 0 1 0 -4 0M7 12a2 2 0 1 0 4 0a2 2 0 1 0 -4 "
     "0M15 18a2 2 0 1 0 4 0a2 2 0 1 0 -4 0"},
    {Icon::shirt, "M8.5 4L3 7l2 4.5l2-1V20h10v-9.5l2 1L21 7l-5.5-3a3.6 3 0 0 1-7 0z"},
    {Icon::store, "M3 9l2-5h14l2 5a3 3 0 0 1-6 0a3 3 0 0 1-6 0a3 3 0 0 1-6 0zM5 12v8h14v-8M10 20v-4.5h4V20"},
    {Icon::support, "M4 13v-1a8 8 0 0 1 16 0v1M4 13h3.5v5H4zM16.5 13H20v5h-3.5zM19 18c0 2-2.5 3-6 3"},
    {Icon::tag, "M3.5 3.5H12l8.5 8.5l-8.5 8.5L3.5 12zM7.1 8.3a1.2 1.2 0 1 0 2.4 0a1.2 1.2 0 1 0 -2.4 0"},
    {Icon::tools, "M14.5 3.5a5.2 5.2 0 0 0-4 7L3.5 17.5l3 3l7-7a5.2 5.2 0 0 0 7-5L17 11l-3.2-.8L13 7z"},
    {Icon::transfer, "M4 8h16M16 4l4 4l-4 4M20 16H4M8 12l-4 4l4 4"},
    {Icon::truck,
     "M5 17H2.5V6H14v11H9M14 9.5h4l3.5 4V17H20M14 17h2M5 17.5a2 2 0 1 0 4 0a2 2 0 1 0 -4 0M16 17.5a2 2 0 1 0 4 0a2 2 0 "
     "1 0 -4 0"},
    {Icon::undo, "M8 4L3.5 8.5L8 13M4 8.5h10.5a5.7 5.7 0 0 1 0 11.4H9"},
    {Icon::upload, "M12 15.5v-11M7.5 8.5L12 4l4.5 4.5M4 16v4h16v-4"},
    {Icon::view,
     "M2.5 12C5 7.5 8 5.5 12 5.5s7 2 9.5 6.5c-2.5 4.5-5.5 6.5-9.5 6.5s-7-2-9.5-6.5zM9 12a3 3 0 1 0 6 0a3 3 0 1 0 -6 0"},
    {Icon::warning, "M12 3.5L21.5 20h-19zM12 10v4.2M12 17.1v.1"},
    {Icon::zoomIn, "M4 10.5a6.5 6.5 0 1 0 13 0a6.5 6.5 0 1 0 -13 0M15.5 15.5l5 5M8 10.5h5M10.5 8v5"},
    {Icon::zoomOut, "M4 10.5a6.5 6.5 0 1 0 13 0a6.5 6.5 0 1 0 -13 0M15.5 15.5l5 5M8 10.5h5"},
};
// Compares the number of entries with the value of zoomOut, so an icon numbered after it has to
// take its place here. If the values run from zero without gaps, one of them is left without a
// drawing, and drawIcon paints nothing for it.
static_assert(std::size(drawings) == static_cast<std::size_t>(Icon::zoomOut), "every icon needs its drawing");

// Builds a small SVG document around the path and paints it into a square pixmap. The size is in
// device pixels, not in the painter's units.
QPixmap render(const Drawing& drawing, int pixels, const QColor& color) {
    // The stroke width is in units of the 24 by 24 view box and so grows with the picture: 2 gives
    // about 1.3 pixels at size 16, and 1.6 gives 3.2 at size 48. The thinner value keeps large
    // icons from looking heavy. The colour's name has the form #rrggbb, so any transparency in it
    // is dropped.
    const auto svg = QString{R"(<svg viewBox="0 0 24 24"><path d="%1" fill="none" stroke="%2" stroke-width="%3" )"
                             R"(stroke-linecap="round" stroke-linejoin="round"/></svg>)"}
                         .arg(drawing.path, color.name(), pixels > 24 ? "1.6" : "2");
    QPixmap pixmap{pixels, pixels};
    // A new pixmap has undefined content, and the SVG paints only its strokes, so the ground has
    // to be cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter{&pixmap};
    QSvgRenderer{svg.toUtf8()}.render(&painter);
    return pixmap;
}

}  // namespace

// Centres the icon in the box, as the largest square that fits. The painter must be active,
// because its device is asked for the pixel ratio.
void drawIcon(QPainter& painter, const QRectF& box, Icon icon, const QColor& color) {
    const auto* drawing = std::ranges::find(drawings, icon, &Drawing::icon);
    if (drawing == std::end(drawings)) return;

    const int side = qRound(std::min(box.width(), box.height()));
    // Rendering at the device's resolution keeps lines sharp on scaled screens: a side of 20 at a
    // ratio of 1.5 is rendered with 30 pixels and painted back into 20 units.
    const int pixels = qRound(side * painter.device()->devicePixelRatioF());
    // The key has to name everything that render depends on, or one icon would be shown for
    // another. The cache is shared by the whole application, hence the leading word that sets
    // these entries apart.
    const auto key = QString{"icon %1 %2 %3"}.arg(static_cast<int>(icon)).arg(pixels).arg(color.name());
    QPixmap pixmap;
    // The cache may drop entries when it is full, so a miss can also happen for an icon drawn
    // before; it is then simply rendered again.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = render(*drawing, pixels, color);
        QPixmapCache::insert(key, pixmap);
    }
    // Rounded to whole units so that the picture is not blurred by a fractional place. A box 30
    // wide and 20 high at the origin gives a side of 20 and a corner at 5, 0.
    const QPoint corner{qRound(box.center().x() - side / 2.0), qRound(box.center().y() - side / 2.0)};
    painter.drawPixmap(QRect{corner, QSize{side, side}}, pixmap);
}

}  // namespace orvak::forms::theme
