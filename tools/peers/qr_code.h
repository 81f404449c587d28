#pragma once

#include <string>
#include <string_view>

// The QR code that the senders add to an NFC-e as they sign it, so that a consumer can look the note up.
namespace orvak::peers {

/// The taxpayer's NFC-e security code (CSC), which the authority issues with its number.
struct SecurityCode {
    std::string id;
    std::string code;

    bool isSet() const;
};

/// The forms of the code: "100" names the note's values, "200" only its key unless it was issued offline.
inline constexpr std::string_view currentQrCode = "200";

/// The NFC-e signed with the group `infNFeSupl`, in place of any that it had, between the note and its signature.
/// Throws when the code is not set.
std::string signedWithQrCode(std::string_view note, const SecurityCode& code, std::string_view version = currentQrCode);

}  // namespace orvak::peers
