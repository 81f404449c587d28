/*
 * Hangs a Qt widget on the document node of a panel's viewer, with a text or a function that reads
 * it, and passes application start and widget work on to the view layer.
 */
#include "platform/forms/embedding.h"

#include "platform/forms/model/node.h"
#include "platform/forms/model/session.h"
#include "platform/forms/view/application.h"

namespace orvak::forms {

void ensureApplication() {
    detail::startApplication();
}

Viewer& embed(Panel& panel, std::function<QWidget*()> make, std::string text) {
    auto& viewer = panel.viewer();
    // Unchecked cast: the node of a panel's viewer has to be a `DocumentNode`.
    auto& document = static_cast<detail::DocumentNode&>(viewer.node());
    document.makeWidget = std::move(make);
    document.setContents(detail::DocumentNode::Type::widget, std::move(text));
    return viewer;
}

Viewer& embed(Panel& panel, std::function<QWidget*()> make, std::function<std::string()> text) {
    // Without a third argument this picks the overload above, with an empty text.
    auto& viewer = embed(panel, std::move(make));
    static_cast<detail::DocumentNode&>(viewer.node()).readWidget = std::move(text);
    return viewer;
}

void withWidgets(Desktop& desktop, const std::function<void()>& work) {
    desktop.session().terminal->withWidgets(work);
}

}  // namespace orvak::forms
