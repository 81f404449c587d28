#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Spoils valid inputs as they come spoilt from outside, and as an attacker would spoil them: bytes and stretches,
// and, knowing the input's shape, its lines, fields and elements. Seeded, so that a round can be run again.
namespace orvak::fuzz {

/// What is known of an input's shape, which the structure-aware mutations work on.
enum class Shape {
    bytes,  ///< Nothing beyond bytes.
    lines,  ///< Lines of fields, fixed-width or split by ';', '=' or ','.
    xml,    ///< Elements with text.
};

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_{seed} {}

    /// One to a few mutations of `input`, stacked; `others` are the corpus, for splicing. Appends to `how` what was
    /// done.
    std::string mutate(const std::string& input, Shape shape, const std::vector<std::string>& others, std::string& how);

    /// A number below `bound`, which must be above 0.
    std::size_t below(std::size_t bound) { return random_() % bound; }
    bool chance(unsigned inEvery) { return random_() % inEvery == 0; }
    std::mt19937_64& random() { return random_; }

private:
    std::string once(std::string bytes, Shape shape, const std::vector<std::string>& others, std::string& how);
    std::string byteMutation(std::string bytes, std::string& how);
    std::string lineMutation(std::string bytes, std::string& how);
    std::string xmlMutation(std::string bytes, std::string& how);
    /// A value that readers get wrong: huge, negative, empty, not a number, not text.
    std::string awkwardValue();

    std::mt19937_64 random_;
};

}  // namespace orvak::fuzz
