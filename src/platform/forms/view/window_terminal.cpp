#include "platform/forms/view/window_terminal.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <thread>

#include "platform/base/error.h"
#include "platform/forms/view/application.h"
#include "platform/forms/view/window.h"

namespace orvak::forms::detail {
namespace {

/// A wait looks at its peer far more often than the window needs drawing.
constexpr Duration waitRedrawInterval{125};

class WindowTerminal : public Terminal {
public:
    explicit WindowTerminal(Session& session) : session_{session} {}

    void glance() override {
        if (!present()) return;
        // The first round may only map the window, and the second paint it.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    void idle(std::optional<Duration> limit) override {
        if (!present()) throw Error{ErrorNumber::unexpected, "Não há monitor em que abrir a janela do programa"};
        pump(limit, [this] { return session_.hasInput(); });
    }

    void sleep(Duration time) override {
        if (!present(waitRedrawInterval)) return std::this_thread::sleep_for(time);
        pump(time, [this, before = window_->inputCount()] { return window_->inputCount() != before; });
    }

    void withWidgets(const Action& work) override {
        startApplication();
        present();
        work();
    }

private:
    bool present(Duration freshFor = Duration::zero()) {
        if (!window_ && hasDisplay()) open();
        if (window_) window_->present(freshFor);
        return window_ != nullptr;
    }

    void open() {
        startApplication();
        window_ = std::make_unique<Window>(session_);
        // Where there is no window manager, nobody else sizes the window or gives it the keyboard.
        window_->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        window_->present();
        window_->showMaximized();
        QCoreApplication::processEvents();
        window_->activateWindow();
    }

    static void pump(std::optional<Duration> limit, const Condition& enough) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        if (limit) timer.start(*limit);
        while (!enough() && (!limit || timer.isActive()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    Session& session_;
    std::unique_ptr<Window> window_;
};

}  // namespace

std::unique_ptr<Terminal> makeWindowTerminal(Session& session) {
    return std::make_unique<WindowTerminal>(session);
}

}  // namespace orvak::forms::detail
