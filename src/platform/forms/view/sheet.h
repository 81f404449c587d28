#pragma once

#include <QScrollArea>
#include <cstdint>
#include <vector>

#include "platform/forms/view/node_widget.h"

namespace orvak::forms::detail {

/// One screen in the window: all of it for a full screen, else a card over the dimmed screens below.
class Sheet : public QWidget {
public:
    Sheet(Screen& screen, QWidget* parent);

    /// Whether it was built for the screen as it is now. Safe after its own screen has gone.
    bool shows(const Screen& screen) const { return serial_ == screen.serial && structure_ == screen.structure(); }
    /// Whether it covers the whole window, hiding the sheets below.
    bool coversWindow() const { return fullScreen_; }
    /// `dims` is false for the first screen, which has nothing under it.
    void sync(const QRect& area, bool dims);
    /// Where the window is drawn, in the coordinates of the sheet's parent.
    QRect card() const { return card_.translated(pos()); }
    /// Tells its controls where the windows kept above it lie.
    void coverWith(const std::vector<QRect>& windowsAbove);

    /// Where the menu bar's pads are.
    std::vector<QRect> pads() const;
    /// Where a pop-up menu opens.
    QPoint menuAnchor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int headHeight() const;
    int footHeight() const;
    /// Whether the key hints need a line of their own above the buttons.
    bool footHasTwoLines() const;
    QSize wantedCard();
    void arrange();
    NodeWidget* focusedWidget() const;
    void paintHead(QPainter& painter) const;

    Screen& screen_;
    std::uint64_t serial_;
    int structure_;
    bool fullScreen_;
    bool dims_ = false;
    QRect card_;
    QScrollArea* scroller_;
    NodeWidget* body_;
    NodeWidget* keyHints_;
    NodeWidget* buttons_;
    const Node* followed_ = nullptr;
};

}  // namespace orvak::forms::detail
