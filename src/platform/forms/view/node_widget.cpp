#include "platform/forms/view/node_widget.h"

#include <QMouseEvent>

namespace orvak::forms::detail {

NodeWidget::NodeWidget(Node& node) : node_{node} {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void NodeWidget::sync() {
    const bool shown = node_.drawnVisible && node_.isOnShownPage();
    if (shown == isHidden()) setVisible(shown);
    if (const auto size = measure(); std::exchange(measured_, size) != size) updateGeometry();
}

QSize NodeWidget::sizeHint() const {
    return measured_.isValid() ? measured_ : QWidget::sizeHint();
}

void NodeWidget::post(Action action) const {
    node_.screen.desktop().session().post({.layer = node_.screen.serial, .action = std::move(action)});
}

bool NodeWidget::isFocused() const {
    return !node_.screen.desktop().session().lacksFocus(node_.screen) && node_.screen.focus().current() == &node_;
}

bool NodeWidget::isOnDark() const {
    for (const Node* outer = node_.parent; outer; outer = outer->parent) {
        if (outer->kind == Node::Kind::banner || outer->kind == Node::Kind::group) {
            return outer->kind == Node::Kind::banner;
        }
    }
    return false;
}

QColor NodeWidget::textColor() const {
    return isLive() ? theme::colorOf(settings().tone, isOnDark()) : theme::faint;
}

void NodeWidget::paintEvent(QPaintEvent*) {
    QPainter painter{this};
    paint(painter);
}

void NodeWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    post([&node = node_, click = clickAt(event->pos())] { node.screen.click(node, click); });
}

void NodeWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first half of the double click has pressed a button already, here or on the screen that opened this one.
    const bool pressable = dynamic_cast<ButtonNode*>(&node_) || node_.kind == Node::Kind::keyHint;
    if (event->button() != Qt::LeftButton || pressable || !pressed_) return;
    auto click = clickAt(event->pos());
    click.twice = true;
    post([&node = node_, click] { node.screen.click(node, click); });
}

}  // namespace orvak::forms::detail
