#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/forms/desktop.h"
#include "platform/forms/menu.h"
#include "platform/forms/panel.h"

namespace orvak::forms {

namespace detail {
class Screen;
}

/// A screen: describe it, then `run` it. See docs/screens.md.
///
/// Esc closes it unchecked, unless it is bound with `onKey` or is a button's shortcut. After the last control the
/// focus returns to the first, unless there is an `onFinish`.
class Form : public Panel {
public:
    /// `id` is the name by which tests and scripts know the screen.
    Form(Desktop& desktop, std::string id, std::string title);
    ~Form() override;

    /// Shows the screen over the others and works it until a hook closes it. True when that was by `accept`.
    /// An exception from a hook goes to the desktop's error handler and the screen carries on.
    bool run();
    /// Shows the screen above the others, where it stays, and returns at once, leaving its opener free: keys and clicks
    /// go to whichever window has the focus, and each shows what the other writes. `owner` owns this form and all that
    /// its hooks use; the desktop holds it until the form closes, and once the program has returned serves the form
    /// until then. Closing either window leaves the other as it was.
    void openAbove(std::shared_ptr<void> owner);
    /// Opened above, it stays above the windows opened above later beside it.
    Form& staysOnTop();
    /// Opened above, it hides the windows under it while it is open, as a window of its own does: they take no key
    /// and no click until it closes. A window opened above without it only covers them, and they still take the keys
    /// once they have the focus.
    Form& hidesWindowsUnder();
    /// Gives the focus to this screen opened above, as a click on it would. False once it has closed, or while a
    /// later screen that holds its opener stands over it.
    bool bringForward();
    /// Shows the screen, taking no input, for as long as `work` runs.
    void showDuring(const Action& work);

    /// Both close the screen once the running hook has returned. Their answer is for a leave hook to return.
    Verdict accept();
    Verdict close();
    /// Shows the message; a leave hook that returns this keeps the focus.
    Verdict refuse(const std::string& message, const MessageOptions& options = {});
    bool isClosing() const;

    /// Fills the window, as the main screen and the counters do. Other screens are as large as their contents.
    Form& fullScreen();
    /// A window of that size in pixels, whatever its contents ask; the display bounds it.
    Form& size(int width, int height);
    /// Its one control fills it to its edges, without margins: a window that is only a page.
    Form& borderless();
    /// Centred, unless placed elsewhere.
    Form& place(Place place);
    Form& title(std::string title);
    /// Runs once the screen is on show, before any control is entered.
    Form& onOpen(Action action);
    /// What the screen shows from now on is another piece of work, though its fields may show what they showed (a
    /// report re-armed after its run): a list beside one of its fields, opened before, hands nothing over.
    Form& beginAnew();
    /// Runs after each event that another window taking input beside this one has dealt with, such as a list kept above
    /// it: there the screen reads again what that window may have written.
    Form& onOtherWindow(Action action);
    /// Enter has left the last control above the buttons at the foot.
    Form& onFinish(Action action);
    Form& acceptAtEnd();
    /// Runs at that interval while this screen takes input, also during waits, for as long as it answers true.
    Form& every(std::chrono::milliseconds interval, std::function<bool()> tick);

    /// The row at the foot, to the right, for the screen's buttons.
    Panel& buttons();
    /// Adds there a button that closes the screen unchecked and that Esc presses.
    Button& closeButton(std::string caption = "Sair");
    /// Adds to the strip of key hints at the foot; a click on the hint presses the key. The caption may name the key
    /// itself ("<F2> Consulta", "F3 - Busca"). With an `action`, the key is also bound to it for the whole screen.
    Label& legend(Key key, std::string caption, Action action = {});
    /// The bar at the top. Alt with a letter, or F10, opens it.
    Menu& menuBar();

    /// Acts as if the key had been pressed, once the running hook has returned and before anything typed ahead.
    void press(Key key);
    /// The key that is being dealt with, or that was last.
    Key lastKey() const;
    Desktop& desktop() const;

private:
    explicit Form(std::unique_ptr<detail::Screen> screen);

    std::unique_ptr<detail::Screen> screen_;
};

}  // namespace orvak::forms
