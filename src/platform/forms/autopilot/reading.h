#pragma once

#include <string>
#include <vector>

#include "platform/forms/autopilot.h"
#include "platform/forms/model/screen.h"

namespace orvak::forms::detail {

/// The controls of a screen that the user can see, from the top down. A grid's columns are not among them.
std::vector<Node*> nodesInSight(Screen& screen);
/// The cells of the grid's visible columns.
std::vector<std::string> cellsInSight(const GridNode& grid, const GridNode::Row& row);
/// What a node is called on the screen: its caption, or the text of a label or key hint.
std::string plainCaption(const Node& node);

Snapshot takeSnapshot(Session& session);
/// Every number field and grid column of the screen, shown or not, that names the table's column keeping its value.
std::vector<StoredNumberField> storedNumberFieldsOf(Screen& screen);
/// The screen under the top one, as a message or a dialog covers it; empty when there is none.
Snapshot takeCoveredSnapshot(Session& session);

}  // namespace orvak::forms::detail
