#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/forms/key.h"
#include "platform/forms/look.h"

namespace orvak::forms {

namespace detail {
class Node;
}
class Control;

using Action = std::function<void()>;
/// Asked whenever the screen is redrawn, also while other screens lie over it: keep it cheap and harmless.
using Condition = std::function<bool()>;

/// A leave hook's answer: where the focus goes.
struct Verdict {
    enum class Way { on, stay, back, to };

    /// Where the key or the click leads.
    static Verdict goOn() { return {}; }
    static Verdict stay() { return {Way::stay}; }
    static Verdict goBack() { return {Way::back}; }
    static Verdict goTo(Control& target) { return {Way::to, &target}; }

    Way way = Way::on;
    Control* target = nullptr;
};

/// A function that may take the leaving `Key` and may answer a `Verdict`; one that answers nothing lets the focus go.
class LeaveHook {
public:
    LeaveHook() = default;

    template <class Hook>
    requires(std::invocable<Hook&, Key> || std::invocable<Hook&>) LeaveHook(Hook hook) {
        if constexpr (!std::invocable<Hook&, Key>) {
            *this = LeaveHook{[hook = std::move(hook)](Key) mutable { return hook(); }};
        } else if constexpr (std::is_void_v<std::invoke_result_t<Hook&, Key>>) {
            call_ = [hook = std::move(hook)](Key key) mutable {
                hook(key);
                return Verdict::goOn();
            };
        } else {
            call_ = std::move(hook);
        }
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    Verdict ask(Key key) const { return call_ ? call_(key) : Verdict::goOn(); }

private:
    std::function<Verdict(Key)> call_;
};

/// What the chained calls of `Chained` set.
struct ControlSettings {
    std::string name;
    std::string caption;
    std::string hint;
    Size size = Size::normal;
    Tone tone = Tone::normal;
    Align align = Align::left;
    Icon icon = Icon::none;
    int width = 0;
    int lines = 0;
    bool stretches = false;
    bool shown = true;
    bool enabled = true;
    Condition visibleWhen;
    Condition enabledWhen;
    KeyPolicy policy = nullptr;
    std::map<Key, Action> keys;
    std::function<bool(Key)> onAnyKey;
    Condition canEnter;
    Action onEnter;
    LeaveHook onLeave;
    std::function<void(Key)> onLeft;
    Action onClick;
    Action onDoubleClick;
};

/// Anything on a screen. Controls are made by a `Panel` and live as long as their `Form`.
class Control {
public:
    explicit Control(detail::Node& node) : node_{node} {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    /// Takes the focus once the running hook has returned, whatever that hook answers; before `run`, at the opening.
    /// The control that has the focus is not checked. If this one cannot be entered, the next that can is.
    void focus();
    bool hasFocus() const;
    /// False also when a panel around it is hidden or disabled.
    bool isVisible() const;
    bool isEnabled() const;

    /// For `platform` only.
    detail::Node& node() const { return node_; }

protected:
    ControlSettings& settings();

private:
    detail::Node& node_;
};

/// The calls that all controls share. Each answers the control, so that they chain; all may be made at any time.
template <class Self>
class Chained : public Control {
public:
    using Control::Control;

    /// The name by which tests and scripts find it, where its caption will not do.
    Self& named(std::string name) { return with(&ControlSettings::name, std::move(name)); }
    Self& caption(std::string text) { return with(&ControlSettings::caption, std::move(text)); }
    /// Shown in the status line while it has the focus.
    Self& hint(std::string text) { return with(&ControlSettings::hint, std::move(text)); }
    Self& size(Size size) { return with(&ControlSettings::size, size); }
    Self& tone(Tone tone) { return with(&ControlSettings::tone, tone); }
    Self& align(Align align) { return with(&ControlSettings::align, align); }
    Self& icon(Icon icon) { return with(&ControlSettings::icon, icon); }
    /// Room on the screen in characters, whatever may be typed.
    Self& width(int characters) { return with(&ControlSettings::width, characters); }
    /// Height of a grid, viewer or picture, in lines; a grid or viewer grows beyond it on a full screen.
    Self& lines(int count) { return with(&ControlSettings::lines, count); }
    /// Takes the width that is left over.
    Self& stretch() { return with(&ControlSettings::stretches, true); }

    Self& show(bool shown = true) { return with(&ControlSettings::shown, shown); }
    Self& hide() { return show(false); }
    Self& enable(bool enabled = true) { return with(&ControlSettings::enabled, enabled); }
    Self& disable() { return enable(false); }
    Self& visibleWhen(Condition test) { return with(&ControlSettings::visibleWhen, std::move(test)); }
    Self& enabledWhen(Condition test) { return with(&ControlSettings::enabledWhen, std::move(test)); }

    /// Which keys leave it, and which of those are checked. On a panel: for all inside that name no policy.
    Self& keys(KeyPolicy policy) { return with(&ControlSettings::policy, policy); }
    /// Runs `action` in place of the key's usual work while the focus is on or inside this control. The innermost
    /// binding wins. What was typed is stored first, unchecked.
    Self& onKey(Key key, Action action) {
        settings().keys[key] = std::move(action);
        return static_cast<Self&>(*this);
    }
    Self& ignore(Key key) {
        return onKey(key, [] {});
    }
    /// Sees every key that `onKey` does not name, and answers whether it dealt with it. For searching as one types.
    Self& onAnyKey(std::function<bool(Key)> hook) { return with(&ControlSettings::onAnyKey, std::move(hook)); }
    /// Runs when a mouse click has brought the focus to the control or left it there.
    Self& onClick(Action action) { return with(&ControlSettings::onClick, std::move(action)); }
    Self& onDoubleClick(Action action) { return with(&ControlSettings::onDoubleClick, std::move(action)); }

    /// Asked each time the focus is about to come; false passes it on to the next control.
    Self& canEnter(Condition test) { return with(&ControlSettings::canEnter, std::move(test)); }
    /// Looks as usual but never takes the focus.
    Self& skip() {
        return canEnter([] { return false; });
    }
    /// The focus has come. Not run again after a dialog or a refusal.
    Self& onEnter(Action action) { return with(&ControlSettings::onEnter, std::move(action)); }
    /// The check: the user wants to leave. Esc does not ask it.
    Self& onLeave(LeaveHook hook) { return with(&ControlSettings::onLeave, std::move(hook)); }
    /// The focus has gone, by that key or, with `Key::none`, by a call to `focus`. The next control is chosen after it.
    Self& onLeft(std::function<void(Key)> hook) { return with(&ControlSettings::onLeft, std::move(hook)); }

private:
    template <class T>
    Self& with(T ControlSettings::*setting, std::type_identity_t<T> value) {
        settings().*setting = std::move(value);
        return static_cast<Self&>(*this);
    }
};

}  // namespace orvak::forms
