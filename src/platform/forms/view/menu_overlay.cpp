#include "platform/forms/view/menu_overlay.h"

#include <QMouseEvent>
#include <algorithm>

#include "platform/forms/view/theme.h"

namespace orvak::forms::detail {
namespace {

constexpr int entryHeight = 28;
constexpr int separatorHeight = 9;
constexpr int inset = 5;
constexpr int iconRoom = 32;
constexpr int arrowRoom = 28;
constexpr int narrowestList = 120;

bool hasIcons(const OpenMenu::Level& level) {
    return std::ranges::any_of(level.entries, [](const auto& entry) { return entry.menu->icon() != Icon::none; });
}

void paintEntry(QPainter& painter, const QRect& place, const OpenMenu::Entry& entry, bool highlighted, int indent) {
    if (entry.menu->isSeparator())
        return painter.fillRect(place.left(), place.center().y(), place.width(), 1, theme::rule);
    if (highlighted) theme::drawBox(painter, place, theme::accent);
    const auto color = highlighted ? theme::paper : entry.enabled ? theme::ink : theme::faint;
    theme::drawIcon(painter, QRect{place.left() + theme::padding, place.top(), 16, place.height()}, entry.menu->icon(),
                    color);
    theme::drawText(painter, place.adjusted(indent, 0, 0, 0), theme::withMnemonic(entry.menu->caption()), theme::font(),
                    color, Qt::TextShowMnemonic);
    if (entry.menu->entries().empty()) return;
    theme::drawChevron(painter, {place.right() - 12.0, place.top() + entryHeight / 2.0}, color, false);
}

}  // namespace

MenuOverlay::MenuOverlay(Session& session, QWidget* parent) : QWidget{parent}, session_{session} {
    setMouseTracking(true);
    hide();
}

void MenuOverlay::sync(OpenMenu* menu, const std::vector<QRect>& pads, const QPoint& anchor) {
    menu_ = menu;
    levels_.clear();
    setVisible(menu);
    if (!menu) return;
    setGeometry(parentWidget()->rect());
    raise();

    const bool fromBar = menu->pad() && *menu->pad() < pads.size();
    pads_ = fromBar ? pads : std::vector<QRect>{};
    auto corner = fromBar ? pads[*menu->pad()].bottomLeft() + QPoint{0, 4} : anchor;
    int instead = width();
    for (const auto& level : menu->levels()) {
        const auto& placed = levels_.emplace_back(place(level, corner, instead));
        corner = {placed.frame.right() - 2, placed.entries[level.highlighted.value_or(0)].top() - inset};
        instead = placed.frame.left() + 2;
    }
}

MenuOverlay::Placed MenuOverlay::place(const OpenMenu::Level& level, const QPoint& corner, int instead) const {
    int wide = narrowestList;
    for (const auto& entry : level.entries) {
        wide = std::max(wide, theme::captionWidth(entry.menu->caption(), theme::font()) + iconRoom + arrowRoom);
    }
    Placed placed;
    QPoint next;
    for (const auto& entry : level.entries) {
        // A list higher than the window goes on in another column.
        if (next.y() + entryHeight + 4 * inset > height()) next = {next.x() + wide, 0};
        placed.entries.emplace_back(next, QSize{wide, entry.menu->isSeparator() ? separatorHeight : entryHeight});
        placed.frame |= placed.entries.back().adjusted(-inset, -inset, inset, inset);
        next.ry() += placed.entries.back().height();
    }
    const int left = corner.x() + placed.frame.width() <= width() ? corner.x() : instead - placed.frame.width();
    const int top = std::min(corner.y(), height() - inset - placed.frame.height());
    const auto offset = QPoint{std::max(left, 0), std::max(top, 0)} - placed.frame.topLeft();
    placed.frame.translate(offset);
    for (auto& entry : placed.entries) entry.translate(offset);
    return placed;
}

void MenuOverlay::paintEvent(QPaintEvent*) {
    QPainter painter{this};
    if (!pads_.empty()) theme::drawBox(painter, pads_[*menu_->pad()], theme::tint(theme::accent, 44));
    for (std::size_t depth = 0; depth < levels_.size(); ++depth) {
        const auto& level = menu_->levels()[depth];
        theme::drawShadow(painter, levels_[depth].frame, theme::padding);
        theme::drawBox(painter, levels_[depth].frame, theme::paper, theme::rule, 1, theme::padding);
        for (std::size_t index = 0; index < level.entries.size(); ++index) {
            paintEntry(painter, levels_[depth].entries[index], level.entries[index], level.highlighted == index,
                       hasIcons(level) ? iconRoom : theme::gap);
        }
    }
}

bool MenuOverlay::aim(const QPoint& point, bool pressed) {
    auto& menu = *menu_;
    const auto post = [&](Action action) { session_.post({.layer = menu.serial, .action = std::move(action)}); };
    for (auto depth = levels_.size(); depth-- > 0;) {
        const auto& [frame, entries] = levels_[depth];
        if (!frame.contains(point)) continue;
        const auto hit = std::ranges::find_if(entries, [&](const QRect& entry) { return entry.contains(point); });
        const auto index = static_cast<std::size_t>(hit - entries.begin());
        if (pressed) {
            post([&menu, depth, index] { menu.activate(depth, index); });
        } else if (menu.levels()[depth].highlighted != index) {
            post([&menu, depth, index] { menu.point(depth, index); });
        }
        return true;
    }
    for (std::size_t pad = 0; pad < pads_.size(); ++pad) {
        if (!pads_[pad].contains(point)) continue;
        if (pressed && pad == menu.pad() && !levels_.empty()) return false;
        if (pressed || pad != menu.pad())
            post([&menu, pad, pressed] { pressed ? menu.activatePad(pad) : menu.movePad(pad); });
        return true;
    }
    return false;
}

void MenuOverlay::mouseMoveEvent(QMouseEvent* event) {
    if (menu_) aim(event->pos(), false);
}

void MenuOverlay::mousePressEvent(QMouseEvent* event) {
    if (!menu_ || aim(event->pos(), true)) return;
    session_.post({.layer = menu_->serial, .action = [menu = menu_] { menu->dismiss(); }});
}

}  // namespace orvak::forms::detail
