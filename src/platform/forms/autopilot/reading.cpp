/*
 * Copies what the session's screens show into plain snapshots, and searches and prints these. A
 * snapshot starts with the session's own texts, goes on with the focused screen's visible nodes,
 * and ends with an open menu, which takes the place of the controls. The node walk and the caption
 * reading also serve the autopilot's clicks, so a script looks for its targets among the same
 * nodes that a snapshot reads. Lookup and printing use only the copied values and never go back to
 * the live nodes.
 */
#include "platform/forms/autopilot/reading.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/model/caption.h"
#include "platform/forms/model/open_menu.h"

namespace orvak::forms {
namespace detail {
namespace {

using Kind = ControlSnapshot::Kind;

// Lists a parent before its children, in their order. An invisible node hides its whole subtree. A
// grid is listed without its columns, and a tab whose page is not shown without the page's
// contents.
void collect(Node& node, std::vector<Node*>& nodes) {
    if (!node.drawnVisible) return;
    nodes.push_back(&node);
    if (node.kind == Node::Kind::grid || !node.isOnShownPage()) return;
    for (const auto& child : node.children) collect(*child, nodes);
}

// What the user has typed but not yet handed over takes precedence over the value last shown.
std::string typedOrShown(const FieldNode& field) {
    return trim(field.editor.changed() ? encodeUtf8(field.editor.text()) : field.shown);
}

void readGrid(const GridNode& grid, ControlSnapshot& control) {
    control.kind = Kind::grid;
    for (std::size_t index = 0; index < grid.children.size(); ++index) {
        if (!grid.column(index).drawnVisible) continue;
        // Translates the grid's place, which counts hidden columns, into one among the visible
        // headers: with A, a hidden B and C, the current column 2 becomes 1. This must come before
        // the header is added, while the size still equals its place.
        if (index == grid.currentColumn()) control.currentColumn = static_cast<int>(control.headers.size());
        control.headers.push_back(trim(grid.column(index).settings.caption));
    }
    for (const std::size_t index : grid.columnsInSight) {
        control.headersInSight.push_back(trim(grid.column(index).settings.caption));
    }
    for (const std::size_t index : grid.columnsCutShort) {
        control.headersCutShort.push_back(trim(grid.column(index).settings.caption));
    }
    for (const auto& row : grid.page) {
        control.rows.push_back(cellsInSight(grid, row));
        control.rowTones.push_back(row.tone);
        control.rowGrounds.push_back(row.ground);
    }
    for (int place = 0; place < std::ssize(grid.rowsCovered); ++place) {
        // Turns flags into places: false, true, true gives 1 and 2.
        if (grid.rowsCovered[static_cast<std::size_t>(place)]) control.rowsCovered.push_back(place);
    }
    control.currentRow = grid.currentRow;
    control.editable = grid.editable;
    // Without a current cell, or with the current column hidden, the grid has no value of its own.
    if (control.currentRow < 0 || control.currentColumn < 0) return;
    // Must follow the filling of the rows, as it refers into them. The column fits because
    // cellsInSight() gives one cell for each visible header, in the same order.
    auto& cell =
        control.rows[static_cast<std::size_t>(control.currentRow)][static_cast<std::size_t>(control.currentColumn)];
    // Writes through the reference, so text being typed appears in the row as well as in the
    // value.
    if (grid.isTyping()) cell = trim(encodeUtf8(grid.column(grid.currentColumn()).editor.text()));
    control.value = cell;
}

std::optional<ControlSnapshot> read(const Node& node) {
    ControlSnapshot control{.name = node.settings.name,
                            .caption = trim(Caption{node.settings.caption}.text),
                            .enabled = node.drawnEnabled,
                            .focused = node.screen.focus().current() == &node};
    if (const auto* field = dynamic_cast<const FieldNode*>(&node)) {
        control.kind = Kind::field;
        control.value = typedOrShown(*field);
    } else if (const auto* label = dynamic_cast<const LabelNode*>(&node)) {
        // The kind is not set here: a label keeps the one that a ControlSnapshot starts with.
        control.value = trim(label->text);
    } else if (const auto* grid = dynamic_cast<const GridNode*>(&node)) {
        readGrid(*grid, control);
    } else if (dynamic_cast<const ButtonNode*>(&node)) {
        control.kind = Kind::button;
    } else if (node.kind == Node::Kind::viewer) {
        const auto& document = static_cast<const DocumentNode&>(node);
        control.kind = Kind::viewer;
        control.width = document.shownWidth;
        control.height = document.shownHeight;
        if (document.type == DocumentNode::Type::pdf) {
            control.value = "(PDF)";
        } else {
            // A viewer with a live widget is asked for its present text; otherwise the document's
            // stored contents do.
            control.value = document.readWidget ? document.readWidget() : document.contents;
        }
    } else if (node.parent->kind == Node::Kind::pages) {
        control.kind = Kind::tab;
        // "S" marks the tab whose page is shown, "N" the others.
        control.value = node.isOnShownPage() ? "S" : "N";
    } else if (control.name.empty() && control.caption.empty()) {
        // A node of no special type that has neither name nor caption would tell a reader nothing,
        // so it is left out.
        return std::nullopt;
    }
    return control;
}

void readMenu(const OpenMenu& menu, Snapshot& snapshot) {
    snapshot.kind = Snapshot::Kind::menu;
    // Drops the controls of the screen below, while its id, title and status stay in the snapshot.
    snapshot.controls.clear();
    if (menu.levels().empty()) return;
    const auto& level = menu.levels().back();
    for (std::size_t index = 0; index < level.entries.size(); ++index) {
        const auto& entry = level.entries[index];
        // The index still counts separators, as `highlighted` does: with Open, a separator and
        // Close, a highlight of 2 marks Close, though it is the second control.
        if (entry.menu->isSeparator()) continue;
        snapshot.controls.push_back({.kind = Kind::menuEntry,
                                     .caption = trim(Caption{entry.menu->caption()}.text),
                                     .enabled = entry.enabled,
                                     .focused = level.highlighted == index,
                                     .icon = entry.menu->icon()});
    }
}

void readScreen(Screen& screen, Snapshot& snapshot) {
    snapshot.kind = screen.message ? Snapshot::Kind::message : Snapshot::Kind::screen;
    snapshot.id = screen.id();
    snapshot.title = screen.title;
    snapshot.message = screen.message.value_or("");
    snapshot.icon = screen.messageIcon;
    snapshot.scrolls = screen.scrolls;
    snapshot.width = screen.shownWidth;
    snapshot.height = screen.shownHeight;
    // A screen's hint replaces the session's status, but an empty one leaves it alone.
    if (const auto hint = screen.hint(); !hint.empty()) snapshot.status = hint;
    for (const Node* node : nodesInSight(screen)) {
        if (auto control = read(*node)) snapshot.controls.push_back(std::move(*control));
    }
    // The pads come after the nodes, so Snapshot::find() meets a node first when both match the
    // same test.
    for (const auto& pad : screen.pads) {
        snapshot.controls.push_back(
            {.kind = Kind::menuEntry, .caption = Caption{pad.caption}.text, .enabled = pad.enabled});
    }
}

std::string describe(const ControlSnapshot& control) {
    // Indexed by the kind's number, so the order must be that of the enum. A kind beyond the end
    // makes at() throw.
    constexpr std::array kinds{"field", "label", "button", "grid", "viewer", "tab", "menu"};
    auto line = format("{} {}", control.focused ? '>' : ' ', kinds.at(static_cast<std::size_t>(control.kind)));
    if (!control.name.empty()) line += " (" + control.name + ")";
    if (!control.caption.empty()) line += " " + control.caption;
    if (control.kind == Kind::grid) {
        line += " " + join(control.headers, " | ");
    } else if (control.kind == Kind::field || !control.value.empty()) {
        line += ": " + control.value;
    }
    if (!control.enabled) line += " [disabled]";
    for (int index = 0; const auto& row : control.rows) {
        line += format("\n    {} {}", index++ == control.currentRow ? '*' : ' ', join(row, " | "));
    }
    return line + "\n";
}

}  // namespace

std::vector<Node*> nodesInSight(Screen& screen) {
    std::vector<Node*> nodes;
    // The root itself is never listed, so each node in the result has a parent, which read() and
    // the autopilot rely on.
    for (const auto& part : screen.root().children) collect(*part, nodes);
    return nodes;
}

std::vector<std::string> cellsInSight(const GridNode& grid, const GridNode::Row& row) {
    std::vector<std::string> cells;
    for (std::size_t index = 0; index < grid.children.size(); ++index) {
        // Cells are stored by the place among all columns. A row with too few cells is filled up
        // with empty ones, which keeps it as long as the headers.
        if (grid.column(index).drawnVisible) cells.push_back(index < row.cells.size() ? trim(row.cells[index]) : "");
    }
    return cells;
}

// A label's text is taken as it stands; other captions go through Caption first.
std::string plainCaption(const Node& node) {
    const auto* label = dynamic_cast<const LabelNode*>(&node);
    return label ? label->text : Caption{node.settings.caption}.text;
}

Snapshot takeSnapshot(Session& session) {
    Snapshot snapshot{.status = session.status, .notice = session.notice};
    for (const auto* activity : session.activitiesOnTop()) {
        snapshot.activity += (snapshot.activity.empty() ? "" : "\n") + activity->text;
    }
    // Comes after the session's status is set and before the menu is read, since each step
    // overwrites part of the one before.
    if (auto* screen = session.focusedScreen()) readScreen(*screen, snapshot);
    // Reports at least 1, even when no window is open.
    snapshot.windows = std::max(1, static_cast<int>(session.windows().size()));
    if (const auto* menu = session.layers.empty() ? nullptr : dynamic_cast<OpenMenu*>(session.layers.back())) {
        readMenu(*menu, snapshot);
    }
    return snapshot;
}

Snapshot takeCoveredSnapshot(Session& session) {
    Snapshot snapshot;
    bool topPassed = false;
    for (Layer* layer : session.layers | std::views::reverse) {
        auto* screen = dynamic_cast<Screen*>(layer);
        if (screen == nullptr) continue;
        // Skips the topmost screen and reads the next one down, passing over menus on the way.
        // With fewer than two screens the snapshot stays empty.
        if (std::exchange(topPassed, true)) {
            readScreen(*screen, snapshot);
            break;
        }
    }
    return snapshot;
}

}  // namespace detail

const ControlSnapshot* Snapshot::find(const std::string& name) const {
    using Kind = ControlSnapshot::Kind;
    const auto captioned = [&](const auto& control) { return detail::sameCaption(control.caption, name); };
    const std::function<bool(const ControlSnapshot&)> tests[]{
        [&](const auto& control) { return control.name == name; },
        [&](const auto& control) { return captioned(control) && control.focused; },
        [&](const auto& control) { return captioned(control) && control.kind == Kind::field; }, captioned,
        [&](const auto& control) { return control.kind == Kind::label && detail::sameCaption(control.value, name); }};
    // Each test goes through all controls before the next begins, so a name at the end beats a
    // caption at the front. The pointer refers into this snapshot and must not outlive it.
    for (const auto& test : tests) {
        if (const auto found = std::ranges::find_if(controls, test); found != controls.end()) return &*found;
    }
    return nullptr;
}

// Each text is searched by itself, so a phrase that runs across two controls is not found. A field
// also counts as "Quantity: 5", and a grid row as its cells joined by " | ".
bool Snapshot::shows(const std::string& text) const {
    std::vector<std::string> texts{title, message, status, notice, activity};
    for (const auto& control : controls) {
        texts.insert(texts.end(), {control.caption, control.value, join(control.headers, " | ")});
        if (control.kind == ControlSnapshot::Kind::field) texts.push_back(control.caption + ": " + control.value);
        for (const auto& row : control.rows) texts.push_back(join(row, " | "));
    }
    return std::ranges::any_of(texts, [wanted = trim(text)](const auto& each) { return contains(each, wanted); });
}

std::string Snapshot::describe() const {
    std::string text = "no window\n";
    if (kind == Kind::screen) text = format("window {}: {}\n", id, title);
    if (kind == Kind::message) text = format("message [{}]: {}\n", title, message);
    if (kind == Kind::menu) text = "menu\n";
    for (const auto& control : controls) {
        // A message already has its text in the heading, so only its buttons are listed.
        if (kind != Kind::message || control.kind == ControlSnapshot::Kind::button) text += detail::describe(control);
    }
    if (!status.empty()) text += "  status: " + status + "\n";
    if (!notice.empty()) text += "  notice: " + notice + "\n";
    if (waiting || !activity.empty()) text += "  waiting: " + activity + "\n";
    return text;
}

}  // namespace orvak::forms
