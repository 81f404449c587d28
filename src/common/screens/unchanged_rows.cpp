/*
 * Locks the row first and compares it afterwards, so that no other station can change it between
 * the comparison and the caller's write. Lock errors other than a missing row pass through
 * unchanged.
 */
#include "common/screens/unchanged_rows.h"

#include "platform/tables/row_changes.h"

namespace orvak::common {

Result<tables::LockedRow> lockUnchanged(tables::Table& table, const tables::Row& asRead, tables::Patience patience) {
    auto locked = table.lock(asRead, patience);
    if (!locked && tables::isMissing(locked.error())) return refusal(std::string{rowChangedMessage});
    if (!locked) return locked;
    if (!tables::unchangedSince(asRead, *locked)) return refusal(std::string{rowChangedMessage});
    return locked;
}

}  // namespace orvak::common
