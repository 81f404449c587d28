/*
 * Gathers the layouts of all families into one list, built on first use, and finds a layout in it
 * by name.
 */
#include "printing/labels/catalogue.h"

#include <algorithm>

#include "platform/base/error.h"

namespace orvak::printing::labels {
namespace {

std::vector<Layout> gathered() {
    std::vector<Layout> layouts;
    for (auto family : {basicLayouts, clothingTags, priceTags, threeAcross, hangTags, shortLabels, foodLayouts,
                        sizeModels, listTags, exchangeTags}) {
        // Family order matters only for equal names, where the search returns the earlier layout.
        std::ranges::move(family(), std::back_inserter(layouts));
    }
    return layouts;
}

}  // namespace

std::span<const Layout> allLayouts() {
    // Built once and kept until the program ends, so the references that layoutNamed returns stay
    // valid.
    static const std::vector<Layout> layouts = gathered();
    return layouts;
}

const Layout& layoutNamed(std::string_view name) {
    const auto found = std::ranges::find(allLayouts(), name, &Layout::name);
    if (found == allLayouts().end())
        throw Error{ErrorNumber::invalidArgument, "Etiqueta sem layout: " + std::string{name}};
    return *found;
}

}  // namespace orvak::printing::labels
