/*
 * Builds a grid's columns and stores its hooks, all in the `detail::GridNode` behind the control.
 * Each column method passes its header, its binding and a value format to `addField`, directly or
 * through `text`, and returns the typed field, so that the caller can chain that field's own
 * hooks. The other setters store one value or action in the node, replacing the earlier one, and
 * return the grid.
 */
#include "platform/forms/grid.h"

#include "platform/forms/model/grid_node.h"

namespace orvak::forms {
namespace {

using detail::addField;
using Kind = detail::ValueFormat::Kind;

// The cast is unchecked, so the control must be a grid. A const control still gives a node that
// can be changed, which lets `hasRow` and `column` share this with the setters.
detail::GridNode& gridOf(const Control& control) {
    return static_cast<detail::GridNode&>(control.node());
}

}  // namespace

TextField& Grid::text(std::string header, const Binding<std::string>& value, int length) {
    return addField(node(), std::move(header), value, {.length = length});
}

TextField& Grid::masked(std::string header, const Binding<std::string>& value, std::string mask) {
    // A masked column is a text column with length 0 and the mask as its picture.
    return text(std::move(header), value, 0).picture(std::move(mask));
}

NumberField& Grid::number(std::string header, const Binding<Decimal>& value, std::string picture) {
    return addField(node(), std::move(header), value, {.kind = Kind::number, .picture = std::move(picture)});
}

IntegerField& Grid::integer(std::string header, const Binding<int>& value, int digits) {
    return addField(node(), std::move(header), value, detail::integerFormat(digits));
}

DateField& Grid::date(std::string header, const Binding<Date>& value) {
    return addField(node(), std::move(header), value, detail::dateFormat());
}

FlagField& Grid::check(std::string header, const Binding<bool>& value) {
    return addField(node(), std::move(header), value, {.kind = Kind::check, .length = 2});
}

Grid& Grid::editable(bool editable) {
    gridOf(*this).editable = editable;
    return *this;
}

Grid& Grid::onAppend(Action action) {
    gridOf(*this).onAppend = std::move(action);
    return *this;
}

Grid& Grid::onChoose(Action action) {
    gridOf(*this).onChoose = std::move(action);
    return *this;
}

Grid& Grid::onRowChange(Action action) {
    gridOf(*this).onRowChange = std::move(action);
    return *this;
}

Grid& Grid::onCurrentRow(Action action) {
    gridOf(*this).onCurrentRow = std::move(action);
    return *this;
}

Grid& Grid::rowTone(std::function<Tone()> tone) {
    gridOf(*this).rowTone = std::move(tone);
    return *this;
}

Grid& Grid::rowGround(std::function<std::optional<Colour>()> ground) {
    gridOf(*this).rowGround = std::move(ground);
    return *this;
}

bool Grid::hasRow() const {
    return gridOf(*this).hasRow();
}

int Grid::column() const {
    return static_cast<int>(gridOf(*this).currentColumn());
}

void Grid::refresh() {
    gridOf(*this).readPage();
}

}  // namespace orvak::forms
