#pragma once

#include <string>
#include <vector>

#include "platform/net/mail.h"

namespace orvak::net {

/// A mail as SMTP carries it; private to this library.
struct MailMessage {
    /// The envelope's bare addresses.
    std::string sender;
    std::vector<std::string> recipients;
    /// Headers and MIME parts, in seven-bit lines.
    std::string text;
};

/// Fails when there is no recipient or an address is impossible.
Result<MailMessage> compose(const Mail& mail);

}  // namespace orvak::net
