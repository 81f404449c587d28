#pragma once

#include <string>

#include "platform/forms/form.h"

namespace orvak::lookups {

/// Begins a list or a register: its heading, and under it a grid that fits the smallest display.
/// The title is the window's caption, which may be empty; the heading stands inside, over the grid.
forms::Grid& addHeadedGrid(forms::Form& form, const std::string& title, const std::string& heading,
                           forms::RowSource& rows);

}  // namespace orvak::lookups
