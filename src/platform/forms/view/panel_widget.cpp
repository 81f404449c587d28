#include <QBoxLayout>
#include <QGridLayout>
#include <algorithm>

#include "platform/forms/view/node_widget.h"

namespace orvak::forms::detail {
namespace {

using Kind = Node::Kind;

constexpr int titleHeight = 24;
constexpr int tabHeight = 40;

bool isPanel(const Node& node) {
    return node.kind <= Kind::pages;
}

template <class Test>
bool anyChild(const Node& node, Test test) {
    return std::ranges::any_of(node.children, [&](const auto& child) { return test(*child); });
}

/// Whether it, or something in it, has a use for more height.
bool isTall(const Node& node) {
    if (node.kind == Kind::spacer) return node.parent->kind != Kind::row;
    if (node.kind == Kind::grid || node.kind == Kind::viewer || node.kind == Kind::pages) return true;
    return anyChild(node, isTall);
}

/// How strongly a control in a row claims the spare width; the strongest share it.
int claimToWidth(const Node& node) {
    if (node.settings.stretches || (node.kind == Kind::spacer && node.parent->kind == Kind::row)) return 4;
    if (isPanel(node) && node.kind != Kind::tiles && node.settings.width > 0) return 0;
    if (node.kind == Kind::grid || node.kind == Kind::viewer || node.kind == Kind::pages || node.kind == Kind::tiles)
        return 3;
    if (anyChild(node, [](const Node& child) { return claimToWidth(child) == 3; })) return 3;
    if (node.kind == Kind::group || node.kind == Kind::banner) return 1;
    return anyChild(node, [](const Node& child) { return claimToWidth(child) > 0; }) ? 1 : 0;
}

/// The width of the captions that begin a column's lines.
int captionColumnOf(const Node& column) {
    int widest = 0;
    for (const auto& line : column.children) {
        const bool startsRow = line->kind == Kind::row && !line->children.empty();
        widest = std::max(widest, captionWidthBeside(startsRow ? *line->children.front() : *line));
    }
    return widest;
}

class PanelWidget : public NodeWidget {
public:
    explicit PanelWidget(Node& node) : NodeWidget{node} {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    void sync() override {
        NodeWidget::sync();
        for (auto* child : children_) child->sync();
    }

protected:
    NodeWidget* adopt(Node& child, int captionColumn = 0) {
        children_.push_back(makeWidget(child, captionColumn));
        children_.back()->setParent(this);
        return children_.back();
    }

    void mousePressEvent(QMouseEvent*) override {}

    std::vector<NodeWidget*> children_;
};

class RowWidget : public PanelWidget {
public:
    RowWidget(Node& node, int captionColumn) : PanelWidget{node} {
        auto* line = new QHBoxLayout{this};
        line->setContentsMargins({});
        line->setSpacing(anyChild(node, [](const Node& child) { return child.kind != Kind::button; }) ? theme::gap
                                                                                                      : theme::lineGap);
        int strongest = 1;
        for (const auto& child : node.children) strongest = std::max(strongest, claimToWidth(*child));
        const bool captioned = anyChild(node, hasCaptionAbove);

        if (node.settings.align != Align::left) line->addStretch();
        for (const auto& child : node.children) {
            const bool fills = isPanel(*child) || isTall(*child);
            const auto alignment = fills ? Qt::Alignment{} : captioned ? Qt::AlignBottom : Qt::AlignVCenter;
            line->addWidget(adopt(*child, std::exchange(captionColumn, 0)), claimToWidth(*child) == strongest,
                            alignment);
        }
        if (node.settings.align != Align::right) line->addStretch();
    }
};

/// A column, a page, a group or a banner.
class ColumnWidget : public PanelWidget {
public:
    explicit ColumnWidget(Node& node) : PanelWidget{node} {
        auto* lines = new QVBoxLayout{this};
        lines->setSpacing(theme::lineGap);
        if (node.kind == Kind::group) {
            lines->setContentsMargins(theme::gap, theme::padding + (isTitled() ? titleHeight : 2), theme::gap,
                                      theme::gap);
        } else {
            lines->setContentsMargins(node.kind == Kind::banner ? QMargins{20, theme::gap, 20, theme::gap}
                                                                : QMargins{});
        }
        const int captionColumn = captionColumnOf(node);
        for (const auto& child : node.children) {
            const bool keepsSize =
                (child->kind == Kind::button || child->kind == Kind::tile) && !child->settings.stretches;
            const auto alignment = keepsSize ? Qt::Alignment{theme::flagsOf(child->settings.align)} : Qt::Alignment{};
            lines->addWidget(adopt(*child, captionColumn), isTall(*child), alignment);
        }
        lines->addStretch();
        const int title = isTitled() ? theme::captionWidth(settings().caption, titleFont()) : 0;
        lines->addStrut(std::max(title, theme::textWidth(Size::normal, settings().width)));
    }

protected:
    void paint(QPainter& painter) override {
        if (node_.kind == Kind::banner)
            theme::drawBox(painter, rect(), theme::navy, Qt::transparent, 0, theme::cardRadius);
        if (node_.kind != Kind::group) return;
        theme::drawBox(painter, rect(), theme::paper, theme::rule, 1, theme::cardRadius);
        theme::drawText(painter, QRect{theme::gap, theme::padding - 2, width() - 2 * theme::gap, titleHeight},
                        theme::qt(settings().caption).trimmed(), titleFont(),
                        isLive() ? theme::navyLight : theme::faint);
    }

private:
    static QFont titleFont() { return theme::font(Size::normal, true); }
    bool isTitled() const { return node_.kind == Kind::group && !settings().caption.empty(); }
};

class TilesWidget : public PanelWidget {
public:
    explicit TilesWidget(Node& node) : PanelWidget{node}, cells_{new QGridLayout{this}} {
        cells_->setContentsMargins({});
        cells_->setSpacing(theme::gap);
        for (int column = 0; column < settings().width; ++column) cells_->setColumnStretch(column, 1);
        for (const auto& child : node.children) adopt(*child);
    }

