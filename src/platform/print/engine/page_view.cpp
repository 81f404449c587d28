/*
 * Shows the pages in a scrolling column and paints those that cross the viewport. A timer on the
 * event loop has Pages lay out more between events, and the scroll bars grow with it. Sizes derive
 * from the zoom in pixels per millimetre, so whatever changes the zoom, the viewport or the number
 * of pages must call fitScrollBars().
 */
#include "platform/print/engine/page_view.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace orvak::print {
namespace {

constexpr int gap = 16;  // pixels around each page
constexpr int lineStep = 40;
constexpr double leastZoom = 1.5;  // pixels for each millimetre
constexpr double mostZoom = 12;
constexpr char deskColour[] = "#d5dae1";
constexpr char shadowColour[] = "#aab2bd";
constexpr int pagesAtATime = 10;  // laid out between two events, so that the view stays quick to answer

}  // namespace

PageView::PageView(const Pages& pages) : pages_{pages} {
    constexpr double widestOpening = 1240;  // pixels: a landscape page fits the smallest display
    // A page 297 mm wide opens at about 4.17 pixels per millimetre; one of 210 mm keeps the
    // default 4.6. Asking for the size lays out a roll completely, so no timer is started for it
    // below.
    pixelsPerMillimetre_ = std::min(pixelsPerMillimetre_, widestOpening / pages.sizeInMillimetres().width());
    setFrameShape(QFrame::NoFrame);
    verticalScrollBar()->setSingleStep(lineStep);
    horizontalScrollBar()->setSingleStep(lineStep);
    if (!pages.knownCount()) {
        auto* layingOut = new QTimer{this};
        connect(layingOut, &QTimer::timeout, this, [this, layingOut] {
            if (!pages_.layOutMore(pagesAtATime)) layingOut->stop();
            fitScrollBars();
            viewport()->update();
        });
        // An interval of 0 fires whenever the event queue has been worked off.
        layingOut->start(0);
    }
}

void PageView::zoom(double factor) {
    // The position is kept in pages, with its fraction, because the gap does not grow with the
    // zoom.
    const double top = verticalScrollBar()->value() / double(pageSize().height() + gap);
    pixelsPerMillimetre_ = std::clamp(pixelsPerMillimetre_ * factor, leastZoom, mostZoom);
    // The new range must be set first, or the scroll bar would clamp the new value to the old one.
    fitScrollBars();
    verticalScrollBar()->setValue(qRound(top * (pageSize().height() + gap)));
    viewport()->update();
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter{viewport()};
    painter.fillRect(viewport()->rect(), QColor{deskColour});
    const QSize size = pageSize();
    const int pitch = size.height() + gap;
    const int left = std::max(gap, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
    const int scrolled = verticalScrollBar()->value();

    // Starts at the page under the top edge: with a pitch of 1382 and 3000 pixels scrolled, that
    // is page 2, drawn 220 pixels above the edge.
    for (int page = scrolled / pitch; page < pages_.laidOut() && page * pitch < scrolled + viewport()->height();
         ++page) {
        // Translations add up, so each page starts again from the origin.
        painter.resetTransform();
        painter.translate(left, gap + page * pitch - scrolled);
        painter.fillRect(QRect{{2, 2}, size}, QColor{shadowColour});
        painter.fillRect(QRect{{0, 0}, size}, Qt::white);
        pages_.paint(painter, page, size.width());
    }
}

void PageView::resizeEvent(QResizeEvent*) {
    fitScrollBars();
}

void PageView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home) return verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum);
    if (event->key() == Qt::Key_End) return verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    QAbstractScrollArea::keyPressEvent(event);
}

void PageView::fitScrollBars() {
    // Covers only the pages laid out so far, so End goes to the last of these.
    const QSize contents{pageSize().width() + 2 * gap, pages_.laidOut() * (pageSize().height() + gap) + gap};
    const QSize hidden = (contents - viewport()->size()).expandedTo({0, 0});
    horizontalScrollBar()->setRange(0, hidden.width());
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, hidden.height());
    verticalScrollBar()->setPageStep(viewport()->height());
}

QSize PageView::pageSize() const {
    return (pages_.sizeInMillimetres() * pixelsPerMillimetre_).toSize();
}

}  // namespace orvak::print
