/*
 * Gives an empty list of layouts for each of four label families, so they contribute none.
 */
#include "printing/labels/catalogue.h"

namespace orvak::printing::labels {

std::vector<Layout> foodLayouts() {
    return {};
}
std::vector<Layout> sizeModels() {
    return {};
}
std::vector<Layout> listTags() {
    return {};
}
std::vector<Layout> exchangeTags() {
    return {};
}

}  // namespace orvak::printing::labels
