#pragma once

#include <string_view>

#include "platform/os/file.h"
#include "platform/tables/engine/page.h"

namespace orvak::tables {

struct BuiltTree {
    Link root;
    std::uint32_t pageCount;
};

/// Sorts the entries, which are laid end to end, and writes their tree from page 1 of the file on.
BuiltTree buildTree(os::File& file, std::string_view entries, std::size_t entrySize);

}  // namespace orvak::tables
