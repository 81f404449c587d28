#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvak::support {

/// A mail as the SmtpServer got it.
struct ReceivedMail {
    std::string user;
    std::string password;
    bool encrypted = false;
    /// The envelope's addresses.
    std::string from;
    std::vector<std::string> to;
    /// As it was sent.
    std::string message;

    // Decoded from `message`.
    std::optional<std::string> subject;
    /// With CR LF between its lines.
    std::string body;
    bool html = false;
    /// Bytes by file name; a name with accents stays percent-encoded.
    std::map<std::string, std::string> attachments;
};

/// Fills the decoded members. It knows as much of MIME as `net::sendMail` writes.
void decodeMessage(ReceivedMail& mail);

}  // namespace orvak::support
