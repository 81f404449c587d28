/*
 * Moves the keyboard among a screen's controls, which order_ holds in the order they are visited.
 * A control is left through depart and the next is found by enterFrom and taken by enter; leave
 * and takeByClick first put the current control's check, and follow carries out its verdict. Hooks
 * run along the way and may close the screen or request another control, so interrupted is asked
 * after them and the rest of the move is dropped. A request is only noted in requested_ until
 * settle or follow grants it.
 */
#include "platform/forms/model/focus.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/forms/model/screen.h"

namespace orvak::forms::detail {
namespace {

/// Hooks that send the focus on more often than this are sending it round in a circle.
constexpr int mostRedirections = 500;

bool mayEnter(const Node& node) {
    return node.isAvailable() && (!node.settings.canEnter || node.settings.canEnter());
}

void turnPagesTo(const Node& node) {
    for (Node* outer = node.parent; outer; outer = outer->parent) {
        if (outer->kind == Node::Kind::pages) static_cast<PagesNode*>(outer)->reveal(node);
    }
}

}  // namespace

void Focus::enrol(Node& node, bool atFoot) {
    // Body controls go in ahead of those at the foot: with A, B and a foot control F enrolled, a
    // new body control C gives A, B, C, F.
    order_.insert(order_.end() - static_cast<std::ptrdiff_t>(atFoot ? 0 : atFoot_), &node);
    if (atFoot) ++atFoot_;
}

void Focus::reset() {
    current_ = nullptr;
    last_ = 0;
    parked_ = false;
}

bool Focus::interrupted() const {
    return requested_ || screen_.isClosing();
}

// Each round takes one step, as its hooks may call for another. It ends when the current control
// is available, the user is parked on a page, or no control will have the focus.
void Focus::settle() {
    for (int round = 0; !screen_.isClosing(); ++round) {
        if (round > mostRedirections) {
            requested_ = nullptr;
            throw Error{ErrorNumber::unexpected, "O foco não encontra onde parar na tela " + screen_.id()};
        }
        if (requested_) {
            // The request is cleared before it is granted, so that one made by a hook meanwhile is
            // kept for the next round.
            grant(*std::exchange(requested_, nullptr), Key::none);
        } else if (current_ && !current_->isAvailable()) {
            // With current_ now empty, the next round searches from the place just left.
            depart(Key::none);
        } else if (current_ || parked_ || !enterFrom(last_, 1, true)) {
            return;
        }
    }
}

void Focus::leave(Key key) {
    parked_ = false;
    if (current_) follow(check(key), key);
}

bool Focus::takeByClick(Node& node) {
    if (current_ == &node) return true;
    if (!node.isAvailable()) return false;
    const Node* before = current_;
    // The node is judged again after the check, whose hooks may have disabled it.
    if (!checkInPlace() || !mayEnter(node)) return false;
    if (before) depart(Key::click);
    if (!interrupted()) enter(node);
    return current_ == &node && !interrupted();
}

bool Focus::mayTake(const Node& node) const {
    return mayEnter(node);
}

bool Focus::checkInPlace() {
    if (!current_) return true;
    const auto verdict = check(Key::click);
    if (verdict.way == Verdict::Way::on && !interrupted()) return true;
    // Any verdict but on is carried out here, so after false the focus may already be elsewhere.
    follow(verdict, Key::click);
    return false;
}

Verdict Focus::check(Key key) {
    const auto passage = current_->passage(key);
    // Hold keeps the user here without running the check or preparing the control again.
    if (passage == Passage::hold) return Verdict::stay();
    const auto verdict = current_->tryLeave(key, passage == Passage::check);
    if (verdict.way == Verdict::Way::stay) current_->prepare();
    return verdict;
}

void Focus::follow(const Verdict& verdict, Key key) {
    if (screen_.isClosing()) return;
    // A request made by a hook during the check wins over the verdict, even over stay.
    if (!requested_ && verdict.way == Verdict::Way::to) requested_ = &verdict.target->node();
    if (requested_) return grant(*std::exchange(requested_, nullptr), key);
    if (verdict.way == Verdict::Way::stay) return;

    depart(key);
    if (interrupted()) return;
    if (verdict.way == Verdict::Way::back || isBackward(key)) {
        // Backwards there is no wrapping: Up in the first field must not land on the last button.
        if (!enterFrom(last_ - 1, -1, false)) enterFrom(last_, 1, true);
        return;
    }
    const bool finishes = onFinish && key == Key::enter;
    const auto* body = finishes ? &screen_.body() : nullptr;
    // When Enter can finish, the search stays within the body and does not wrap, so finding
    // nothing means that the last field was left. Only then does onFinish run, and the focus goes
    // on round the screen unless that interrupted it.
    if (enterFrom(last_ + 1, 1, !finishes, body) || !finishes) return;
    call(onFinish);
    if (!interrupted()) enterFrom(last_ + 1, 1, true);
}

void Focus::grant(Node& wanted, Key key) {
    // A column never holds the focus itself: its grid takes it, with that column chosen.
    Node& target = wanted.parent && wanted.parent->kind == Node::Kind::grid ? *wanted.parent : wanted;
    if (&target != &wanted) static_cast<GridNode&>(target).chooseColumn(wanted);
    if (&target == current_ && target.isAvailable()) return target.prepare();

    if (current_) depart(key);
    if (interrupted()) return;
    const auto first = std::ranges::find_if(order_, [&](const Node* node) { return node->isInside(target); });
    // If nothing enrolled lies inside the target, start equals the count, and the search wraps to
    // the first control.
    const auto start = static_cast<int>(first - order_.begin());
    if (target.parent && target.parent->kind == Node::Kind::pages) {
        turnPagesTo(target);
        // A page is searched only within itself. When nothing there can be entered, parked_ stops
        // settle from pulling the user off the page he turned to.
        parked_ = !enterFrom(0, 1, false, &target);
    } else {
        enterFrom(start, 1, true);
    }
}

void Focus::depart(Key key) {
    // The typing is stored while current_ still names the control; departed and onLeft then run
    // with no control current.
    screen_.storeUnchecked();
    Node& node = *std::exchange(current_, nullptr);
    last_ = indexOf(node);
    node.departed(key);
    call(node.settings.onLeft, key);
}

bool Focus::enterFrom(int start, int step, bool wrap, const Node* within) {
    const auto count = static_cast<int>(order_.size());
    for (int tried = 0; tried < count; ++tried) {
        const int index = start + tried * step;
        if (!wrap && (index < 0 || index >= count)) break;
        // Adding count keeps the index in range: of 5 controls, start 5 gives 0, and start 4 goes
        // on to 0 and 1.
        Node& node = *order_[static_cast<std::size_t>((index + count) % count)];
        const bool willing = (!within || node.isInside(*within)) && mayEnter(node);
        // True though nothing was entered: canEnter has changed the course, and the caller must
        // not search further.
        if (interrupted()) return true;
        if (!willing) continue;
        enter(node);
        return true;
    }
    return false;
}

void Focus::enter(Node& node) {
    current_ = &node;
    last_ = indexOf(node);
    parked_ = false;
    turnPagesTo(node);
    node.prepare();
    call(node.settings.onEnter);
    // Skipped when onEnter sent the focus on or closed the screen, as the user has not arrived
    // here.
    if (!interrupted()) node.entered();
}

int Focus::indexOf(const Node& node) const {
    return static_cast<int>(std::ranges::find(order_, &node) - order_.begin());
}

}  // namespace orvak::forms::detail
