/*
 * Encodes bytes to base64 text and decodes them with libsodium, both under the one variant below,
 * so fromBase64 reads what toBase64 writes.
 */
#include "platform/base/base64.h"

#include <sodium.h>

namespace orvak {
namespace {

constexpr int variant = sodium_base64_VARIANT_ORIGINAL;

}  // namespace

std::string toBase64(std::string_view bytes) {
    // The length sodium gives counts a closing zero: 3 bytes need 5 characters, of which 4 stay.
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      variant);
    text.pop_back();  // The closing zero.
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    // Decoded bytes never outnumber the characters, so this is room enough.
    std::string bytes(text.size(), '\0');
    std::size_t size = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          " \t\r\n", &size, nullptr, variant) != 0) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace orvak
