/*
 * Keeps the main window in step with the session and sends input the other way. present turns the
 * session's layers into a stack of Sheet widgets, lays them out, and applies the menu, title,
 * pointer, status text and one-time requests. Keys, text and close requests are handed to the
 * session, and what comes of them is shown by a later present. sheets_ runs parallel to the list
 * of screens, lowest first; matchSheets must restore that before anything uses one index for both.
 */
#include "platform/forms/view/window.h"

#include <QApplication>
#include <QClipboard>
#include <algorithm>

#include "platform/forms/view/keyboard.h"
#include "platform/forms/view/menu_overlay.h"
#include "platform/forms/view/notes_overlay.h"
#include "platform/forms/view/sheet.h"

namespace orvak::forms::detail {
namespace {

constexpr int statusHeight = 26;

}  // namespace

Window::Window(Session& session)
    : session_{session}, menu_{new MenuOverlay{session, this}}, notes_{new NotesOverlay{session, this}} {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);  // Accented letters, typed with dead keys, come that way.
    // Qt then no longer clears the window before a paint, so whatever is in sight has to be
    // painted over.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocus();
}

// Destroying the sheets needs the complete Sheet type, which is included here.
Window::~Window() = default;

QRect Window::sheetArea() const {
    return rect().adjusted(0, 0, 0, -statusHeight);
}

void Window::present(Duration freshFor) {
    std::vector<Screen*> screens;
    for (Layer* layer : session_.layers) {
        if (auto* screen = dynamic_cast<Screen*>(layer)) screens.push_back(screen);
    }
    // The menu is synced to nothing first and to an open menu only near the end, because its pads
    // and anchor come from a sheet that has been laid out by then.
    menu_->sync(nullptr, {}, {});
    matchSheets(screens);

    // Ends as the index of the topmost sheet that covers the window, or 0 if there is none. With
    // full, card, full, card it is 2, and sheets 0 and 1 are hidden.
    std::size_t lowestInSight = 0;
    for (std::size_t index = 0; index < sheets_.size(); ++index) {
        if (sheets_[index]->coversWindow()) lowestInSight = index;
    }
    std::vector<bool> shown;
    for (std::size_t index = 0; index < sheets_.size(); ++index) {
        // A window kept above leaves the screens under it in plain sight: they still take input.
        const bool dims = index > 0 && !screens[index]->keptAbove;
        shown.push_back(index >= lowestInSight && !session_.isHidden(*screens[index]));
        shown.back() ? sheets_[index]->sync(sheetArea(), dims) : sheets_[index]->hide();
    }
    // Once all are laid out, each learns where the windows kept above it lie.
    std::vector<QRect> keptAbove;
    // Goes from the top down and adds a sheet's card only after its own turn, so each sheet hears
    // just of those above it. If only the top one of three is kept above, it gets an empty list
    // and the other two get its card.
    for (std::size_t index = sheets_.size(); index-- > 0;) {
        if (!shown[index]) continue;
        sheets_[index]->coverWith(keptAbove);
        if (screens[index]->keptAbove) keptAbove.push_back(sheets_[index]->card());
    }
    notes_->sync(sheetArea());
    // A menu shows only while it is the top layer; its pads and anchor come from the topmost
    // sheet, or from the window's centre if there is none.
    if (auto* menu = session_.layers.empty() ? nullptr : dynamic_cast<OpenMenu*>(session_.layers.back())) {
        const Sheet* under = sheets_.empty() ? nullptr : sheets_.back().get();
        menu_->sync(menu, under ? under->pads() : std::vector<QRect>{}, under ? under->menuAnchor() : rect().center());
    }

    setWindowTitle(theme::qt(session_.windowTitle()));
    setCursor(session_.busyPointer ? Qt::WaitCursor : Qt::ArrowCursor);
    // Taking the flag and clearing it in one step makes the request act once; the beep and the
    // clipboard below work the same way.
    if (std::exchange(session_.raiseDue, false)) {
        setWindowState(Qt::WindowMaximized);
        raise();
        activateWindow();
    }
    const auto* focused = session_.focusedScreen();
    const auto hint = focused ? focused->hint() : std::string{};
    status_ = theme::qt(hint.empty() ? session_.status : hint);
    if (std::exchange(session_.beepDue, false)) QApplication::beep();
    if (const auto text = std::exchange(session_.clipboardDue, {}))
        QApplication::clipboard()->setText(theme::qt(*text));

    const auto now = std::chrono::steady_clock::now();
    // Limits only the repaint of the window; the steps above run on each call. The time is stored
    // only when a repaint is asked for, so with 50 ms, calls at 0, 20, 40 and 60 ms repaint at 0
    // and 60.
    if (now - lastRedraw_ < freshFor) return;
    lastRedraw_ = now;
    update();
}

