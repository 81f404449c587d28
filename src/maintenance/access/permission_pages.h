#pragma once

#include <vector>

#include "platform/tables/field.h"

// What the two permission editors show of `KVRconf`. They give some fields different captions.
namespace orvak::maintenance {

/// A logical field, which blocks while it is true, or a field of one letter.
struct PermissionEntry {
    tables::FieldSpec field;
    const char* caption;
};

using PermissionEntries = std::vector<PermissionEntry>;

struct PermissionPage {
    const char* title;
    /// The first blocks the whole page.
    PermissionEntries entries;
};

struct PermissionLayout {
    const char* id;
    const char* title;
    std::vector<PermissionPage> pages;
    /// Under the pages.
    PermissionEntries common = {};
};

PermissionLayout mainPermissionLayout();
PermissionLayout storePermissionLayout();

}  // namespace orvak::maintenance
