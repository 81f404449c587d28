/*
 * Carries the controls' calls over to the nodes behind them. A control holds only a reference to
 * its node, so settings, contents and focus requests all live in the node or its screen. The
 * `static_cast`s rely on each control having been made with the matching node type.
 */
#include "platform/forms/controls.h"

#include "platform/forms/model/screen.h"

namespace orvak::forms {

using detail::ButtonNode;
using detail::DocumentNode;
using detail::LabelNode;

void Control::focus() {
    node_.screen.focus().request(node_);
}

bool Control::hasFocus() const {
    auto* focused = node_.screen.focus().current();
    // Measured from the innermost node in focus, so a panel answers true while something inside it
    // has the focus.
    return focused && focused->innermost().isInside(node_);
}

bool Control::isVisible() const {
    return node_.isVisible();
}

bool Control::isEnabled() const {
    return node_.isEnabled();
}

ControlSettings& Control::settings() {
    return node_.settings;
}

std::string Label::text() const {
    return static_cast<LabelNode&>(node()).source.get();
}

Label& Label::set(std::string text) {
    auto& source = static_cast<LabelNode&>(node()).source;
    // A writable source is written through, so a bound variable changes too. A source with only a
    // getter is replaced by the text itself, and that function is asked no more.
    if (source.writable()) {
        source.set(text);
    } else {
        source = std::move(text);
    }
    return *this;
}

Button& Button::shortcut(Key key) {
    static_cast<ButtonNode&>(node()).shortcut = key;
    return *this;
}

Button& Button::unchecked() {
    static_cast<ButtonNode&>(node()).unchecked = true;
    return *this;
}

Image& Image::set(std::string bytes) {
    static_cast<DocumentNode&>(node()).setContents(DocumentNode::Type::picture, std::move(bytes));
    return *this;
}

Viewer& Viewer::text(std::string text) {
    static_cast<DocumentNode&>(node()).setContents(DocumentNode::Type::text, std::move(text));
    return *this;
}

Viewer& Viewer::html(std::string html) {
    static_cast<DocumentNode&>(node()).setContents(DocumentNode::Type::html, std::move(html));
    return *this;
}

Viewer& Viewer::pdf(std::string bytes) {
    static_cast<DocumentNode&>(node()).setContents(DocumentNode::Type::pdf, std::move(bytes));
    return *this;
}

}  // namespace orvak::forms
