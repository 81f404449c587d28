/*
 * Sends a mail through libcurl's SMTP support and splits typed address lists. `sendMail` has
 * `compose` build the whole message first, so a bad address fails before a connection exists. It
 * then sets the envelope and login on a `Transfer`, and `supply` hands out the text piece by piece
 * as libcurl asks.
 */
#include "platform/net/mail.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/net/mail_message.h"
#include "platform/net/transfer.h"

namespace orvak::net {
namespace {

constexpr int implicitTlsPort = 465;

std::size_t supply(char* buffer, std::size_t size, std::size_t count, void* context) {
    std::string_view& unsent = *static_cast<std::string_view*>(context);
    // `copy` takes no more than is left, so at the end it returns 0, which libcurl reads as the
    // end of the mail.
    const std::size_t taken = unsent.copy(buffer, size * count);
    unsent.remove_prefix(taken);
    return taken;
}

}  // namespace

MailSecurity mailSecurity(bool ssl, int port) {
    if (!ssl) return MailSecurity::none;
    return port == implicitTlsPort ? MailSecurity::tls : MailSecurity::startTls;
}

Result<void> sendMail(const MailAccount& account, const Mail& mail) {
    const Result<MailMessage> message = compose(mail);
    if (!message) return message.error();
    const std::string server = trim(account.server);
    // These characters would change how the address built below is read: in `a@b`, `a` would
    // become a user and `b` the server.
    if (server.empty() || server.find_first_of("/@?#") != std::string::npos) {
        return Error{ErrorNumber::invalidArgument, format("Servidor de e-mail inválido: \"{}\"", server)};
    }

    const char* scheme = account.security == MailSecurity::tls ? "smtps" : "smtp";
    // Only a view, so `message` has to outlive the transfer.
    std::string_view unsent = message->text;
    Transfer transfer{format("{}://{}:{}", scheme, server, account.port), scheme, account.connection};
    if (account.security == MailSecurity::startTls) transfer.set(CURLOPT_USE_SSL, long{CURLUSESSL_ALL});
    if (!account.user.empty()) {
        transfer.set(CURLOPT_USERNAME, account.user.c_str());
        transfer.set(CURLOPT_PASSWORD, account.password.c_str());
    }
    transfer.set(CURLOPT_MAIL_FROM, message->sender.c_str());
    transfer.setList(CURLOPT_MAIL_RCPT, message->recipients);
    transfer.set(CURLOPT_UPLOAD, 1L);
    transfer.set(CURLOPT_READFUNCTION, supply);
    transfer.set(CURLOPT_READDATA, &unsent);
    return transfer.perform();
}

std::vector<std::string> splitAddresses(std::string_view list) {
    // Starts with one empty address, so that `back()` is valid from the first letter on.
    std::vector<std::string> addresses(1);
    bool inQuotes = false;
    for (const char letter : list) {
        if (letter == '"') inQuotes = !inQuotes;
        if (!inQuotes && (letter == ';' || letter == ',')) {
            addresses.emplace_back();
        } else {
            addresses.back() += letter;
        }
    }
    for (std::string& address : addresses) address = trim(address);
    std::erase(addresses, "");
    return addresses;
}

}  // namespace orvak::net
