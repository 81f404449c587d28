#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/rows.h"

namespace orvak::tables {

/// Turns rows and sought values into the bytes by which one index orders them.
///
/// An entry of the index is the key followed by the record number, so no two are equal and equal keys keep stored
/// order.
class KeyMaker {
public:
    KeyMaker(const IndexDef& index, const Layout& layout, std::string_view company);

    std::size_t keySize() const { return keySize_; }
    std::size_t entrySize() const { return keySize_ + sizeof(RecordNumber); }
    /// Differs between makers that would index a table differently.
    std::uint64_t signature() const { return signature_; }

    /// Adds the entry of a stored row to `entries`, unless the index's conditions leave the row out.
    void addEntry(const char* row, RecordNumber number, std::string& entries) const;
    /// Empty for a row that is left out.
    std::string entryOf(const char* row, RecordNumber number) const;
    /// Whether two stored rows differ in a field of the key or of a condition. Unlike comparing their entries, this
    /// also answers for the same index of another company.
    bool inputsDiffer(const char* one, const char* other) const;
    static RecordNumber numberIn(std::string_view entry);

    enum class LastValue { whole, beginning };
    struct Sought {
        std::string bytes;  ///< What matching keys begin with.
        bool cut = false;   ///< A value was longer than any key can be.
    };
    Sought sought(const KeyValues& key, LastValue last) const;

private:
    /// Where a field lies in the row. One that the table lacks has no bytes, and so reads as blank.
    struct Place {
        std::size_t offset = 0;
        std::size_t width = 0;

        std::string_view in(const char* row) const { return {row + offset, width}; }
    };
    struct Part {
        KeyPart definition;
        Place place;
        std::size_t size;
    };
    struct Test {
        Place place;
        std::vector<std::string> anyOf;
        bool negated;
    };

    static Place placeOf(const FieldSpec& field, const Layout& layout);
    static std::string numberKey(const Part& part, Decimal number);
    static std::string valueKey(const Part& part, const Value& value);
    bool admits(const char* row) const;

    CodePage codePage_;
    std::vector<Part> parts_;
    std::vector<Test> tests_;
    std::size_t keySize_ = 0;
    std::uint64_t signature_ = 0;
};

}  // namespace orvak::tables
