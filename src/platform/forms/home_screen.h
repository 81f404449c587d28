#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/forms/form.h"

// What only a screen of launchers needs.
namespace orvak::forms {

/// Opens the form's menu bar once the running hook has returned. `path` holds positions from 0: the pad, then an entry
/// of each list, the last of which is only highlighted. The menu opens as far as its entries are enabled.
void reopenMenu(Form& form, std::vector<std::size_t> path);

/// Shows a PNG, JPEG, BMP or GIF in place of the tile's icon; other bytes leave the icon. Call it before `run`.
void setTilePicture(Button& tile, std::string bytes);

}  // namespace orvak::forms
