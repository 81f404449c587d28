#pragma once

#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/menu.h"
#include "platform/forms/model/focus.h"
#include "platform/forms/model/grid_node.h"
#include "platform/forms/model/session.h"

namespace orvak::forms::detail {

/// What stands behind a `Form`: its controls and the loop that deals out its input.
class Screen : public Layer {
public:
    /// A menu bar's entry as of the last refresh.
    struct Pad {
        std::string caption;
        bool enabled = true;
    };

    Screen(Desktop& desktop, std::string id, std::string title);

    Desktop& desktop() const { return desktop_; }
    const std::string& id() const { return id_; }
    Focus& focus() { return focus_; }
    const Focus& focus() const { return focus_; }
    /// Holds the other three, and the form's own key bindings.
    Node& root() { return root_; }
    Node& body() const { return *root_.children[0]; }
    Node& keyHints() const { return *root_.children[1]; }
    Node& buttons() const { return *root_.children[2]; }
    /// Called for each new node.
    void enrol(Node& node);
    /// Rises whenever a control is added.
    int structure() const { return structure_; }
    /// Rises at each new piece of work that the screen stands for though its fields may show what they showed (a
    /// report run and the screen re-armed for the next): what a list beside one of them was opened for is over.
    int pieceOfWork() const { return pieceOfWork_; }
    void beginAnotherPieceOfWork() { ++pieceOfWork_; }

    bool run();
    /// Puts the screen on show, kept above the others, and returns at once: the loop of the screen under it serves it
    /// too. `owner`, which owns this screen, is dropped once it has closed.
    void openAbove(std::shared_ptr<void> owner);
    /// Gives the focus to this screen kept above, if it is open and takes input.
    bool bringForward();
    /// One turn of the loop of the screen that holds the input: the next deferred event, due timer or input, dealt to
    /// the one of the session's `windows` that it is for.
    static void serveTurn(Session& session);
    void showDuring(const Action& work);
    void close(bool accepted);
    bool isClosing() const { return closing_; }
    bool wasAccepted() const { return closing_ && accepted_; }
    void refresh() override;
    bool readRows() override;

    void dispatch(Key key);
    Key lastKey() const { return lastKey_; }
    /// Runs `action` as an event of its own once the running hook has returned, before anything typed ahead.
    void defer(Action action) { deferred_.push_back(std::move(action)); }
    /// Stores what was typed in the focused field, asking no hook.
    void storeUnchecked();
    /// What a click on a node does.
    void click(Node& node, const Click& click);
    /// Before a key or a pointer's act counts, which the view may hand to a node itself, as the wheel: what the focused
    /// node would act on unseen is told, and then the act goes nowhere. False then.
    bool looksBefore(Key key);
    void openMenu(std::size_t pad);

    void addTimer(Duration interval, std::function<bool()> tick);
    void runDueTimers();
    std::optional<Duration> untilNextTimer() const;

    /// The focused control's hint.
    std::string hint() const;

    std::string title;
    bool fullScreen = false;
    /// Set for a window whose one control fills it to its edges.
    bool borderless = false;
    Place place = Place::centre;
    /// Set for a screen that leaves its opener free: see `openAbove`.
    bool keptAbove = false;
    /// Kept above, it stays above those kept later beside it.
    bool staysOnTop = false;
    /// Kept above, it hides the windows under it while it is open: see `Session::inSight`.
    bool hidesWindowsUnder = false;
    /// Of a window of a set size, in pixels; 0 where its contents give it.
    int setWidth = 0;
    int setHeight = 0;
    /// Set for a message box.
    std::optional<std::string> message;
    Icon messageIcon = Icon::none;
    Action onOpen;
    Action onOtherWindow;
    Menu menuBar;
    std::vector<Pad> pads;
    /// Whether the window is too small to show all of it at once, so that it scrolls; the view keeps it true.
    bool scrolls = false;
    /// The size of the window as the view last drew it, in pixels.
    int shownWidth = 0;
    int shownHeight = 0;

private:
    struct Timer {
        Duration interval;
        std::function<bool()> tick;
        Duration due{0};
        bool busy = false;
    };

    /// What `run` and `openAbove` do first.
    void begin();
    void handle(const Action& event);
    /// Tells what the focused control owes the user, if anything: true when it did.
    bool tellsNotice();
    bool runBinding(Key key);
    bool pressButton(Key key);
    bool runHotKey(Key key);
    bool runMenuKey(Key key);
    bool turnPage(Key key);

    Desktop& desktop_;
    Session& session_;
    std::string id_;
    Focus focus_{*this};
    int structure_ = 0;
    int pieceOfWork_ = 0;
    Node root_{*this, nullptr, Node::Kind::column};
    std::vector<PagesNode*> pages_;
    std::deque<Action> deferred_;
    std::list<Timer> timers_;
    Key lastKey_ = Key::none;
    bool closing_ = false;
    bool accepted_ = false;
};

}  // namespace orvak::forms::detail
