#pragma once

#include <QWidget>
#include <vector>

#include "platform/forms/model/open_menu.h"

namespace orvak::forms::detail {

/// Draws the open menu over the whole window, and takes the mouse meanwhile.
class MenuOverlay : public QWidget {
public:
    MenuOverlay(Session& session, QWidget* parent);

    /// Null hides it. The menu drops from its pad among `pads`, or else opens at `anchor`.
    void sync(OpenMenu* menu, const std::vector<QRect>& pads, const QPoint& anchor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}

private:
    struct Placed {
        QRect frame;
        std::vector<QRect> entries;
    };

    /// `instead` is where the list's right edge goes when there is no room to the right of `corner`.
    Placed place(const OpenMenu::Level& level, const QPoint& corner, int instead) const;
    /// False when the point is on no pad and no list.
    bool aim(const QPoint& point, bool pressed);

    Session& session_;
    OpenMenu* menu_ = nullptr;
    std::vector<QRect> pads_;
    std::vector<Placed> levels_;
};

}  // namespace orvak::forms::detail
