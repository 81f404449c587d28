/*
 * Makes random tokens and Argon2id password digests with libsodium, and compares secrets in
 * constant time. Both generators start the library themselves, so callers need no set-up, and
 * failures are thrown as Error.
 */
#include "platform/base/password.h"

#include <array>

#include <sodium.h>

#include "platform/base/error.h"

namespace orvak {
namespace {

// Stored digests depend on these two: changing them locks every user out.
constexpr unsigned long long argonPasses = 2;
constexpr std::size_t argonMemoryBytes = std::size_t{19} * 1024 * 1024;

// 256 bits at six bits a character make 43 characters of unpadded base64.
constexpr std::size_t digestBytes = 32;

void startLibrary() {
    // A repeated call returns 1, which is no failure, so each entry point may call this.
    if (sodium_init() < 0) throw Error(ErrorNumber::unexpected, "Biblioteca de senhas indisponível.");
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string randomToken(std::size_t characters) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    startLibrary();
    std::string token(characters, ' ');
    // Draws without the bias that a plain remainder can bring.
    for (char& character : token) character = alphabet[randombytes_uniform(alphabet.size())];
    return token;
}

std::string passwordDigest(std::string_view password, std::string_view salt, std::size_t characters) {
    startLibrary();
    std::array<unsigned char, crypto_pwhash_SALTBYTES> fullSalt{};
    // Argon2id takes a salt of one fixed size, so a salt of any length is hashed down to it.
    crypto_generichash(fullSalt.data(), fullSalt.size(), bytesOf(salt), salt.size(), nullptr, 0);

    const std::string secret{password};
    std::array<unsigned char, digestBytes> digest{};
    if (crypto_pwhash(digest.data(), digest.size(), secret.c_str(), secret.size(), fullSalt.data(), argonPasses,
                      argonMemoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw Error(ErrorNumber::unexpected, "Memória insuficiente para conferir a senha.");
    }

    constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    // The length includes the closing zero, at which the string built below ends.
    std::array<char, sodium_base64_ENCODED_LEN(digestBytes, variant)> text{};
    sodium_bin2base64(text.data(), text.size(), digest.data(), digest.size(), variant);
    return std::string{text.data()}.substr(0, characters);
}

bool sameSecret(std::string_view one, std::string_view other) {
    // The comparison needs equal lengths, and empty views are settled first because their data may
    // be null.
    return one.size() == other.size() && (one.empty() || sodium_memcmp(one.data(), other.data(), one.size()) == 0);
}

}  // namespace orvak
