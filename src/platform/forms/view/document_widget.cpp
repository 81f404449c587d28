/*
 * Shows a document node's contents: a PDF, HTML, plain text or a widget of the node's own in a
 * viewer, or a picture by itself. The node's version number drives it: `sync` compares it with the
 * one last shown and builds the inner widget or decodes the picture anew when they differ, so new
 * contents under an old number stay unseen. The inner widgets take no focus; scrolling keys reach
 * them through a queue in the node, which `sync` empties. Sizes are counted in lines of a fixed
 * height.
 */
#include <QBuffer>
#include <QKeyEvent>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBrowser>

#include "platform/forms/view/keyboard.h"
#include "platform/forms/view/node_widget.h"

namespace orvak::forms::detail {
namespace {

constexpr int lineHeight = 22;

/// The pages of a PDF file, one under the other. Only those in sight are rendered.
class PdfPages : public QAbstractScrollArea {
public:
    // The buffer must be open before the document loads from it, and must outlive it: `file_` is
    // declared before `document_`, so it is destroyed after it.
    explicit PdfPages(const std::string& bytes) {
        file_.setData(QByteArray::fromStdString(bytes));
        file_.open(QIODevice::ReadOnly);
        document_.load(&file_);
        verticalScrollBar()->setSingleStep(2 * lineHeight);
        // The bar always takes its room, so its coming and going cannot change the viewport's
        // width, on which the size of the pages depends.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // Each page has a margin below it, and the first one above it too: two pages of 800 pixels
        // take 1600 and three margins.
        int total = theme::margin;
        for (int page = 0; page < document_.pageCount(); ++page) total += sizeOf(page).height() + theme::margin;
        // Where the pages are shorter than the viewport the end is negative; Qt then makes 0 the
        // sole value, and nothing scrolls.
        verticalScrollBar()->setRange(0, total - viewport()->height());
        verticalScrollBar()->setPageStep(viewport()->height());
        // The images were rendered for the old width, to which the pages were fitted.
        rendered_.clear();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter{viewport()};
        const auto sight = viewport()->rect();
        painter.fillRect(sight, theme::rule);
        if (document_.pageCount() == 0) {
            theme::drawText(painter, sight, "Não foi possível ler o arquivo PDF", theme::font(), theme::muted,
                            Qt::AlignHCenter);
        }
        // The pages drawn now are collected here and replace the cache at the end, so a page that
        // scrolls out of sight frees its image and memory does not grow with the length of the
        // document.
        std::map<int, QImage> inSight;
        int top = theme::margin - verticalScrollBar()->value();
        for (int page = 0; page < document_.pageCount() && top < sight.height(); ++page) {
            const QRect place{QPoint{(sight.width() - sizeOf(page).width()) / 2, top}, sizeOf(page)};
            top += place.height() + theme::margin;
            if (!place.intersects(sight)) continue;
            // Rendered in device pixels and drawn into a place in logical ones, so the text stays
            // sharp on a scaled screen.
            inSight[page] =
                rendered_.contains(page) ? rendered_[page] : document_.render(page, place.size() * devicePixelRatioF());
            // The sheet is painted first, so that whatever the image leaves transparent shows as
            // paper.
            painter.fillRect(place, theme::paper);
            painter.drawImage(place, inSight[page]);
        }
        rendered_ = std::move(inSight);
    }

private:
    // Fits the page to the width between the margins, enlarging it at most 1.7 times. A page 600
    // points wide becomes 900 pixels in a room of 900, but 1020 in a room of 1200. The size is
    // raised to at least 1 by 1, so a page without one does not divide by zero.
    QSize sizeOf(int page) const {
        constexpr qreal largestScale = 1.7;
        const auto points = document_.pagePointSize(page).expandedTo({1, 1});
        return (points * std::min(largestScale, (viewport()->width() - 2 * theme::margin) / points.width())).toSize();
    }

