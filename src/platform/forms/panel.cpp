/*
 * Builds a screen's tree of nodes: a call that adds a control hangs a new node under the one
 * behind this panel and answers the handle to it, on which further settings are chained. Fields go
 * through `addField` with a format that fixes their kind, other controls through `add` with the
 * node type that holds their state. A container answers a panel of its own, so what is added to
 * that one lands inside it and not beside it. The shorthand methods call the basic ones and then
 * adjust the result.
 */
#include "platform/forms/panel.h"

#include "platform/forms/model/screen.h"

namespace orvak::forms {

using detail::addField;
using detail::ButtonNode;
using detail::DocumentNode;
using detail::Node;
using detail::PagesNode;
using Kind = detail::ValueFormat::Kind;

TextField& Panel::text(std::string caption, const Binding<std::string>& value, int length) {
    return addField(node(), std::move(caption), value, {.length = length});
}

TextField& Panel::masked(std::string caption, const Binding<std::string>& value, std::string mask) {
    // The length is 0 because the mask sets the width: `ValueFormat::width` takes the larger of
    // the two, so "99:99" gives 5.
    return text(std::move(caption), value, 0).picture(std::move(mask));
}

TextField& Panel::time(std::string caption, const Binding<std::string>& value) {
    return masked(std::move(caption), value, "99:99").timeOfDay();
}

TextField& Panel::memo(std::string caption, const Binding<std::string>& value, int columns, int lines) {
    // For a memo the format's length is the number of columns; the lines are set on the field
    // itself.
    return addField(node(), std::move(caption), value, {.kind = Kind::memo, .length = columns}).lines(lines);
}

NumberField& Panel::number(std::string caption, const Binding<Decimal>& value, std::string picture) {
    return addField(node(), std::move(caption), value, {.kind = Kind::number, .picture = std::move(picture)});
}

IntegerField& Panel::integer(std::string caption, const Binding<int>& value, int digits) {
    return addField(node(), std::move(caption), value, detail::integerFormat(digits));
}

DateField& Panel::date(std::string caption, const Binding<Date>& value) {
    return addField(node(), std::move(caption), value, detail::dateFormat());
}

FlagField& Panel::yesNo(std::string caption, const Binding<bool>& value) {
    // One character is enough, as the value is shown as "S" or "N".
    return addField(node(), std::move(caption), value, {.kind = Kind::yesNo, .length = 1});
}

FlagField& Panel::check(std::string caption, const Binding<bool>& value) {
    return addField(node(), std::move(caption), value, {.kind = Kind::check});
}

ChoiceField& Panel::options(std::string caption, const Binding<int>& value, std::vector<std::string> choices) {
    return addField(node(), std::move(caption), value, {.kind = Kind::options, .choices = std::move(choices)});
}

ChoiceField& Panel::dropDown(std::string caption, const Binding<int>& value, std::vector<std::string> choices) {
    return addField(node(), std::move(caption), value, {.kind = Kind::dropDown, .choices = std::move(choices)});
}

TextField& Panel::display(std::string caption, const Binding<std::string>& value, int length) {
    return text(std::move(caption), value, length).readOnly();
}

NumberField& Panel::display(std::string caption, const Binding<Decimal>& value, std::string picture) {
    return number(std::move(caption), value, std::move(picture)).readOnly();
}

Label& Panel::label(Binding<std::string> text) {
    return node().add<Label, detail::LabelNode>(std::move(text));
}

Button& Panel::button(std::string caption, Action action) {
    return node().add<Button, ButtonNode>(Node::Kind::button, std::move(action)).caption(std::move(caption));
}

Button& Panel::button(std::string caption, Icon icon, Action action) {
    return button(std::move(caption), std::move(action)).icon(icon);
}

Button& Panel::tile(std::string caption, Icon icon, Action action) {
    // A tile is the same node type as a button, and only the kind tells them apart.
    return node().add<Button, ButtonNode>(Node::Kind::tile, std::move(action)).caption(std::move(caption)).icon(icon);
}

Image& Panel::image(std::string bytes) {
    return node().add<Image, DocumentNode>(Node::Kind::image).set(std::move(bytes));
}

Viewer& Panel::viewer() {
    return node().add<Viewer, DocumentNode>(Node::Kind::viewer);
}

Grid& Panel::grid(RowSource& rows) {
    return node().add<Grid, detail::GridNode>(rows);
}

Panel& Panel::row() {
    return node().add<Panel, Node>(Node::Kind::row);
}

Panel& Panel::column() {
    return node().add<Panel, Node>(Node::Kind::column);
}

Panel& Panel::group(std::string title) {
    return node().add<Panel, Node>(Node::Kind::group).caption(std::move(title));
}

Panel& Panel::banner() {
    return node().add<Panel, Node>(Node::Kind::banner);
}

Panel& Panel::tiles(int perRow) {
    // The number of tiles per row travels as the panel's width. It is at least 1, so 0 or a
    // negative number gives a single tile per row.
    return node().add<Panel, Node>(Node::Kind::tiles).width(std::max(perRow, 1));
}

Pages& Panel::pages() {
    return node().add<Pages, PagesNode>();
}

void Panel::spacer() {
    node().add<Control, Node>(Node::Kind::spacer);
}

Panel& Panel::captionsBeside() {
    // Sets a flag on this panel's own node and adds nothing, so it answers the same panel and not
    // a new one.
    node().captionsBeside = true;
    return *this;
}

Panel& Pages::page(std::string title) {
    // A page is a column whose caption is its title. Its index is its place among the children, so
    // the first page added is 0.
    return node().add<Panel, Node>(Node::Kind::column).caption(std::move(title));
}

int Pages::current() const {
    // The cast is unchecked. It relies on `Panel::pages` pairing the handle with a `PagesNode`.
    return static_cast<PagesNode&>(node()).current;
}

void Pages::select(int index) {
    // Only the focus is moved here, and the page follows it. An index outside the pages throws
    // std::out_of_range, a negative one too, since the cast makes it huge.
    node().children.at(static_cast<std::size_t>(index))->handle->focus();
}

Pages& Pages::onTurn(Action action) {
    // A second call replaces the earlier action, so just the last one given is kept.
    static_cast<PagesNode&>(node()).onTurn = std::move(action);
    return *this;
}

}  // namespace orvak::forms
