#pragma once

#include <QWidget>

#include "platform/forms/model/session.h"

namespace orvak::forms::detail {

/// Draws over the screens what is not part of any: the notice, and the waits and jobs under way.
class NotesOverlay : public QWidget {
public:
    NotesOverlay(const Session& session, QWidget* parent);

    void sync(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintNotice(QPainter& painter) const;
    void paintActivities(QPainter& painter) const;

    const Session& session_;
};

}  // namespace orvak::forms::detail