    QBuffer file_;
    QPdfDocument document_{nullptr};
    std::map<int, QImage> rendered_;
};

/// Shows HTML from outside without reading the files that it names.
class SealedBrowser : public QTextBrowser {
public:
    // A click on a link does not navigate, and each resource asked for is answered with the same
    // image of one pixel, whatever its address.
    SealedBrowser() { setOpenLinks(false); }
    QVariant loadResource(int, const QUrl&) override { return QImage{1, 1, QImage::Format_Mono}; }
};

// Left and right move the horizontal bar, the other keys the vertical one; home and end jump to
// its limits. Steps past a limit need no check, as the bar clamps its value.
void scrollByKey(QAbstractScrollArea& area, Key key) {
    auto* bar = key == Key::left || key == Key::right ? area.horizontalScrollBar() : area.verticalScrollBar();
    if (key == Key::home || key == Key::end) return bar->setValue(key == Key::home ? bar->minimum() : bar->maximum());
    const int step = key == Key::pageUp || key == Key::pageDown ? bar->pageStep() : bar->singleStep();
    bar->setValue(bar->value() + (isBackward(key) ? -step : step));
}

class ViewerWidget : public NodeWidget {
public:
    explicit ViewerWidget(DocumentNode& document) : NodeWidget{document}, document_{document} {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    void sync() override {
        NodeWidget::sync();
        if (!inner_ || version_ != document_.version) rebuild();
        // The queue is emptied as it is taken, so each key scrolls once, however often `sync`
        // runs.
        for (const Key key : std::exchange(document_.scrolling, {})) {
            auto event = pressOf(key);
            // Ignored beforehand, so that an accepted event afterwards means that the node's own
            // widget used the key and it must not scroll as well.
            event->ignore();
            // `event` is protected in QWidget but public in QObject, hence the cast; the call is
            // virtual and still reaches the widget's own.
            if (document_.type == DocumentNode::Type::widget) static_cast<QObject*>(inner_)->event(event.get());
            auto* area = qobject_cast<QAbstractScrollArea*>(inner_);
            // A widget that is no scroll area itself may hold one; the first found is scrolled.
            if (!area) area = inner_->findChild<QAbstractScrollArea*>();
            if (area && !event->isAccepted()) scrollByKey(*area, key);
        }
    }

protected:
    QSize measure() const override {
        return {theme::textWidth(Size::normal, settings().width > 0 ? settings().width : 110),
                lineHeight * (settings().lines > 0 ? settings().lines : 24)};
    }
    QSize minimumSizeHint() const override { return sizeHint().boundedTo({240, 3 * lineHeight}); }
    void resizeEvent(QResizeEvent*) override {
        // The node learns the size at which it is shown.
        document_.shownWidth = width();
        document_.shownHeight = height();
        placeInner();
    }
    void paint(QPainter& painter) override {
        theme::drawBox(painter, rect(), theme::paper, isFocused() ? theme::accent : theme::border, 1, 3);
    }

private:
    void placeInner() {
        // The two pixels left at each side keep the border drawn by `paint` uncovered. A resize
        // may come before the first `sync`, when there is no inner widget yet.
        if (inner_) inner_->setGeometry(rect().adjusted(2, 2, -2, -2));
    }

    void rebuild() {
        // The viewer owns the inner widget and deletes it here, so a node's `makeWidget` must give
        // a new one at each call.
        delete inner_;
        version_ = document_.version;
        inner_ = makeInner();
        inner_->setParent(this);
        if (auto* frame = qobject_cast<QFrame*>(inner_)) frame->setFrameShape(QFrame::NoFrame);
        // `findChildren` leaves out the widget itself, so it is added. None may take the focus, or
        // keys would go to it and not through the node's queue.
        for (auto* widget : inner_->findChildren<QWidget*>() + QList<QWidget*>{inner_}) {
            widget->setFocusPolicy(Qt::NoFocus);
            widget->setContextMenuPolicy(Qt::NoContextMenu);
        }
        placeInner();
        // Qt hides a widget when its parent is set, so it must be shown again.
        inner_->show();
        followGrowingText();
    }

    /// A text that has only been added to is a log, whose news is at its end.
    void followGrowingText() {
        auto* text = qobject_cast<QPlainTextEdit*>(inner_);
        if (!text) return;
        // From "a" to "ab" the view jumps to the end; from "a" to "b" it stays at the top. The
        // first text has no predecessor and is shown from its beginning.
        if (!shownText_.empty() && document_.contents.starts_with(shownText_)) text->moveCursor(QTextCursor::End);
        shownText_ = document_.contents;
    }

    QWidget* makeInner() const {
        if (document_.type == DocumentNode::Type::widget) return document_.makeWidget();
        if (document_.type == DocumentNode::Type::pdf) return new PdfPages{document_.contents};
        if (document_.type == DocumentNode::Type::html) {
            auto* browser = new SealedBrowser;
            browser->setHtml(theme::qt(document_.contents));
            return browser;
        }
        // Any other type falls through to plain text, in a fixed font and without wrapping, so
        // that columns stay aligned.
        auto* text = new QPlainTextEdit;
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setFont(theme::fixedFont());
        text->setPlainText(theme::qt(document_.contents));
        return text;
    }

    DocumentNode& document_;
    QWidget* inner_ = nullptr;
    std::string shownText_;
    int version_ = 0;
};

class ImageWidget : public NodeWidget {
public:
    explicit ImageWidget(DocumentNode& document) : NodeWidget{document}, document_{document} {}

    void sync() override {
        // Stores the new version and compares the old one in one step, so the picture is decoded
        // once for each change and not at each `sync`.
        if (std::exchange(version_, document_.version) != document_.version) {
            image_ = QImage::fromData(QByteArray::fromStdString(document_.contents));
        }
        NodeWidget::sync();
    }

protected:
    QSize measure() const override {
        const int high = lineHeight * (settings().lines > 0 ? settings().lines : 6);
        if (settings().width > 0) return {theme::textWidth(Size::normal, settings().width), high};
        // The width follows the picture's proportions up to four times the height. At 132 pixels
        // high, one of 200 by 100 asks for 264, and one of 800 by 100 is held to 528. Without a
        // picture the place is square.
        return {image_.isNull() ? high : std::min(4 * high, high * image_.width() / image_.height()), high};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    void paint(QPainter& painter) override {
        // Without a picture a size of 1 by 1 is scaled up, which gives the largest square that
        // fits: in 300 by 132 it is 132 wide and starts at 84.
        const auto fitted = (image_.isNull() ? QSize{1, 1} : image_.size()).scaled(size(), Qt::KeepAspectRatio);
        const QRect place{QPoint{width() - fitted.width(), height() - fitted.height()} / 2, fitted};
        if (!image_.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(place, image_);
        } else if (settings().icon != Icon::none) {
            const auto color =
                theme::colorOf(settings().tone == Tone::normal ? Tone::accent : settings().tone, isOnDark());
            const int inset = place.width() / 5;
            theme::drawBox(painter, place, theme::tint(color), Qt::transparent, 0, place.width() / 4.0);
            theme::drawIcon(painter, place.adjusted(inset, inset, -inset, -inset), settings().icon, color);
        }
    }

private:
    DocumentNode& document_;
    QImage image_;
    int version_ = 0;
};

}  // namespace

NodeWidget* makeDocumentWidget(DocumentNode& document) {
    if (document.kind == Node::Kind::image) return new ImageWidget{document};
    return new ViewerWidget{document};
}

}  // namespace orvak::forms::detail
