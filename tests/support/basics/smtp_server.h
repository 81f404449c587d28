#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "support/basics/local_server.h"
#include "support/basics/received_mail.h"

namespace orvak::support {

struct SmtpRules {
    enum class Encryption { none, startTls, tls };

    Encryption encryption = Encryption::none;
    /// When set, only a client that logs in with this password may send.
    std::string password;
    std::string unknownRecipient;
    /// The command that gets no answer, such as `MAIL`.
    std::string silentAt;
};

/// A real mail server on 127.0.0.1 for one test, which keeps what it is sent.
class SmtpServer {
public:
    explicit SmtpServer(SmtpRules rules = {});

    int port() const { return server_.port(); }
    std::string certificateFile() const { return server_.certificateFile(); }
    std::vector<ReceivedMail> mails() const;

private:
    class Session;

    const SmtpRules rules_;
    mutable std::mutex mutex_;
    std::vector<ReceivedMail> mails_;
    LocalServer server_;  // Last, so that its thread ends before what it uses.
};

}  // namespace orvak::support
