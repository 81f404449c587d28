#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/forms/look.h"
#include "platform/tables/field.h"

namespace orvak::menus {

/// A field of the user's row of `KVRconf`. While it is set, what it guards is greyed. Null guards nothing.
using Flag = const tables::LogicalField*;

/// Where the menu stands again when an entry's screen has closed.
struct Reopening {
    bool wanted = true;
    /// Empty: the entry's own popup, on the entry itself.
    std::string_view popup = {};
    /// Counted from 1. One beyond the end means the last.
    std::size_t bar = 0;
};

/// A menu, or an entry of one.
struct Entry {
    std::string_view caption;
    /// A popup's name, or that of the action which the entry runs. Choosing an entry without one closes the menu.
    std::string_view name = {};
    Flag blockedBy = nullptr;
    Reopening back = {};
    std::vector<Entry> entries = {};
    /// The picture beside the caption.
    forms::Icon icon = forms::Icon::none;
};

/// `servsint`, `NFEGT`, `MENUNFCE`: the main screen's bar. In contingency it is the same, with more entries greyed.
const Entry& mainMenu();

/// `cad`, `opfiscal`, `ger` and `manu`, the popups of the main screen's hidden buttons.
const std::vector<Entry>& shortcutMenus();

}  // namespace orvak::menus
