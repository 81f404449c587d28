#include "platform/base/secret.h"

#include <array>
#include <vector>

#include <sodium.h>

#include "platform/base/error.h"

namespace orvak {
namespace {

// A setting's field is narrow, so the nonce is short; it is random, and a key seals a few values in its life.
constexpr std::size_t nonceBytes = 6;
// Tells a wrong key or a damaged text from a secret.
constexpr std::size_t checkBytes = 3;
constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

using Key = std::array<unsigned char, crypto_stream_xchacha20_KEYBYTES>;
using Nonce = std::array<unsigned char, crypto_stream_xchacha20_NONCEBYTES>;
using Bytes = std::vector<unsigned char>;

void startLibrary() {
    if (sodium_init() < 0) throw Error(ErrorNumber::unexpected, "Biblioteca de senhas indisponível.");
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

Key keyFrom(std::string_view text) {
    Key key{};
    crypto_generichash(key.data(), key.size(), bytesOf(text), text.size(), nullptr, 0);
    return key;
}

/// The check of the nonce and the sealed bytes, under the key.
std::array<unsigned char, checkBytes> checkOf(const Key& key, const Bytes& sealed) {
    std::array<unsigned char, checkBytes> check{};
    crypto_generichash(check.data(), check.size(), sealed.data(), sealed.size(), key.data(), key.size());
    return check;
}

/// Turns the secret's bytes into the sealed ones and back: the same stream undoes itself.
void applyStream(const Key& key, const unsigned char* nonce, unsigned char* bytes, std::size_t count) {
    // An empty secret has no bytes to turn, and the library may not be handed a null buffer.
    if (count == 0) return;
    Nonce full{};
    std::copy(nonce, nonce + nonceBytes, full.begin());
    crypto_stream_xchacha20_xor(bytes, bytes, count, full.data(), key.data());
}

std::string toText(const Bytes& bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
    text.resize(text.find('\0'));
    return text;
}

std::optional<Bytes> fromText(std::string_view text) {
    Bytes bytes(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr, variant) !=
        0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace

std::size_t sealedLength(std::size_t secretBytes) {
    const std::size_t bytes = nonceBytes + checkBytes + secretBytes;
    constexpr std::size_t bitsPerByte = 8;
    constexpr std::size_t bitsPerCharacter = 6;
    return (bytes * bitsPerByte + bitsPerCharacter - 1) / bitsPerCharacter;
}

std::string sealSecret(std::string_view secret, std::string_view keyText) {
    startLibrary();
    const Key key = keyFrom(keyText);
    Bytes sealed(nonceBytes);
    randombytes_buf(sealed.data(), nonceBytes);
    sealed.insert(sealed.end(), bytesOf(secret), bytesOf(secret) + secret.size());
    applyStream(key, sealed.data(), sealed.data() + nonceBytes, secret.size());
    const auto check = checkOf(key, sealed);
    sealed.insert(sealed.end(), check.begin(), check.end());
    return toText(sealed);
}

std::optional<std::string> openSecret(std::string_view text, std::string_view keyText) {
    startLibrary();
    auto sealed = fromText(text);
    if (!sealed || sealed->size() < nonceBytes + checkBytes) return std::nullopt;
    const Key key = keyFrom(keyText);
    const Bytes body(sealed->begin(), sealed->end() - checkBytes);
    const auto check = checkOf(key, body);
    if (sodium_memcmp(check.data(), sealed->data() + body.size(), checkBytes) != 0) return std::nullopt;
    Bytes secret(body.begin() + nonceBytes, body.end());
    applyStream(key, body.data(), secret.data(), secret.size());
    return std::string{secret.begin(), secret.end()};
}

}  // namespace orvak
