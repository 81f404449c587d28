#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/date.h"
#include "platform/base/decimal.h"

namespace orvak::tables {

/// The letters are those of the table file.
enum class FieldType : char { text = 'C', number = 'N', date = 'D', logical = 'L', memo = 'M', general = 'G' };

/// A table file keeps this much of a field's name.
constexpr std::size_t storedNameLength = 10;

/// What tells one field from another: the stored part of its name, without letter case, packed into a number.
constexpr std::uint64_t fieldId(std::string_view name) {
    std::uint64_t id = 0;
    for (const char letter : name.substr(0, storedNameLength)) {
        const int capital = letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter;
        id = id << 6 | (capital > ' ' && capital <= '_' ? capital - ' ' : 1);
    }
    return id;
}

/// A field as a schema or a file declares it. It binds by name, so it serves any table that has a field of that name.
/// It does not own its name.
struct FieldSpec {
    constexpr FieldSpec(std::string_view name, FieldType type, int width = 0, int decimals = 0)
        : name{name}, id{fieldId(name)}, type{type}, width{width}, decimals{decimals} {}

    constexpr bool isMemo() const { return type == FieldType::memo || type == FieldType::general; }

    std::string_view name;
    std::uint64_t id;
    FieldType type;
    int width;  ///< Matters for text and numbers only.
    int decimals;
};

/// A field that is read and written as `T`.
template <typename T>
struct Field : FieldSpec {
    using FieldSpec::FieldSpec;
};

using TextField = Field<std::string>;  ///< Also memo and general fields.
using NumberField = Field<Decimal>;
using DateField = Field<Date>;
using LogicalField = Field<bool>;

[[noreturn]] void throwNoSuchMember(std::string_view firstMember, int number);

/// Fields that differ only by a number, such as `valor1` to `valor20`, indexed by that number.
template <typename T>
class FieldGroup {
public:
    constexpr FieldGroup(int first, std::span<const Field<T>> fields) : first_{first}, fields_{fields} {}

    constexpr int first() const { return first_; }
    constexpr int last() const { return first_ + size() - 1; }
    constexpr int size() const { return static_cast<int>(fields_.size()); }

    /// Throws for a number outside `first()` to `last()`.
    constexpr const Field<T>& operator[](int number) const {
        if (number < first() || number > last()) throwNoSuchMember(fields_.front().name, number);
        return fields_[static_cast<std::size_t>(number - first_)];
    }

    constexpr auto begin() const { return fields_.begin(); }
    constexpr auto end() const { return fields_.end(); }

private:
    int first_;
    std::span<const Field<T>> fields_;
};

}  // namespace orvak::tables
