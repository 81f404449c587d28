/*
 * Decodes the signature and the key from base64 and has libsodium check the detached signature.
 */
#include "platform/base/signature.h"

#include <sodium.h>

#include "platform/base/base64.h"

namespace orvak {

bool isSignedBy(std::string_view bytes, std::string_view signature, std::string_view publicKey) {
    const std::string mark = fromBase64(signature).value_or("");
    const std::string key = fromBase64(publicKey).value_or("");
    // The verifier takes both as bare pointers without lengths, so a wrong size must be turned
    // away before the call.
    if (mark.size() != crypto_sign_BYTES || key.size() != crypto_sign_PUBLICKEYBYTES || sodium_init() < 0) return false;

    const auto raw = [](std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); };
    return crypto_sign_verify_detached(raw(mark), raw(bytes), bytes.size(), raw(key)) == 0;
}

}  // namespace orvak
