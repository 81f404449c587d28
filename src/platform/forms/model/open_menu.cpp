/*
 * Lets the user pick an entry from a menu or a menu bar and hands its action back unrun. The
 * choose loop takes input from the session: an input's action may call the public mouse methods,
 * and a key goes through press. A choice made in finish or a dismissal sets the flag that ends the
 * loop. Open lists form a stack whose last one the keys act on, and an entry without entries of
 * its own is a choice.
 */
#include "platform/forms/model/open_menu.h"

#include <iterator>

#include "platform/forms/model/caption.h"

namespace orvak::forms::detail {

OpenMenu::OpenMenu(Session& session, const Menu& menu, std::optional<std::size_t> pad)
    : session_{session}, menu_{menu} {
    if (pad) {
        activatePad(*pad);
        // A disabled pad leaves pad_ empty; finishing at once makes choose return an empty action.
        finished_ = finished_ || !pad_;
    } else {
        openLevel(menu);
        finished_ = menu.entries().empty();
    }
}

Action OpenMenu::choose() {
    const auto shown = session_.open(*this);
    while (!finished_) {
        const auto input = session_.take();
        if (input.action) input.action();
        if (input.key != Key::none) press(input.key);
    }
    return chosen_;
}

void OpenMenu::follow(std::span<const std::size_t> path) {
    for (std::size_t level = 0; level < path.size() && level < levels_.size(); ++level) {
        if (!levels_[level].entries.at(path[level]).enabled) return;
        point(level, path[level]);
    }
    // The last point may have opened one list more: for a path of 2, 0, lists 0 and 1 stay and
    // list 2 goes.
    if (levels_.size() > path.size()) levels_.resize(path.size());
}

// An empty menu adds no level, so each level has at least one entry and `% count` in step and
// pressLetter does not divide by zero. Whether an entry is enabled is read here once; a later
// change does not show until the list is opened again.
void OpenMenu::openLevel(const Menu& menu) {
    if (menu.entries().empty()) return;
    auto& level = levels_.emplace_back();
    for (const auto& entry : menu.entries()) {
        // A drop-down opens on its current choice.
        if (entry.icon() == Icon::check && entry.isEnabled()) level.highlighted = level.entries.size();
        level.entries.push_back({&entry, entry.isEnabled()});
    }
    if (!level.highlighted) step(1);
}

void OpenMenu::press(Key key) {
    if (levels_.empty() && (key == Key::enter || key == Key::space)) return activatePad(*pad_);
    const auto highlighted = levels_.empty() ? std::nullopt : levels_.back().highlighted;
    const bool opensFurther = highlighted && !levels_.back().entries[*highlighted].menu->entries().empty();

    if (key == Key::enter || key == Key::space || (key == Key::right && opensFurther)) {
        if (highlighted) activate(levels_.size() - 1, *highlighted);
    } else if ((key == Key::escape || key == Key::left) && levels_.size() > 1) {
        // Left and Esc close one list at a time; on the first list Left moves to the pad before
        // and Esc gives up.
        levels_.pop_back();
    } else if (key == Key::escape || key == Key::f10) {
        dismiss();
    } else if (key == Key::left || key == Key::right) {
        stepPad(key == Key::left ? -1 : 1);
    } else if (key == Key::up || key == Key::down) {
        step(key == Key::up ? -1 : 1);
    } else if (isCharacter(key)) {
        pressLetter(key);
    } else if (withoutAlt(key) != Key::none || session_.hotKeys.contains(key)) {
        // It is meant for the screen: another pad, a button, a hot key.
        dismiss();
        session_.postFirst(key);
    }
}

void OpenMenu::pressLetter(Key key) {
    if (levels_.empty()) return;
    auto& level = levels_.back();
    const auto count = level.entries.size();
    for (std::size_t index = 0; index < count; ++index) {
        // A match on a disabled entry also ends the search, with nothing run.
        if (Caption{level.entries[index].menu->caption()}.answersTo(key)) return activate(levels_.size() - 1, index);
    }
    // Begins after the highlighted entry and ends on it: with four entries and 2 highlighted it
    // tries 3, 0, 1, 2. A match is highlighted, not run.
    for (std::size_t distance = 1; distance <= count; ++distance) {
        const auto index = (level.highlighted.value_or(count - 1) + distance) % count;
        Caption caption{level.entries[index].menu->caption()};
        caption.letter = 0;
        if (!level.entries[index].enabled || !caption.answersTo(key)) continue;
        level.highlighted = index;
        return;
    }
}

void OpenMenu::step(int direction) {
    if (levels_.empty()) return;
    auto& level = levels_.back();
    const auto count = level.entries.size();
    auto index = level.highlighted.value_or(count - 1);
    for (std::size_t tried = 0; tried < count; ++tried) {
        // Adding count lets a direction of -1, which wraps as an unsigned value, come out right:
        // from 0 of 4 entries, 0 + 4 - 1 gives 3.
        index = (index + count + static_cast<std::size_t>(direction)) % count;
        if (!level.entries[index].enabled) continue;
        level.highlighted = index;
        return;
    }
}

void OpenMenu::stepPad(int direction) {
    if (!pad_) return;
    const auto count = menu_.entries().size();
    auto pad = *pad_;
    // Passes over disabled pads; back at its own pad the loop stops, and movePad then changes
    // nothing.
    do {
        pad = (pad + count + static_cast<std::size_t>(direction)) % count;
    } while (pad != *pad_ && !padMenu(pad).isEnabled());
    movePad(pad);
}

void OpenMenu::point(std::size_t level, std::size_t index) {
    if (level >= levels_.size() || index >= levels_[level].entries.size()) return;
    const auto entry = levels_[level].entries[index];
    if (!entry.enabled) return;
    levels_.resize(level + 1);
    levels_[level].highlighted = index;
    openLevel(*entry.menu);
}

void OpenMenu::activate(std::size_t level, std::size_t index) {
    if (level >= levels_.size() || index >= levels_[level].entries.size()) return;
    point(level, index);
    if (const auto entry = levels_[level].entries[index]; entry.enabled) finish(*entry.menu);
}

void OpenMenu::movePad(std::size_t pad) {
    if (pad == pad_ || !padMenu(pad).isEnabled()) return;
    pad_ = pad;
    levels_.clear();
    openLevel(padMenu(pad));
}

void OpenMenu::activatePad(std::size_t pad) {
    movePad(pad);
    // movePad refuses a disabled pad, so this comparison also tells whether the pad was accepted.
    if (pad == pad_) finish(padMenu(pad));
}

void OpenMenu::finish(const Menu& entry) {
    if (!entry.entries().empty()) return;
    chosen_ = entry.action();
    finished_ = true;
}

const Menu& OpenMenu::padMenu(std::size_t pad) const {
    return *std::next(menu_.entries().begin(), static_cast<std::ptrdiff_t>(pad));
}

}  // namespace orvak::forms::detail
