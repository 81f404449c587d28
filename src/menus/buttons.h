#pragma once

#include <string_view>
#include <vector>

#include "platform/forms/look.h"

namespace orvak::menus {

/// A picture button of the main screen.
struct Tile {
    std::string_view caption;
    std::string_view hint;
    std::string_view action;
    forms::Icon icon;
    forms::Tone tone = forms::Tone::accent;
    /// A file of the program's folder `imagens` which, where the firm has put one there, replaces the icon.
    std::string_view picture = {};
};

struct TilePage {
    std::string_view title;
    forms::Icon icon;
    std::vector<Tile> tiles;
};

const std::vector<TilePage>& tilePages();

}  // namespace orvak::menus
