#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "platform/forms/model/session.h"

namespace orvak::forms::detail {

class MenuOverlay;
class NotesOverlay;
class Sheet;

/// The program's one window. It shows a session and puts the keys into its queue.
///
/// Its widgets point into the session's screens, so Qt may run only straight after `present`.
class Window : public QWidget {
public:
    explicit Window(Session& session);
    ~Window() override;

    /// Follows the session: opens and closes sheets, and has everything redrawn unless that was done less than
    /// `freshFor` ago.
    void present(Duration freshFor = Duration::zero());
    /// Rises with every key.
    int inputCount() const { return inputCount_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QRect sheetArea() const;
    void matchSheets(const std::vector<Screen*>& screens);
    void receive(Key key);
    void receiveText(const QString& text);

    Session& session_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    MenuOverlay* menu_;
    NotesOverlay* notes_;
    QString status_;
    std::chrono::steady_clock::time_point lastRedraw_;
    int inputCount_ = 0;
};

}  // namespace orvak::forms::detail
