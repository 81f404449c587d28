#include "reports/frame/lines_by_code.h"

#include <bit>
#include <functional>
#include <utility>

namespace orvak::reports {
namespace {

/// At most half of the slots are used, so that a probe seldom goes past its first.
constexpr std::size_t slotsPerCode = 2;

std::size_t slotsFor(std::size_t codes) {
    return std::bit_ceil(codes * slotsPerCode + 1);
}

}  // namespace

LinesByCode::LinesByCode(std::size_t codes) : slots_(slotsFor(codes)) {}

std::size_t LinesByCode::placeOf(std::string_view code) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t place = std::hash<std::string_view>{}(code)&mask;
    while (slots_[place].line != noLine && slots_[place].code != code) place = (place + 1) & mask;
    return place;
}

bool LinesByCode::add(std::string_view code, std::size_t line) {
    if ((used_ + 1) * slotsPerCode >= slots_.size()) grow();
    Slot& slot = slots_[placeOf(code)];
    if (slot.line != noLine) return false;
    slot.code = code;
    slot.line = static_cast<std::uint32_t>(line);
    ++used_;
    return true;
}

void LinesByCode::grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
    for (Slot& slot : old) {
        if (slot.line != noLine) slots_[placeOf(slot.code)] = std::move(slot);
    }
}

std::optional<std::size_t> LinesByCode::find(std::string_view code) const {
    const Slot& slot = slots_[placeOf(code)];
    if (slot.line == noLine) return std::nullopt;
    return slot.line;
}

}  // namespace orvak::reports
