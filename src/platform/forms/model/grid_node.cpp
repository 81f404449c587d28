#include "platform/forms/model/grid_node.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/forms/model/screen.h"

namespace orvak::forms::detail {
namespace {

/// Dragging the scroll bar walks the rows, so one movement goes no further than this.
constexpr int longestDrag = 20'000;

bool isBlankValue(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return isBlank(*text);
    if (const auto* date = std::get_if<Date>(&value)) return date->empty();
    if (const auto* number = std::get_if<Decimal>(&value)) return *number == 0;
    if (const auto* count = std::get_if<int>(&value)) return *count == 0;
    return !std::get<bool>(value);
}

}  // namespace

void GridNode::chooseColumn(const Node& wanted) {
    const auto index =
        static_cast<std::size_t>(std::ranges::find(children, &wanted, &std::unique_ptr<Node>::get) - children.begin());
    if (index == column_) return;
    cancelTyping();
    column_ = index;
    if (screen.focus().current() == this) enterCell(false);
}

void GridNode::typeOver(const Value& value) {
    if (!hasRow()) return;
    column(column_).typeOver(value);
    typing_ = column(column_).format.isTyped();
    typingRow_ = source_.position();
    source_.editing();
}

void GridNode::entered() {
    aimed_ = true;
    enterCell(true);
}

void GridNode::departed(Key key) {
    cancelTyping();
    if (hasRow()) call(column(column_).settings.onLeft, key);
}

bool GridNode::cancelTyping() {
    column(column_).editor.setChanged(false);
    return std::exchange(typing_, false);
}

std::optional<std::string> GridNode::takeNotice() {
    auto notice = std::exchange(notice_, std::nullopt);
    goneUntold_ = false;
    // What comes after the notice was typed blind: it waits for the user to aim again.
    if (notice) aimed_ = false;
    return notice;
}

void GridNode::lookBefore(Key key) {
    aimedRow_.reset();
    // Esc writes nothing here: it gives up the typing, or leaves, and a screen's leaving holds to its rows as shown.
    if (notice_ || key == Key::escape) return;
    if (!standsOnDrawnRow()) return lookAtDrawnRowLeft();
    notice_ = source_.changedSinceShown();
    // What was typed over the row goes with it.
    if (notice_) return void(cancelTyping());
    lookAtRowAimedAt(key);
}

bool GridNode::drawnRowWent() {
    if (currentRow < 0 || currentRow >= std::ssize(page)) return false;
    const auto here = source_.position();
    source_.moveTo(page[static_cast<std::size_t>(currentRow)].bookmark);
    const bool gone = !source_.position();
    source_.moveTo(here);
    return gone;
}

void GridNode::lookAtDrawnRowLeft() {
    // The source stands no longer on the row drawn under the cursor, and nothing was drawn since: where that row went,
    // even the only one, the key is told and goes nowhere, and the typing over it with it.
    if (!drawnRowWent()) return;
    notice_ = source_.goneNotice();
    cancelTyping();
}

std::optional<RowSource::Bookmark> GridNode::drawnLanding(Key key) {
    // Home and End move the caret in a cell being typed.
    if (!standsOnDrawnRow() || (typing_ && (key == Key::home || key == Key::end))) return std::nullopt;
    // Enter from the last column of an editable grid goes down a row too.
    const bool wrapsDown =
        key == Key::enter && editable && !onChoose && !isOnEmptyRow() && !enterableColumn(column_ + 1, 1);
    const bool toTop = key == Key::pageUp || key == Key::home || key == ctrl(Key::home);
    const bool toBottom = key == Key::pageDown || key == Key::end || key == ctrl(Key::end);
    const auto at = [this](int place) { return page[static_cast<std::size_t>(place)].bookmark; };
    // A page's worth, or the whole way, lands on the first or the last row where the page shows it; else off the page.
    if ((toTop && !moreAbove) || (toBottom && !moreBelow)) return at(toTop ? 0 : static_cast<int>(page.size()) - 1);
    const int step = key == Key::up ? -1 : (key == Key::down || wrapsDown ? 1 : 0);
    const int place = currentRow + step;
    if (step == 0) return std::nullopt;
    if (place >= 0 && place < std::ssize(page)) return at(place);
    // Past the first or last row drawn, with none drawn beyond it: a row put there since is none that the user saw, and
    // the key stays on the row where it is (Down then adds one of its own, where the grid adds rows).
    const bool pastTheEnd = step < 0 ? !moreAbove : !moreBelow;
    return pastTheEnd && rowPutBeyond(step) ? source_.position() : std::nullopt;
}

bool GridNode::rowPutBeyond(int step) {
    const auto here = source_.position();
    const bool found = step < 0 ? source_.previous() : source_.next();
    source_.moveTo(here);
    return found;
}

std::optional<std::string> GridNode::whatBecameOf(RowSource::Bookmark row) {
    const auto here = source_.position();
    source_.moveTo(row);
    auto notice = source_.position() ? source_.changedSinceShown() : source_.goneNotice();
    source_.moveTo(here);
    return notice;
}

void GridNode::lookAtRowAimedAt(Key key) {
    const auto aimedAt = drawnLanding(key);
    if (!aimedAt) return;
    // The move goes to the row drawn where it lands, or nowhere: never past it to a further one, nor to a new row.
    notice_ = whatBecameOf(*aimedAt);
    // The move was to store the typing on its way: told that it could not, the typing goes with it.
    if (notice_) return void(cancelTyping());
    // A row that another station put in between or beyond since is not the one drawn there: the move goes past it.
    if (stepOfSource(key) != aimedAt) aimedRow_ = aimedAt;
}

std::optional<RowSource::Bookmark> GridNode::stepOfSource(Key key) {
    const auto here = source_.position();
    auto reached = here;
    if (key == Key::home || key == Key::end || key == ctrl(Key::home) || key == ctrl(Key::end)) {
        if (key == Key::home || key == ctrl(Key::home) ? source_.first() : source_.last()) reached = source_.position();
    } else {
        const bool back = key == Key::up || key == Key::pageUp;
        const int most = key == Key::pageUp || key == Key::pageDown ? pageSize : 1;
        // Where a step finds no row, the source may stand anywhere: the last one found counts.
        for (int moved = 0; moved < most && (back ? source_.previous() : source_.next()); ++moved) {
            reached = source_.position();
        }
    }
    source_.moveTo(here);
    return reached;
}

bool GridNode::landOnAimedRow() {
    const auto aimed = std::exchange(aimedRow_, std::nullopt);
    if (!aimed) return false;
    const auto reached = source_.position();
    source_.moveTo(aimed);
    if (source_.position()) return true;
    source_.moveTo(reached);
    return false;
}

bool GridNode::dropsKey(Key key) {
    return dropsUnaimed(key, aimed_, screen.desktop());
}

void GridNode::loseAimAtGoneRow() {
    // The cursor stands now on a row that the user did not aim at: his next key, meant for the row that went, is told
    // and goes nowhere, and so do those after it until he aims again.
    // Already told, or already waiting for the user to aim: the notice is given once.
    if (screen.focus().current() != this || notice_ || !aimed_) return;
    // The user works in another window beside this one, as at the counter under a list of its lines that it has just
    // cancelled one of: he aims here anew at the rows as they are drawn when he comes back.
    if (screen.desktop().session().lacksFocus(screen)) return;
    notice_ = source_.goneNotice();
    goneUntold_ = notice_.has_value();
    aimed_ = false;
}

bool GridNode::isDrawn(RowSource::Bookmark row) const {
    return std::ranges::find(page, row, &Row::bookmark) != page.end();
}

bool GridNode::findsNoRowSeen() const {
    // A row that another station put into a grid drawn empty is none that the user saw: no step lands on it, and Down
    // adds a row of the grid's own, as typing there does.
    return !source_.position() && page.empty();
}

bool GridNode::standsOnDrawnRow() const {
    const auto here = source_.position();
    return here && currentRow >= 0 && currentRow < std::ssize(page) &&
           page[static_cast<std::size_t>(currentRow)].bookmark == *here;
}

bool GridNode::storeFor(Key key, const Node& owner) {
    if (!typing_) return true;
    auto& cell = column(column_);
    if (&owner != &cell) return leaveCell(key, true).way == Verdict::Way::on && !screen.focus().interrupted();
    // The column's own keys, its lookup for one, must work on typing that its check would refuse.
    if (!cell.settings.onLeave) cell.store();
    cancelTyping();
    return true;
}

Verdict GridNode::leaveCell(Key key, bool checked) {
    if (!hasRow()) return Verdict::goOn();
    auto& cell = column(column_);
    if (checked && !cell.verifyTyping()) return Verdict::stay();
    const auto verdict = cell.Node::tryLeave(key, checked);
    if (verdict.way == Verdict::Way::stay && !screen.wasAccepted()) {
        if (typing_) cell.editor.press(ctrl('A'));
        return verdict;
    }
    const bool mayWrite = typing_ && source_.position() == typingRow_ && (checked || !cell.settings.onLeave);
    typing_ = false;
    if (mayWrite) cell.store();
    cancelTyping();
    return verdict;
}

Verdict GridNode::tryLeave(Key key, bool checked) {
    const auto verdict = leaveCell(key, checked);
    return verdict.way == Verdict::Way::on ? Node::tryLeave(key, checked) : verdict;
}

bool GridNode::changeCell(Key key, const Action& move) {
    auto& focus = screen.focus();
    const auto passage = column(column_).passage(key);
    if (passage == Passage::hold) return false;
    const auto verdict = leaveCell(key, passage == Passage::check);
    if (verdict.way == Verdict::Way::stay || screen.isClosing()) return false;
    if (hasRow()) call(column(column_).settings.onLeft, key);
    if (verdict.way == Verdict::Way::to && !focus.interrupted()) focus.request(verdict.target->node());
    if (focus.interrupted()) return false;

    const auto before = source_.position();
    if (verdict.way == Verdict::Way::back) {
        column_ = enterableColumn(column_ - 1, -1).value_or(column_);
    } else {
        move();
    }
    enterCell(source_.position() != before);
    return !focus.interrupted();
}

void GridNode::enterCell(bool newRow) {
    if (newRow && hasRow()) call(onRowChange);
    auto usable = enterableColumn(column_, 1);
    if (!usable) usable = enterableColumn(0, 1);
    column_ = usable.value_or(column_);
    if (!hasRow()) return;
    call(column(column_).settings.onEnter);
    column(column_).entered();
}

std::optional<std::size_t> GridNode::enterableColumn(std::size_t start, int step) const {
    for (auto index = start; index < children.size(); index += static_cast<std::size_t>(step)) {
        const auto& field = column(index);
        if (!field.isVisible() || !field.isEnabled()) continue;
        if (!field.settings.canEnter || !hasRow() || field.settings.canEnter()) return index;
    }
    return std::nullopt;
}

bool GridNode::moveRows(int count) {
    arrival_ = std::abs(count) > 1 ? currentRow : (count > 0 ? pageSize - 1 : 0);
    auto reached = source_.position();
    if (!reached) return !findsNoRowSeen() && source_.last();
    if (landOnAimedRow()) return source_.position() != reached;
    const auto start = reached;
    for (int moved = 0; moved < std::abs(count) && (count > 0 ? source_.next() : source_.previous()); ++moved) {
        reached = source_.position();
    }
    source_.moveTo(reached);
    return reached != start;
}

void GridNode::advance() {
    if (const auto next = enterableColumn(column_ + 1, 1)) {
        column_ = *next;
        return;
    }
    column_ = 0;
    if (editable) moveRows(1);
}

bool GridNode::isOnEmptyRow() const {
    if (!editable) return false;
    if (!hasRow()) return true;
    if (typing_) return false;
    for (std::size_t index = 0; index < children.size(); ++index) {
        const FieldNode& cell = column(index);
        if (cell.isVisible() && !isBlankValue(cell.stored())) return false;
    }
    return true;
}

bool GridNode::press(Key key) {
    return pressInCell(key) || navigate(key);
}

bool GridNode::pressInCell(Key key) {
    if (typing_) return column(column_).press(key);
    const bool types = isCharacter(key) || key == Key::backspace || key == Key::del;
    if (!types || !mayEdit()) return false;
    if (!hasRow()) {
        // The typing goes into the last row where it was drawn; one added elsewhere since is none that the user saw,
        // and he types into a row of the grid's own.
        if (!source_.last() || !isDrawn(*source_.position())) {
            source_.moveTo(std::nullopt);
            call(onAppend);
        }
        if (!hasRow()) return true;
        // The column was chosen while no row could tell which columns may be entered: ask them now.
        const auto usable = enterableColumn(column_, 1);
        const auto chosen = usable ? usable : enterableColumn(0, 1);
        if (!chosen) return true;
        column_ = *chosen;
    }

    auto& cell = column(column_);
    cell.prepare();
    typing_ = cell.format.isTyped();
    typingRow_ = source_.position();
    source_.editing();
    if (key == Key::backspace) cell.editor.press(Key::end);
    return cell.press(key);
}

bool GridNode::navigate(Key key) {
    if (key == Key::enter && onChoose) {
        if (storeFor(key, *this)) call(onChoose);
    } else if (key == Key::enter) {
        if (isOnEmptyRow()) return false;
        changeCell(key, [this] { advance(); });
    } else if (key == Key::down) {
        changeCell(key, [this] {
            if (moveRows(1) || !onAppend) return;
            call(onAppend);
            column_ = 0;
        });
    } else if (key == Key::up || key == Key::pageUp || key == Key::pageDown) {
        changeCell(key, [&] { moveRows((isBackward(key) ? -1 : 1) * (key == Key::up ? 1 : pageSize)); });
    } else if (key == Key::home || key == ctrl(Key::home)) {
        changeCell(Key::home, [this] { landOnAimedRow() || source_.first(); });
    } else if (key == Key::end || key == ctrl(Key::end)) {
        changeCell(Key::end, [this] { landOnAimedRow() || source_.last(); });
    } else if (key == Key::left || key == Key::right) {
        const int step = isBackward(key) ? -1 : 1;
        const auto beside = [&] { return enterableColumn(column_ + static_cast<std::size_t>(step), step); };
        if (beside()) changeCell(key, [&] { column_ = beside().value_or(column_); });
    } else {
        return false;
    }
    return true;
}

void GridNode::leaveHeading(std::size_t index) {
    if (index >= children.size() || !isVisible() || !isEnabled() || !column(index).isVisible()) return;
    call(column(index).onHeadingLeft);
}

void GridNode::click(const Click& click) {
    const bool onCell = click.part >= 0 && click.row >= 0 && click.row < std::ssize(page);
    const auto bookmark = onCell ? std::optional{page[static_cast<std::size_t>(click.row)].bookmark} : std::nullopt;
    if (!screen.focus().takeByClick(*this) || !onCell) return;

    const auto wanted = static_cast<std::size_t>(click.part);
    // Toward a row drawn but taken out or changed since, the click goes nowhere and the typing goes with it, as with a
    // move key: nothing typed is stored on the way to an aim refused.
    if (bookmark != source_.position()) notice_ = whatBecameOf(*bookmark);
    if (notice_) return void(cancelTyping());
    bool refused = false;
    const auto aimThere = [&] {
        const auto before = source_.position();
        source_.moveTo(bookmark);
        column_ = wanted;
        // A row drawn but taken out or changed since takes no click, and the grid stays where it stood: one that went
        // or changed while the typing was being stored on the way.
        const auto changed = source_.position() ? source_.changedSinceShown() : source_.goneNotice();
        if (source_.position() && !changed) return;
        refused = true;
        notice_ = changed;
        source_.moveTo(before);
    };
    if (bookmark == source_.position() && wanted == column_) {
        aimThere();
    } else if (!changeCell(Key::click, aimThere)) {
        return;
    }
    if (refused) return;
    aimed_ = true;

    auto& cell = column(column_);
    if (click.twice) {
        const auto& own = cell.settings.onDoubleClick ? cell.settings.onDoubleClick : settings.onDoubleClick;
        if (own || onChoose) return storeFor(Key::click, *this) ? call(own ? own : onChoose) : void();
        if (!typing_ && mayEdit() && cell.format.isTyped()) {
            typeOver(cell.stored());
            cell.editor.setChanged(false);
        }
    } else if (wanted == column_ && cell.format.kind == ValueFormat::Kind::check) {
        pressInCell(Key::space);
    } else if (const auto bound = settings.keys.find(Key::click); bound != settings.keys.end()) {
        call(bound->second);
    }
}

void GridNode::scrollBy(int rows) {
    const auto move = [&] { moveRows(rows); };
    if (!screen.looksBefore(Key::click)) return;
    if (screen.focus().current() == this) {
        aimed_ = true;
        changeCell(rows < 0 ? Key::up : Key::down, move);
    } else if (moveRows(rows)) {
        call(onRowChange);
    }
}

void GridNode::scrollTo(double wanted) {
    const auto move = [&] {
        if (wanted <= 0 || wanted >= 1) return void(wanted <= 0 ? source_.first() : source_.last());
        const auto from = hasRow() ? source_.fraction() : std::nullopt;
        const int step = wanted < from.value_or(0.5) ? -1 : 1;
        if (!from) return void(moveRows(step * pageSize));
        for (int moved = 0; moved < longestDrag && (wanted - source_.fraction().value_or(wanted)) * step > 0; ++moved) {
            if (!moveRows(step)) break;
        }
    };
    if (!screen.looksBefore(Key::click)) return;
    if (screen.focus().current() == this) {
        aimed_ = true;
        changeCell(Key::click, move);
    } else {
        move();
        if (hasRow()) call(onRowChange);
    }
}

}  // namespace orvak::forms::detail
