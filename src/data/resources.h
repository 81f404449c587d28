#pragma once

#include <span>
#include <string_view>

namespace orvak::data {

/// A file of the source tree's `resources/` folder, compiled into the program.
struct Resource {
    std::string_view name;  ///< "tables/ncm.txt"
    std::string_view bytes;
};

std::span<const Resource> allResources();

/// The contents of the resource of that name. Throws if there is none.
std::string_view resource(std::string_view name);

}  // namespace orvak::data
