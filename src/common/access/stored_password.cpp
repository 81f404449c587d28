/*
 * Builds and checks stored passwords: mark, salt, then digest. `matches` reads the salt out of the
 * stored value, digests the typed text under it and compares the two.
 */
#include "common/access/stored_password.h"

#include "platform/base/password.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

constexpr std::string_view mark = "¶";
constexpr std::size_t saltLength = 4;
constexpr std::size_t digestLength = 10;

}  // namespace

std::optional<std::string> saltOf(std::string_view stored) {
    // The length is checked along with the mark, so a shorter text that merely begins with it
    // counts as clear.
    if (!stored.starts_with(mark) || stored.size() != mark.size() + saltLength + digestLength) return std::nullopt;
    return std::string{stored.substr(mark.size(), saltLength)};
}

std::string newSalt() {
    return randomToken(saltLength);
}

TypedPassword::TypedPassword(std::string_view typed) : text_{trim(typed)} {}

bool TypedPassword::matches(std::string_view stored) {
    if (text_.empty()) return false;
    const auto salt = saltOf(stored);
    return salt ? sameSecret(storedUnder(*salt), stored) : sameSecret(text_, trim(stored));
}

const std::string& TypedPassword::storedUnder(const std::string& salt) {
    std::string& stored = bySalt_[salt];
    // An empty entry means that this salt has not been digested yet.
    if (stored.empty()) stored = std::string{mark} + salt + passwordDigest(text_, salt, digestLength);
    return stored;
}

}  // namespace orvak::common
