#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/net/connection.h"

namespace orvak::net {

enum class MailSecurity {
    none,
    startTls,  ///< Begins in the clear, and fails unless the server then encrypts.
    tls,       ///< Encrypted from the first byte.
};

/// What an account's "SSL" switch means on a port: `tls` on 465, `startTls` on any other.
MailSecurity mailSecurity(bool ssl, int port);

struct MailAccount {
    std::string server;
    int port = 25;
    MailSecurity security = MailSecurity::none;
    /// Empty for a server that asks for no login.
    std::string user;
    std::string password;
    Connection connection;
};

struct Attachment {
    std::string name;
    std::string bytes;
};

/// Texts are UTF-8. An address is `a@b.com` or `Name <a@b.com>`.
struct Mail {
    std::string from;
    std::vector<std::string> to;
    /// When empty, the mail has no subject line.
    std::string subject;
    std::string body;
    bool html = false;
    std::vector<Attachment> attachments;
};

/// Waits until the server has taken the mail for every recipient. An impossible address fails before connecting.
Result<void> sendMail(const MailAccount& account, const Mail& mail);

/// The addresses of a list as users type it, with semicolons or commas between them.
std::vector<std::string> splitAddresses(std::string_view list);

}  // namespace orvak::net
