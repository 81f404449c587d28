/*
 * Puts the public face of a form over the `detail::Screen` that it owns. The setters store into
 * the screen's fields and return the form for chaining, while `run`, `openAbove` and `showDuring`
 * hand control to the screen. Hooks end a screen through `accept` or `close`, which differ only in
 * the result they give it.
 */
#include "platform/forms/form.h"

#include "platform/forms/model/screen.h"

namespace orvak::forms {

// The screen is built first and passed on, because the `Panel` base needs the body of a screen
// that already exists.
Form::Form(Desktop& desktop, std::string id, std::string title)
    : Form{std::make_unique<detail::Screen>(desktop, std::move(id), std::move(title))} {}

// Bases are initialised before members, so `screen->body()` is read while the pointer still holds
// the screen; only then does it move into `screen_`.
Form::Form(std::unique_ptr<detail::Screen> screen) : Panel{screen->body()}, screen_{std::move(screen)} {}

// Defined here because the header only declares `detail::Screen`, and the `unique_ptr` needs the
// whole type to delete it.
Form::~Form() = default;

bool Form::run() {
    return screen_->run();
}

void Form::openAbove(std::shared_ptr<void> owner) {
    screen_->openAbove(std::move(owner));
}

Form& Form::staysOnTop() {
    screen_->staysOnTop = true;
    return *this;
}

Form& Form::hidesWindowsUnder() {
    screen_->hidesWindowsUnder = true;
    return *this;
}

bool Form::bringForward() {
    return screen_->bringForward();
}

void Form::showDuring(const Action& work) {
    screen_->showDuring(work);
}

Verdict Form::accept() {
    screen_->close(true);
    return Verdict::stay();
}

Verdict Form::close() {
    screen_->close(false);
    return Verdict::stay();
}

Verdict Form::refuse(const std::string& message, const MessageOptions& options) {
    auto shown = options;
    // Fills in the warning only where the caller chose no icon.
    if (!shown.icon) shown.icon = Icon::warning;
    desktop().message(message, shown);
    return Verdict::stay();
}

bool Form::isClosing() const {
    return screen_->isClosing();
}

Form& Form::size(int width, int height) {
    screen_->setWidth = width;
    screen_->setHeight = height;
    return *this;
}

Form& Form::place(Place place) {
    screen_->place = place;
    return *this;
}

Form& Form::borderless() {
    screen_->borderless = true;
    return *this;
}

Form& Form::fullScreen() {
    screen_->fullScreen = true;
    return *this;
}

Form& Form::title(std::string title) {
    screen_->title = std::move(title);
    return *this;
}

Form& Form::onOpen(Action action) {
    screen_->onOpen = std::move(action);
    return *this;
}

Form& Form::beginAnew() {
    screen_->beginAnotherPieceOfWork();
    return *this;
}

Form& Form::onOtherWindow(Action action) {
    screen_->onOtherWindow = std::move(action);
    return *this;
}

Form& Form::onFinish(Action action) {
    screen_->focus().onFinish = std::move(action);
    return *this;
}

// Uses the one `onFinish` slot, so whichever of the two is called last replaces the other.
Form& Form::acceptAtEnd() {
    return onFinish([this] { accept(); });
}

Form& Form::every(std::chrono::milliseconds interval, std::function<bool()> tick) {
    screen_->addTimer(interval, std::move(tick));
    return *this;
}

Panel& Form::buttons() {
    // The cast is unchecked: the handle of the buttons node has to be a `Panel`.
    return static_cast<Panel&>(*screen_->buttons().handle);
}

Button& Form::closeButton(std::string caption) {
    return buttons().button(std::move(caption), Icon::exit, [this] { close(); }).shortcut(Key::escape).unchecked();
}

Label& Form::legend(Key key, std::string caption, Action action) {
    // Without an action nothing is bound here, and the key does whatever it is bound to elsewhere.
    if (action) onKey(key, std::move(action));
    return screen_->keyHints().add<Label, detail::LabelNode>(std::move(caption), key);
}

Menu& Form::menuBar() {
    return screen_->menuBar;
}

void Form::press(Key key) {
    screen_->defer([this, key] { screen_->dispatch(key); });
}

Key Form::lastKey() const {
    return screen_->lastKey();
}

Desktop& Form::desktop() const {
    return screen_->desktop();
}

}  // namespace orvak::forms
