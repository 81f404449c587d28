#pragma once

#include <span>
#include <string_view>

#include "printing/labels/layout.h"

namespace orvak::printing::labels {

/// Every label-printer layout, by its name.
std::span<const Layout> allLayouts();
/// Throws for a name that has none.
const Layout& layoutNamed(std::string_view name);

// The families, one file each.
std::vector<Layout> basicLayouts();
std::vector<Layout> clothingTags();
std::vector<Layout> priceTags();
std::vector<Layout> threeAcross();
std::vector<Layout> hangTags();
std::vector<Layout> shortLabels();
std::vector<Layout> foodLayouts();
std::vector<Layout> sizeModels();
std::vector<Layout> listTags();
std::vector<Layout> exchangeTags();

}  // namespace orvak::printing::labels
