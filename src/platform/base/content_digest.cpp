/*
 * Feeds pieces of bytes into one running libsodium hash and writes the result as hexadecimal text.
 * The constructor starts the hash, add carries it on, and finish closes it.
 */
#include "platform/base/content_digest.h"

#include <array>

#include <sodium.h>

#include "platform/base/error.h"

namespace orvak {

struct ContentDigest::State {
    crypto_generichash_state hash{};
};

namespace {

constexpr std::size_t digestBytes = crypto_generichash_BYTES;

}  // namespace

ContentDigest::ContentDigest() : state_{std::make_unique<State>()} {
    // sodium_init answers 1 when it has already run, so only a negative number is a failure.
    if (sodium_init() < 0 || crypto_generichash_init(&state_->hash, nullptr, 0, digestBytes) != 0) {
        throw Error{ErrorNumber::unexpected, "Biblioteca de resumos indisponível."};
    }
}

// Defined here, where State is complete, because unique_ptr must be able to delete it.
ContentDigest::~ContentDigest() = default;

void ContentDigest::add(std::string_view bytes) {
    crypto_generichash_update(&state_->hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string ContentDigest::finish() {
    std::array<unsigned char, digestBytes> digest{};
    crypto_generichash_final(&state_->hash, digest.data(), digest.size());
    std::string text(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), digest.data(), digest.size());
    text.pop_back();
    return text;
}

}  // namespace orvak
