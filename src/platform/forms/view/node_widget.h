#pragma once

#include <QWidget>
#include <vector>

#include "platform/forms/model/screen.h"
#include "platform/forms/view/theme.h"

namespace orvak::forms::detail {

/// Shows one node. It reads the node and never changes it: a click is put in the session's queue.
class NodeWidget : public QWidget {
public:
    explicit NodeWidget(Node& node);

    /// Follows the node's last refresh.
    virtual void sync();
    QSize sizeHint() const override;
    const Node& node() const { return node_; }
    /// Told after each showing where the windows kept above its screen lie, in the program window's coordinates.
    virtual void coveredBy(const std::vector<QRect>& /*windowsAbove*/) {}

protected:
    /// The size that it wants; invalid for one whose layout knows.
    virtual QSize measure() const { return {}; }
    virtual void paint(QPainter& /*painter*/) {}
    virtual Click clickAt(const QPoint& /*point*/) const { return {}; }

    void post(Action action) const;
    const ControlSettings& settings() const { return node_.settings; }
    bool isFocused() const;
    bool isOnDark() const;
    bool isLive() const { return node_.drawnEnabled; }
    /// The node's tone, or grey when it is disabled.
    QColor textColor() const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    Node& node_;

private:
    QSize measured_;
    bool pressed_ = false;
};

NodeWidget* makeFieldWidget(FieldNode& field, int captionColumn);
/// The room that a field's caption needs beside it; 0 when it has none there.
int captionWidthBeside(const Node& node);
bool hasCaptionAbove(const Node& node);
NodeWidget* makeGridWidget(GridNode& grid);
NodeWidget* makeLabelWidget(LabelNode& label);
NodeWidget* makeButtonWidget(ButtonNode& button);
NodeWidget* makeDocumentWidget(DocumentNode& document);
/// The widget for any node, with those of its children.
NodeWidget* makeWidget(Node& node, int captionColumn = 0);

}  // namespace orvak::forms::detail
