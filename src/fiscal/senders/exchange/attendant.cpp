#include "fiscal/senders/exchange/attendant.h"

#include "common/screens/main_window.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::senders {
namespace {

constexpr int statusWidth = 52;

/// Outside programs break their lines in every way, the monitor's failure display with form feeds.
std::string withPlainLineEnds(const std::string& text) {
    return trimRight(join(splitLines(replaceAll(text, "\f", "\n")), "\n"));
}

class DesktopAttendant final : public Attendant {
public:
    DesktopAttendant(forms::Desktop& desktop, StatusLine line) : desktop_{desktop}, line_{std::move(line)} {}

    void tell(const std::string& text, const Title& title) override {
        desktop_.message(withPlainLineEnds(text), {.title = title});
    }

    bool confirm(const std::string& question, Preset preset) override {
        return desktop_.confirm(question, {.preset = preset == Preset::yes ? forms::Answer::yes : forms::Answer::no});
    }

    void status(const std::string& text) override {
        if (text == status_) return;
        status_ = text;
        if (line_) line_(text);
        desktop_.repaint();
    }

    void notice(const std::string& text) override { desktop_.notice(withPlainLineEnds(text)); }

    void showDuring(const std::string& id, const std::string& heading, const std::function<void()>& work) override {
        forms::Form form{desktop_, id, "Envio para a SEFAZ"};
        form.heading(heading).icon(forms::Icon::send);
        form.label([this] { return status_; }).width(statusWidth);
        form.showDuring(work);
    }

    void awaitKey(const std::string& text) override { desktop_.pause(text); }

private:
    Waited poll(const std::function<bool()>& done, Limit limit) override {
        const std::string text = status_.empty() ? "Aguarde a resposta do emissor" : status_;
        switch (desktop_.wait(done, {.text = text, .limit = limit})) {
            case forms::WaitOutcome::done:
                return Waited::done;
            case forms::WaitOutcome::cancelled:
                return Waited::cancelled;
            case forms::WaitOutcome::timedOut:
                break;
        }
        return Waited::timedOut;
    }

    forms::Desktop& desktop_;
    StatusLine line_;
    std::string status_;
};

class WindowKeeper final : public Attendant {
public:
    WindowKeeper(Attendant& inner, forms::Desktop& desktop) : inner_{inner}, window_{desktop, desktop.windowTitle()} {}

    void tell(const std::string& text, const Title& title) override {
        window_.bringBack();
        inner_.tell(text, title);
    }

    bool confirm(const std::string& question, Preset preset) override {
        window_.bringBack();
        return inner_.confirm(question, preset);
    }

    void status(const std::string& text) override { inner_.status(text); }

    void notice(const std::string& text) override {
        window_.bringBack();
        inner_.notice(text);
    }

    void awaitKey(const std::string& text) override {
        window_.bringBack();
        inner_.awaitKey(text);
    }

    void showDuring(const std::string& id, const std::string& heading, const std::function<void()>& work) override {
        inner_.showDuring(id, heading, work);
    }

private:
    Waited poll(const std::function<bool()>& done, Limit limit) override { return inner_.wait(done, limit); }

    Attendant& inner_;
    common::RememberedWindow window_;
};

}  // namespace

Waited Attendant::wait(const std::function<bool()>& done, Limit limit) {
    if (done()) return Waited::done;
    const Waited waited = poll(done, limit);
    return waited == Waited::done || done() ? Waited::done : waited;
}

bool Attendant::pause(std::chrono::milliseconds time) {
    return poll([] { return false; }, time) != Waited::cancelled;
}

Outcome Attendant::report(const Error& error, const std::string& onEscape) {
    if (error.number() != ErrorNumber::cancelled) {
        tell(error.message());
        return Outcome::failed;
    }
    if (!onEscape.empty()) tell(onEscape);
    return Outcome::abandoned;
}

Error escaped() {
    return {ErrorNumber::cancelled, cancelledByOperator};
}

std::shared_ptr<Attendant> attendantAt(forms::Desktop& desktop, StatusLine status) {
    return std::make_shared<DesktopAttendant>(desktop, std::move(status));
}

std::shared_ptr<Attendant> keepingWindow(Attendant& inner, forms::Desktop& desktop) {
    return std::make_shared<WindowKeeper>(inner, desktop);
}

}  // namespace orvak::senders
