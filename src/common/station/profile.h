#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <utility>

namespace orvak::common {

/// The customer profile of an installation, `config.mrelf`. Some firms have rules and layouts of their own.
///
/// Code never compares the number. Each folder names what differs in a `profile_traits.h` of its own:
///
///     inline constexpr ProfileTrait keepsAverageCost{130};
///     if (station.has(keepsAverageCost)) ...
///
///     inline constexpr auto orderLayouts = profileTable<Layout>({{19, Layout::wide}, {114, Layout::booklet}});
///     Layout layout = station.profile().pick(orderLayouts).value_or(Layout::plain);
class Profile;

/// Something that holds for the listed profiles only.
template <std::size_t count>
struct ProfileTrait {
    template <std::integral... Numbers>
    constexpr explicit ProfileTrait(Numbers... profiles) : numbers{profiles...} {}

    std::array<int, count> numbers;
};

template <class... Numbers>
ProfileTrait(Numbers...) -> ProfileTrait<sizeof...(Numbers)>;

/// A value for each of the listed profiles.
template <class Value, std::size_t count>
constexpr auto profileTable(std::pair<int, Value> (&&entries)[count]) {
    return std::to_array(std::move(entries));
}

class Profile {
public:
    constexpr explicit Profile(int number = 0) : number_{number} {}

    constexpr int number() const { return number_; }

    template <std::size_t count>
    constexpr bool has(const ProfileTrait<count>& trait) const {
        return std::ranges::find(trait.numbers, number_) != trait.numbers.end();
    }

    /// Nothing when the table does not list this profile.
    template <class Value, std::size_t count>
    constexpr std::optional<Value> pick(const std::array<std::pair<int, Value>, count>& table) const {
        for (const auto& [number, value] : table) {
            if (number == number_) return value;
        }
        return std::nullopt;
    }

private:
    int number_;
};

}  // namespace orvak::common