    void sync() override {
        PanelWidget::sync();
        std::vector<NodeWidget*> shown;
        for (std::size_t index = 0; index < children_.size(); ++index) {
            if (node_.children[index]->drawnVisible) shown.push_back(children_[index]);
        }
        if (std::exchange(placed_, shown) == shown) return;
        for (auto* tile : children_) cells_->removeWidget(tile);
        for (int place = 0; auto* tile : shown) {
            cells_->addWidget(tile, place / settings().width, place % settings().width, Qt::AlignTop);
            ++place;
        }
    }

private:
    QGridLayout* cells_;
    std::vector<NodeWidget*> placed_;
};

class PagesWidget : public PanelWidget {
public:
    explicit PagesWidget(PagesNode& pages) : PanelWidget{pages}, pages_{pages} {
        auto* stack = new QGridLayout{this};
        stack->setContentsMargins(0, tabHeight + theme::gap, 0, 0);
        for (const auto& child : pages.children) {
            auto* page = adopt(*child);
            auto policy = page->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            page->setSizePolicy(policy);
            stack->addWidget(page, 0, 0);
        }
        const auto all = tabs();
        if (!all.empty()) stack->setColumnMinimumWidth(0, all.back().right());
    }

protected:
    void paint(QPainter& painter) override {
        painter.fillRect(0, tabHeight - 1, width(), 1, theme::border);
        for (int index = 0; const auto& tab : tabs()) {
            const auto& page = *node_.children[static_cast<std::size_t>(index)];
            const bool current = index++ == pages_.current;
            if (tab.isEmpty()) continue;
            const auto color = current ? theme::accent : page.drawnEnabled ? theme::muted : theme::faint;
            if (current) theme::drawBox(painter, tab.adjusted(0, tabHeight - 3, 0, 0), color, Qt::transparent, 0, 1.5);
            theme::drawIcon(painter, QRect{tab.left() + theme::margin, 0, theme::iconSize, tabHeight},
                            page.settings.icon, color);
            theme::drawText(painter, tab.adjusted(theme::margin + iconRoom(page), 0, 0, 0),
                            theme::withMnemonic(page.settings.caption), tabFont(), color, Qt::TextShowMnemonic);
        }
    }

    Click clickAt(const QPoint& point) const override {
        const auto all = tabs();
        const auto hit =
            std::ranges::find_if(all, [&](const QRect& tab) { return !tab.isEmpty() && tab.contains(point); });
        return {.part = hit == all.end() ? Click::whole : static_cast<int>(hit - all.begin())};
    }

    // Unlike the other panels, the tabs answer clicks.
    void mousePressEvent(QMouseEvent* event) override {
        NodeWidget::mousePressEvent(event);  // NOLINT(bugprone-parent-virtual-call)
    }

private:
    QFont tabFont() const { return theme::font(settings().size, true); }
    static int iconRoom(const Node& page) {
        return page.settings.icon == Icon::none ? 0 : theme::iconSize + theme::padding;
    }

    std::vector<QRect> tabs() const {
        std::vector<QRect> all;
        int left = 0;
        for (const auto& page : node_.children) {
            const int wide =
                iconRoom(*page) + theme::captionWidth(page->settings.caption, tabFont()) + 2 * theme::margin;
            all.emplace_back(left, 0, page->drawnVisible ? wide : 0, tabHeight);
            left += all.back().width();
        }
        return all;
    }

    PagesNode& pages_;
};

}  // namespace

NodeWidget* makeWidget(Node& node, int captionColumn) {
    switch (node.kind) {
        case Kind::row:
            return new RowWidget{node, captionColumn};
        case Kind::tiles:
            return new TilesWidget{node};
        case Kind::pages:
            return new PagesWidget{static_cast<PagesNode&>(node)};
        case Kind::spacer:
            return new PanelWidget{node};
        case Kind::field:
            return makeFieldWidget(static_cast<FieldNode&>(node), captionColumn);
        case Kind::label:
        case Kind::keyHint:
            return makeLabelWidget(static_cast<LabelNode&>(node));
        case Kind::button:
        case Kind::tile:
            return makeButtonWidget(static_cast<ButtonNode&>(node));
        case Kind::image:
        case Kind::viewer:
            return makeDocumentWidget(static_cast<DocumentNode&>(node));
        case Kind::grid:
            return makeGridWidget(static_cast<GridNode&>(node));
        default:
            return new ColumnWidget{node};
    }
}

}  // namespace orvak::forms::detail
