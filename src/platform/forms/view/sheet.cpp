/*
 * Lays out and paints one screen as a card: a scrolling body, with a title and menu bar above it
 * and key hints and buttons below. sync does the work for each new state: it refreshes the three
 * node widgets, settles their layouts, sizes and places card_, then lets arrange fit the parts
 * into it. Painting, pad positions and the menu anchor rest on that layout, so they are right only
 * after a sync. The shown size and whether the body scrolls are written back to the Screen, while
 * clicks are posted to the session.
 */
#include "platform/forms/view/sheet.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMouseEvent>
#include <algorithm>

namespace orvak::forms::detail {
namespace {

using theme::margin;

constexpr int titleHeight = 44;
constexpr int menuBarHeight = 36;
constexpr int footLine = 36;
constexpr int narrowestCard = 340;
constexpr int cardClearance = 8;
constexpr int scrollBarRoom = 16;

// Only the pixel size of the heading font is replaced; its families and weight stay. wantedCard
// measures with this font and paintHead draws with it: if the two differed, a title could be cut
// short in a card sized for it.
QFont titleFont() {
    auto font = theme::font(Size::heading);
    font.setPixelSize(16);
    return font;
}

/// Qt lays out by posted events, one level of nesting at a time.
void finishLayouts(QWidget& widget) {
    // Children come first because a parent's layout takes its size from theirs; in the other order
    // it would work with stale hints.
    for (auto* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) finishLayouts(*child);
    if (widget.layout()) widget.layout()->activate();
}

}  // namespace

// serial_, structure_ and fullScreen_ are copies, so shows and coversWindow need not touch
// screen_. Qt's parent links own the parts: the scroll area takes over body_, the sheet takes the
// other two.
Sheet::Sheet(Screen& screen, QWidget* parent)
    : QWidget{parent},
      screen_{screen},
      serial_{screen.serial},
      structure_{screen.structure()},
      fullScreen_{screen.fullScreen},
      scroller_{new QScrollArea{this}},
      body_{makeWidget(screen.body())},
      keyHints_{makeWidget(screen.keyHints())},
      buttons_{makeWidget(screen.buttons())} {
    const int vertical = screen.message ? 20 : theme::gap;
    if (screen.borderless) {
        body_->layout()->setContentsMargins({});
    } else {
        body_->layout()->setContentsMargins(margin, vertical, margin, vertical);
    }
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(body_);
    scroller_->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns the body's background filling on; the card painted by the
    // sheet would otherwise be hidden behind it.
    body_->setAutoFillBackground(false);
    keyHints_->setParent(this);
    buttons_->setParent(this);
}

void Sheet::sync(const QRect& area, bool dims) {
    dims_ = dims;
    // A new area starts the card afresh. With the same area the old size stays, as the floor from
    // which wantedCard grows.
    if (area != geometry()) card_ = {};
    setGeometry(area);
    for (auto* part : {body_, keyHints_, buttons_}) {
        part->sync();
        finishLayouts(*part);
    }
    card_ = fullScreen_ ? rect() : QRect{{}, wantedCard()};
    // A window stands centred on the screen, across and down, unless it is placed at the foot.
    if (!fullScreen_) {
        const bool atFoot = screen_.place == Place::foot;
        // In a sheet of 1000 by 700, a card of 400 by 300 goes to (300, 200), or at the foot to
        // (300, 392), since 700 - 300 - 8 = 392.
        card_.moveTo((width() - card_.width()) / 2,
                     atFoot ? height() - card_.height() - cardClearance : (height() - card_.height()) / 2);
    }
    // Clicks beside a window kept above go to the screen under it.
    if (screen_.keptAbove) {
        // The mask limits painting as well as mouse input to the card and 8 pixels around it, so
        // the shadow ends there too.
        setMask(QRegion{card_.adjusted(-cardClearance, -cardClearance, cardClearance, cardClearance)});
    } else {
        clearMask();
    }
    screen_.shownWidth = card_.width();
    screen_.shownHeight = card_.height();
    arrange();
    show();
    // Delivers the layout requests still waiting, so that positions are settled before the focused
    // widget is scrolled into view below and before the window asks for the card and the menu
    // anchor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // The exchange yields the node that had the focus at the last sync. Scrolling only when the
    // focus has moved lets the user scroll away from it without the next sync pulling the body
    // back.
    if (std::exchange(followed_, screen_.focus().current()) == screen_.focus().current()) return;
    if (auto* focused = focusedWidget(); focused && body_->isAncestorOf(focused)) {
        scroller_->ensureWidgetVisible(focused, margin, margin);
    }
}

// The rectangles are in the coordinates of the sheet's parent, as card() gives them, and node
// widgets at any depth get the same list.
void Sheet::coverWith(const std::vector<QRect>& windowsAbove) {
    // Node widgets declare no meta-object of their own, so Qt cannot sort them out of the other widgets.
    for (auto* widget : findChildren<QWidget*>()) {
        if (auto* shown = dynamic_cast<NodeWidget*>(widget)) shown->coveredBy(windowsAbove);
    }
}

// Sizes a card that is not full screen, at most the sheet less 8 pixels on each side. A size set
// by the screen is taken as it is within that limit. Otherwise the order matters: the width goes
// into card_ first, because footHeight asks footHasTwoLines, which reads it.
QSize Sheet::wantedCard() {
    const auto most = size() - QSize{2 * cardClearance, 2 * cardClearance};
    if (screen_.setWidth > 0) return QSize{screen_.setWidth, screen_.setHeight}.boundedTo(most);
    const int title = QFontMetrics{titleFont()}.horizontalAdvance(theme::qt(screen_.title).trimmed()) + 2 * margin;
    const int hints = keyHints_->sizeHint().width() + 2 * margin;
    const int buttons = buttons_->sizeHint().width() + 2 * margin;
    // A card only grows: one that shrank with each hidden field would jump about under the user's eyes.
    card_.setWidth(std::min(
        most.width(), std::max({card_.width(), narrowestCard, title, hints, buttons, body_->sizeHint().width()})));
    const int frame = headHeight() + footHeight();
    const bool scrolls = frame + body_->minimumSizeHint().height() > most.height();
    // The bar's room is added to the body's own hint and not to the card's width, or each sync
    // would widen the card by 16 more. A body 500 wide that has to scroll gives 516, and 516 again
    // next time.
    const int wide = std::max(card_.width(), scrolls ? body_->sizeHint().width() + scrollBarRoom : 0);
    return QSize{wide, std::max(card_.height(), frame + body_->sizeHint().height())}.boundedTo(most);
}

// Title and menu bar count only if present: both give 44 + 36 = 80, pads alone 36.
int Sheet::headHeight() const {
    return (screen_.title.empty() ? 0 : titleHeight) + (screen_.pads.empty() ? 0 : menuBarHeight);
}

// Holds only once card_ has its width. Three margins are reckoned, at both ends and between the
// two parts: hints of 200 and buttons of 150 need 398, so a card 380 wide gets two lines.
bool Sheet::footHasTwoLines() const {
    const int hints = keyHints_->sizeHint().width();
    const int buttons = buttons_->sizeHint().width();
    return hints > 0 && buttons > 0 && hints + buttons + 3 * margin > card_.width();
}

// Hints alone take 36 + 6 = 42. Buttons up to 36 high take 36 + 2 * 8 = 52, or 88 when the hints
// get a line of their own.
int Sheet::footHeight() const {
    if (screen_.keyHints().children.empty() && screen_.buttons().children.empty()) return 0;
    const int buttons = std::max(footLine, buttons_->sizeHint().height());
    if (screen_.buttons().children.empty()) return footLine + theme::lineGap;
    return buttons + (footHasTwoLines() ? footLine : 0) + 2 * theme::padding;
}

void Sheet::arrange() {
    const auto body = card_.adjusted(0, headHeight(), 0, -footHeight());
    // Left to itself, Qt shows and hides the bars only in a later round of events.
    const auto barIf = [](bool needed) { return needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    // A small overrun passes without a bar, up to 16 pixels across and 12 down: a body with a
    // minimum width of 510 in a room of 500 does not scroll.
    const bool tooWide = body_->minimumSizeHint().width() > body.width() + margin;
    const bool tooHigh = body_->minimumSizeHint().height() > body.height() + theme::gap;
    scroller_->setHorizontalScrollBarPolicy(barIf(tooWide));
    scroller_->setVerticalScrollBarPolicy(barIf(tooHigh));
    screen_.scrolls = tooWide || tooHigh;
    scroller_->setGeometry(body);

    // QRect::bottom() is the last row inside the card, hence the + 1 to reach its edge.
    const QRect foot{card_.left() + margin, card_.bottom() + 1 - footHeight(), card_.width() - 2 * margin,
                     footHeight()};
    // The floor of zero replaces the negative size hint that Qt gives for a plain widget without a
    // layout.
    const auto buttons = buttons_->sizeHint().boundedTo(foot.size()).expandedTo({0, 0});
    buttons_->setGeometry(
        {QPoint{foot.right() + 3 - buttons.width(), foot.bottom() + 1 - theme::padding - buttons.height()}, buttons});
    if (footHasTwoLines()) {
        // In a foot of 88 the hints fill rows 6 to 41 and buttons 36 high start at row 44, so the
        // two do not overlap.
        keyHints_->setGeometry(foot.left(), foot.top() + theme::lineGap, foot.width(), footLine);
    } else {
        keyHints_->setGeometry(foot.adjusted(0, 0, -buttons.width(), 0));
    }
}

// Matches by the node's address, so the result is null when nothing has the focus or when the
// focused node has no widget in this sheet.
NodeWidget* Sheet::focusedWidget() const {
    for (auto* child : findChildren<QWidget*>()) {
        auto* widget = dynamic_cast<NodeWidget*>(child);
        if (widget && &widget->node() == screen_.focus().current()) return widget;
    }
    return nullptr;
}

// The point is in the sheet's own coordinates. A menu opens 2 pixels under the focused widget,
// past its caption, but at the centre of one taller than a quarter of the sheet, below which
// little room may be left.
QPoint Sheet::menuAnchor() const {
    const auto* focused = focusedWidget();
    if (!focused) return card_.center();
    const bool large = focused->height() > height() / 4;
    const QPoint under{captionWidthBeside(focused->node()), focused->height() + 2};
    return focused->mapTo(this, large ? focused->rect().center() : under);
}

// The order is that of screen_.pads; paintHead and mousePressEvent use the index to get back to
// the pad. Neighbours touch without overlapping: with the card's left edge at 0, captions 40 and
// 60 wide give pads at 6 and 70, which are 64 and 84 wide.
std::vector<QRect> Sheet::pads() const {
    std::vector<QRect> all;
    int left = card_.left() + theme::lineGap;
    const int top = card_.top() + headHeight() - menuBarHeight;
    for (const auto& pad : screen_.pads) {
        all.emplace_back(left, top + 3, theme::captionWidth(pad.caption, theme::font()) + 2 * theme::gap,
                         menuBarHeight - 7);
        left += all.back().width();
    }
    return all;
}

void Sheet::paintEvent(QPaintEvent*) {
    QPainter painter{this};
    const qreal corner = fullScreen_ ? 0 : theme::cardRadius;
    if (!fullScreen_) {
        if (dims_) painter.fillRect(rect(), theme::tint(theme::navy, screen_.message ? 70 : 105));
        // The shadow goes down before the card, which then covers its inner part.
        theme::drawShadow(painter, card_, corner);
    }
    theme::drawBox(painter, card_, fullScreen_ ? theme::ground : theme::paper, Qt::transparent, 0, corner);

    // Each band is the card's own outline seen through a window, which keeps the corners smooth.
    const auto fillBand = [&](int top, int high, const QColor& color) {
        painter.setClipRect(card_.left(), top, card_.width(), high);
        theme::drawBox(painter, card_, color, Qt::transparent, 0, corner);
        painter.setClipping(false);
    };
    const bool inactive = screen_.desktop().session().lacksFocus(screen_);
    const auto band = fullScreen_ ? theme::navy : inactive ? theme::muted : theme::navyLight;
    if (!screen_.title.empty()) fillBand(card_.top(), titleHeight, band);
    if (const int foot = footHeight(); foot > 0) {
        fillBand(card_.bottom() + 1 - foot, foot, fullScreen_ ? theme::paper : theme::wash);
        // Drawn after the band, which would otherwise cover it.
        painter.fillRect(card_.left(), card_.bottom() + 1 - foot, card_.width(), 1, theme::rule);
    }
    paintHead(painter);
}

void Sheet::paintHead(QPainter& painter) const {
    QRect title{card_.left() + margin, card_.top(), card_.width() - 2 * margin, titleHeight};
    if (fullScreen_ && !screen_.title.empty()) {
        constexpr int logo = 28;
        // A full-screen card starts at row 0, so card_.top() is not needed here: (44 - 28) / 2
        // puts the logo at row 8.
        theme::drawLogo(painter, QRect{title.left(), (titleHeight - logo) / 2, logo, logo});
        title.adjust(logo + theme::gap, 0, 0, 0);
    }
    theme::drawText(painter, title, theme::qt(screen_.title).trimmed(), titleFont(), theme::paper);
    if (screen_.pads.empty()) return;

    const int bottom = card_.top() + headHeight();
    painter.fillRect(card_.left(), bottom - menuBarHeight, card_.width(), menuBarHeight, theme::paper);
    painter.fillRect(card_.left(), bottom - 1, card_.width(), 1, theme::rule);
    for (std::size_t index = 0; const auto& place : pads()) {
        const auto& pad = screen_.pads[index++];
        theme::drawText(painter, place, theme::withMnemonic(pad.caption), theme::font(),
                        pad.enabled ? theme::ink : theme::faint, Qt::AlignHCenter | Qt::TextShowMnemonic);
    }
}

void Sheet::mousePressEvent(QMouseEvent* event) {
    auto& session = screen_.desktop().session();
    // A click on a window that takes input but lacks the focus gives it the focus, as a click on its controls does.
    if (card_.contains(event->pos()) && session.lacksFocus(screen_)) session.post({.layer = serial_});
    const auto all = pads();
    for (std::size_t pad = 0; pad < all.size(); ++pad) {
        if (!all[pad].contains(event->pos())) continue;
        // The menu is not opened here but by the posted action, which holds a reference to the
        // screen and the pad's index; both must still be valid when it runs.
        session.post({.layer = serial_, .action = [&screen = screen_, pad] { screen.openMenu(pad); }});
    }
}

}  // namespace orvak::forms::detail
