#include "platform/forms/view/notes_overlay.h"

#include <QTime>
#include <algorithm>

#include "platform/forms/view/theme.h"

namespace orvak::forms::detail {
namespace {

constexpr int widestText = 520;
constexpr int narrowestText = 340;
constexpr int air = 20;
constexpr int barHeight = 8;
constexpr int hintHeight = 24;

QSize sizeOf(const std::string& text) {
    return QFontMetrics{theme::font()}
        .boundingRect({0, 0, widestText, 0}, Qt::TextWordWrap, theme::qt(text).trimmed())
        .size();
}

void drawParagraph(QPainter& painter, const QRect& place, const std::string& text, const QColor& color) {
    painter.setFont(theme::font());
    painter.setPen(color);
    painter.drawText(place, Qt::TextWordWrap | Qt::AlignVCenter, theme::qt(text).trimmed());
}

/// Filled as far as the job has come; where that is not known, a mark runs along it.
void drawBar(QPainter& painter, const QRectF& bar, const Activity& activity) {
    constexpr int lapTime = 1400;
    QRectF filled = bar;
    if (activity.total > 0) {
        const auto share = static_cast<double>(activity.done) / static_cast<double>(activity.total);
        filled.setWidth(bar.width() * std::clamp(share, 0.0, 1.0));
    } else {
        const double lap = QTime::currentTime().msecsSinceStartOfDay() % lapTime / double{lapTime};
        filled =
            QRectF{bar.left() + bar.width() * (1.2 * lap - 0.25), bar.top(), bar.width() * 0.3, bar.height()} & bar;
    }
    theme::drawBox(painter, bar, theme::rule, Qt::transparent, 0, barHeight / 2.0);
    theme::drawBox(painter, filled, theme::accent, Qt::transparent, 0, barHeight / 2.0);
}

}  // namespace

NotesOverlay::NotesOverlay(const Session& session, QWidget* parent) : QWidget{parent}, session_{session} {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NotesOverlay::sync(const QRect& area) {
    setGeometry(area);
    raise();
}

void NotesOverlay::paintEvent(QPaintEvent*) {
    QPainter painter{this};
    paintActivities(painter);
    paintNotice(painter);
}

void NotesOverlay::paintNotice(QPainter& painter) const {
    if (session_.notice.empty()) return;
    constexpr int iconRoom = theme::margin + theme::iconSize + theme::padding;
    QRect card{{}, sizeOf(session_.notice) + QSize{iconRoom + air, 2 * theme::padding}};
    card.moveTopRight({width() - theme::margin, theme::lineGap});
    theme::drawShadow(painter, card, theme::cardRadius);
    theme::drawBox(painter, card, theme::focusWash, theme::colorOf(Tone::warning, true), 1, theme::cardRadius);
    theme::drawIcon(painter, QRect{card.left() + theme::margin, card.top(), theme::iconSize, card.height()},
                    Icon::information, theme::colorOf(Tone::warning));
    drawParagraph(painter, card.adjusted(iconRoom, 0, -theme::margin, 0), session_.notice, theme::ink);
}

void NotesOverlay::paintActivities(QPainter& painter) const {
    const auto activities = session_.activitiesOnTop();
    if (activities.empty()) return;
    const bool cancellable = std::ranges::any_of(activities, &Activity::cancellable);
    QSize inside{narrowestText, (cancellable ? hintHeight : 0) - theme::gap};
    for (const auto* activity : activities) {
        const auto text = sizeOf(activity->text);
        inside = {std::max(inside.width(), text.width() + 2),
                  inside.height() + text.height() + barHeight + 2 * theme::gap};
    }
    QRect card{{}, inside + QSize{2 * air, 2 * air}};
    card.moveCenter(rect().center());
    painter.fillRect(rect(), theme::tint(theme::navy, 50));
    theme::drawShadow(painter, card, theme::cardRadius);
    theme::drawBox(painter, card, theme::paper, Qt::transparent, 0, theme::cardRadius);

    QRect line{card.left() + air, card.top() + air, inside.width(), 0};
    for (const auto* activity : activities) {
        line.setHeight(sizeOf(activity->text).height());
        drawParagraph(painter, line, activity->text, theme::ink);
        drawBar(painter, QRect{line.left(), line.bottom() + theme::gap, line.width(), barHeight}, *activity);
        line.translate(0, line.height() + barHeight + 2 * theme::gap);
    }
    line.setHeight(hintHeight - theme::padding);
    if (cancellable) theme::drawText(painter, line, "Esc para cancelar", theme::captionFont(), theme::muted);
}

}  // namespace orvak::forms::detail
