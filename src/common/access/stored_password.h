#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The fifteen characters that stand for a password in a table: the mark "¶", which no keyboard types, four of salt
// and ten of Argon2id digest. Anything else in that field is a password that an older version stored in the clear.
namespace orvak::common {

/// Nothing for a value in the clear.
std::optional<std::string> saltOf(std::string_view stored);

std::string newSalt();

/// A password, to be held against any number of stored values at the cost of one digest for each different salt.
class TypedPassword {
public:
    explicit TypedPassword(std::string_view typed);

    /// A blank password matches nothing.
    bool matches(std::string_view stored);
    const std::string& storedUnder(const std::string& salt);

private:
    std::string text_;
    std::map<std::string, std::string> bySalt_;
};

}  // namespace orvak::common
