#pragma once

#include <QAbstractScrollArea>

#include "platform/print/engine/pages.h"

namespace orvak::print {

/// The pages of a report, one under the other. Only those in sight are painted, and those not yet laid out are, a few
/// at a time, while the user looks at the first.
class PageView : public QAbstractScrollArea {
public:
    /// `pages` must outlive the view.
    explicit PageView(const Pages& pages);

    /// Keeps the top of the view on the same line.
    void zoom(double factor);

private:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void fitScrollBars();
    QSize pageSize() const;

    const Pages& pages_;
    double pixelsPerMillimetre_ = 4.6;
};

}  // namespace orvak::print