// Keeps the sheets up to the first that no longer fits and rebuilds all from there on: if the
// middle one of three changes, one stays and two are made anew. A new child widget lands on top of
// its siblings, so replacing the middle one alone would put it above the third.
void Window::matchSheets(const std::vector<Screen*>& screens) {
    std::size_t kept = 0;
    while (kept < sheets_.size() && kept < screens.size() && sheets_[kept]->shows(*screens[kept])) ++kept;
    sheets_.resize(kept);
    for (auto index = kept; index < screens.size(); ++index)
        sheets_.push_back(std::make_unique<Sheet>(*screens[index], this));
}

// Key presses are taken before QWidget::event sees them, as it would use Tab to move Qt's own
// focus. Keys without a meaning here are swallowed too.
bool Window::event(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::event(event);
    const Key key = keyFrom(*static_cast<QKeyEvent*>(event));
    if (key == ctrl('V')) {
        // simplified() turns line breaks and tabs into single spaces. receiveText would drop them
        // as unprintable and so join the words on both sides.
        receiveText(QApplication::clipboard()->text().simplified());
    } else if (key != Key::none) {
        receive(key);
    }
    return true;
}

void Window::inputMethodEvent(QInputMethodEvent* event) {
    receiveText(event->commitString());
}

void Window::receive(Key key) {
    ++inputCount_;
    session_.post({.key = key});
}

void Window::receiveText(const QString& text) {
    // Going through UTF-32 makes a character outside the basic plane one key instead of two
    // surrogates.
    for (const char32_t character : text.toStdU32String()) {
        if (QChar::isPrint(character)) receive(keyOf(character));
    }
}

// Nothing is laid out here: the sheets get their new area at the next present.
void Window::resizeEvent(QResizeEvent*) {
    session_.wake();
}

void Window::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window, so that the session decides.
    event->ignore();
    ++inputCount_;
    session_.requestClose();
}

void Window::paintEvent(QPaintEvent*) {
    QPainter painter{this};
    if (std::ranges::none_of(sheets_, &Sheet::isFullScreen)) {
        QLinearGradient backdrop{rect().topLeft(), rect().bottomRight()};
        backdrop.setStops({{0, theme::navy}, {1, theme::accent.darker(115)}});
        painter.fillRect(sheetArea(), backdrop);
        theme::drawLogo(painter, {32, 28, 44, 44});
        theme::drawText(painter, {90, 28, 400, 44}, "ORVAK-e", theme::font(Size::large), theme::paper);
    }

    const QRect bar{0, height() - statusHeight, width(), statusHeight};
    const auto text = bar.adjusted(theme::margin, 0, -theme::margin, 0);
    const auto font = theme::font(Size::small);
    const auto detail = theme::qt(session_.statusDetail);
    // The detail on the right is measured first, and the status text gets what is left less a
    // margin, so a long status is cut with an ellipsis before it reaches the detail.
    const int detailRoom = QFontMetrics{font}.horizontalAdvance(detail) + theme::margin;
    painter.fillRect(bar, theme::navy);
    theme::drawText(painter, text, detail, font, theme::mutedOnDark, Qt::AlignRight);
    theme::drawText(painter, text.adjusted(0, 0, -detailRoom, 0), status_, font, theme::paper);
}

}  // namespace orvak::forms::detail
