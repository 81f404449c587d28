#pragma once

#include "platform/tables/engine/stored_values.h"
#include "platform/tables/row.h"

namespace orvak::tables {

/// The engine's way into a Row.
class RowBytes {
public:
    /// As stored. The pointers in its memo fields mean nothing.
    static std::string_view of(const Row& row) {
        return {row.data(), static_cast<std::size_t>(row.layout_->rowSize())};
    }
    static const std::vector<std::string>& memos(const Row& row) { return row.memos_; }
    static std::vector<std::string>& memos(Row& row) { return row.memos_; }
    /// Whether any memo of the row was missing or damaged when it was read.
    static bool hasDamagedMemo(const Row& row) { return !row.damagedMemos_.empty(); }
    static void setMemoDamaged(Row& row, int slot, bool damaged) {
        if (!damaged && row.damagedMemos_.empty()) return;
        row.damagedMemos_.resize(row.memos_.size());
        row.damagedMemos_[static_cast<std::size_t>(slot)] = damaged;
    }
    static void clearMemoDamage(Row& row) { row.damagedMemos_.clear(); }

    /// Makes the row show bytes that the caller keeps alive. A copy of it has its own.
    static void borrow(Row& row, RecordNumber number, const char* bytes) {
        row.borrowed_ = bytes;
        row.number_ = number;
    }
    /// Gives the row's own bytes, to be filled.
    static std::span<char> receive(Row& row, RecordNumber number) {
        borrow(row, number, nullptr);
        return row.bytes_;
    }
    /// The table's numbering when the row was read.
    static std::uint8_t numbering(const Row& row) { return row.numbering_; }
    static void setNumbering(Row& row, std::uint8_t numbering) { row.numbering_ = numbering; }
    static void markDeleted(Row& row, bool deleted) { row.bytes_.front() = deleted ? deletedMark : liveMark; }
};

}  // namespace orvak::tables
