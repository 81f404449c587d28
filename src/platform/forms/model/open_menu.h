#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/forms/menu.h"
#include "platform/forms/model/session.h"

namespace orvak::forms::detail {

/// A menu while the user chooses in it: one list, and those that have opened beside it.
class OpenMenu : public Layer {
public:
    struct Entry {
        const Menu* menu = nullptr;
        bool enabled = false;
    };
    struct Level {
        std::vector<Entry> entries;
        std::optional<std::size_t> highlighted;
    };

    /// With a `pad`, `menu` is a bar and that pad drops down.
    OpenMenu(Session& session, const Menu& menu, std::optional<std::size_t> pad = std::nullopt);

    /// Answers the chosen entry's action, for the caller to run once the menu has gone; empty when given up.
    Action choose();
    void refresh() override {}
    /// Highlights that entry of each list in turn, opening all but the last. It stops at a greyed one.
    void follow(std::span<const std::size_t> path);

    const std::vector<Level>& levels() const { return levels_; }
    std::optional<std::size_t> pad() const { return pad_; }

    /// For the mouse.
    void point(std::size_t level, std::size_t index);
    void activate(std::size_t level, std::size_t index);
    void movePad(std::size_t pad);
    void activatePad(std::size_t pad);
    void dismiss() { finished_ = true; }

private:
    void press(Key key);
    void pressLetter(Key key);
    void openLevel(const Menu& menu);
    void step(int direction);
    void stepPad(int direction);
    const Menu& padMenu(std::size_t pad) const;
    void finish(const Menu& entry);

    Session& session_;
    const Menu& menu_;
    std::optional<std::size_t> pad_;
    /// Empty on a pad that is an action itself.
    std::vector<Level> levels_;
    Action chosen_;
    bool finished_ = false;
};

}  // namespace orvak::forms::detail
