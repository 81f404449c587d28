#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"

// A stock item is a product or a raw material. Each kind has its own three tables, whose fields have the same names.
namespace orvak::registers {

struct IndexedTable {
    const tables::TableDef& table;
    const tables::IndexDef& byCodigo;
};

struct ItemKind {
    IndexedTable items;
    IndexedTable issues;
    const tables::IndexDef& returnsByCodigo;
    IndexedTable entries;
    /// `tipo` of a new item.
    std::string type;
    /// What its screen writes, besides the code, the company and the two dates.
    std::vector<tables::FieldSpec> editedFields;
    /// Products are sold on notes, have a wholesale price, and stand in the stock snapshot.
    bool isSold;
};

const ItemKind& products();
const ItemKind& rawMaterials();

/// Copies into `stored` what the screen edits, and stamps its dates.
void applyDraft(const ItemKind& kind, const tables::Row& draft, Date day, tables::Row& stored);

/// Refuses when the code was ever sold, returned or bought.
Result<void> checkNeverMoved(const common::Station& station, const ItemKind& kind, const std::string& code);

/// Deletes the item and this company's row of it in the stock snapshot, or neither.
Result<void> removeItem(const common::Station& station, const ItemKind& kind, tables::LockedRow& item);

}  // namespace orvak::registers
