#include "platform/tables/layout.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/base/error.h"
#include "platform/base/format.h"

namespace orvak::tables {
namespace {

constexpr std::size_t maxFields = 2'000;
constexpr int maxWidth = 255;
constexpr int maxRowSize = 65'535;
constexpr std::int16_t freeSlot = -1;

int storedWidth(const FieldSpec& field, Level level) {
    if (field.type == FieldType::date) return 8;
    if (field.type == FieldType::logical) return 1;
    if (field.isMemo()) return level == Level::current ? 4 : 10;
    return field.width;
}

char smallLetter(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

/// Blanks and exclamation marks share their codes in an id with leading blanks and with letters outside ASCII.
bool isPlain(char letter) {
    const char capital = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    return capital > '!' && capital <= '_';
}

/// Names are stored in small letters; a name that is sought may be in either, and is cut as the file would cut it.
bool sameName(std::string_view stored, std::string_view sought) {
    sought = sought.substr(0, storedNameLength);
    return std::ranges::equal(stored, sought, [](char one, char other) { return one == smallLetter(other); });
}

Error badField(std::string_view name) {
    return {ErrorNumber::invalidArgument, format("Definição inválida do campo '{}'.", name)};
}

}  // namespace

void throwNoSuchMember(std::string_view firstMember, int number) {
    throw Error{ErrorNumber::fieldNotFound, format("O grupo do campo '{}' não tem o número {}.", firstMember, number)};
}

Layout::Layout(std::span<const FieldSpec> fields, Level level, CodePage codePage, std::string table)
    : level_{level}, codePage_{codePage}, table_{std::move(table)} {
    if (fields.size() > maxFields) throw Error{ErrorNumber::invalidArgument, "Número de campos inválido."};

    // The columns point into the names, which therefore must never move.
    names_.reserve(fields.size() * storedNameLength);
    columns_.reserve(fields.size());
    slots_.assign(std::bit_ceil(fields.size() * 4 + 1), freeSlot);

    for (const FieldSpec& field : fields) {
        const std::size_t nameStart = names_.size();
        for (const char letter : field.name.substr(0, storedNameLength)) names_ += smallLetter(letter);

        Column column{field, rowSize_, field.isMemo() ? memoCount_++ : -1};
        column.name = std::string_view{names_}.substr(nameStart);
        column.width = storedWidth(field, level);
        column.plainName = std::ranges::all_of(column.name, isPlain);
        if (field.type != FieldType::number) column.decimals = 0;
        rowSize_ += column.width;

        std::int16_t& slot = slots_[slotOf(column.id, column.name)];
        const bool sized = column.width >= 1 && column.width <= maxWidth && rowSize_ <= maxRowSize &&
                           column.decimals >= 0 && column.decimals <= Decimal::maxDecimals;
        if (column.name.empty() || !sized || slot != freeSlot) throw badField(field.name);
        slot = static_cast<std::int16_t>(columns_.size());
        columns_.push_back(column);
    }
}

/// The slot of the hash table that has the field, or the free one where it would be. The id is only a summary of
/// the name, in which letters outside ASCII look alike, so the whole names are compared too.
std::size_t Layout::slotOf(std::uint64_t id, std::string_view name) const {
    constexpr std::uint64_t goldenRatio = 0x9E3779B97F4A7C15;
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = (id * goldenRatio) >> 48 & mask;
    while (slots_[slot] != freeSlot) {
        const Column& column = columns_[slots_[slot]];
        const bool same = column.plainName ? column.name.size() == std::min(name.size(), storedNameLength)
                                           : sameName(column.name, name);
        if (column.id == id && same) break;
        slot = (slot + 1) & mask;
    }
    return slot;
}

const Column* Layout::find(std::uint64_t id, std::string_view name) const {
    const std::int16_t position = slots_[slotOf(id, name)];
    return position == freeSlot ? nullptr : &columns_[position];
}

bool operator==(const Layout& left, const Layout& right) {
    if (&left == &right) return true;
    return left.codePage_ == right.codePage_ &&
           std::ranges::equal(left.columns_, right.columns_, [](const Column& a, const Column& b) {
               return a.id == b.id && a.name == b.name && a.type == b.type && a.width == b.width &&
                      a.decimals == b.decimals;
           });
}

}  // namespace orvak::tables
