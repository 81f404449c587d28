#pragma once

#include <vector>

#include "platform/forms/model/node.h"

namespace orvak::forms::detail {

/// Which control of a screen has the keyboard, and the order in which the hooks run when that changes:
/// `onLeave` and `onLeft` of the one, then `canEnter` and `onEnter` of the other.
class Focus {
public:
    explicit Focus(Screen& screen) : screen_{screen} {}

    /// Controls are visited in the order of enrolment; those at the foot of the screen come last.
    void enrol(Node& node, bool atFoot);
    const std::vector<Node*>& order() const { return order_; }
    Node* current() const { return current_; }
    /// For a screen that is about to open.
    void reset();

    /// Asks for the focus on a control, or on the first inside a panel. `settle` grants it.
    void request(Node& node) { requested_ = &node; }
    /// Whether a hook has closed the screen or asked for the focus, so that whatever was under way must stop.
    bool interrupted() const;
    /// After hooks have run: grants requests, and moves on from a control that was hidden or disabled.
    void settle();

    /// The user leaves the current control by that key.
    void leave(Key key);
    /// The user has clicked `node`. True when it has the focus afterwards.
    bool takeByClick(Node& node);
    /// Whether the control would take the focus now: available, and its `canEnter` willing.
    bool mayTake(const Node& node) const;
    /// Runs the current control's check as for a click, and leaves the focus there. True when it passed.
    bool checkInPlace();

    Action onFinish;

private:
    Verdict check(Key key);
    void follow(const Verdict& verdict, Key key);
    void grant(Node& wanted, Key key);
    void depart(Key key);
    /// Enters the first control that will have it, from `start` on. False when it met the end first.
    bool enterFrom(int start, int step, bool wrap, const Node* within = nullptr);
    void enter(Node& node);
    int indexOf(const Node& node) const;

    Screen& screen_;
    std::vector<Node*> order_;
    std::size_t atFoot_ = 0;
    Node* current_ = nullptr;
    Node* requested_ = nullptr;
    /// Where the focus was last.
    int last_ = 0;
    /// The user has turned to a page that has nothing to enter.
    bool parked_ = false;
};

}  // namespace orvak::forms::detail
