/*
 * Speaks the server's side of SMTP, one session per connection, on the local server's thread. A
 * session reads line by line and gathers login and envelope in one pending mail. When a message is
 * complete, a copy is decoded and added to the shared list under the mutex that readers take as
 * well.
 */
#include "support/basics/smtp_server.h"

#include "platform/base/base64.h"
#include "platform/base/text.h"

namespace orvak::support {
namespace {

using Encryption = SmtpRules::Encryption;

// `MAIL FROM:<a@b> SIZE=9` gives `a@b`. Without `<`, npos + 1 wraps to 0 and the search starts at
// the line's beginning.
std::string bracketed(const std::string& line) {
    const std::size_t start = line.find('<') + 1;
    return line.substr(start, line.find('>') - start);
}

}  // namespace

/// The exchange with one client.
class SmtpServer::Session {
public:
    Session(SmtpServer& server, Conversation& client) : server_{server}, rules_{server.rules_}, client_{client} {}

    void run() {
        // Here the handshake comes before the greeting.
        if (rules_.encryption == Encryption::tls && !client_.startTls()) return;
        say("220 localhost");
        while (const std::optional<std::string> line = client_.readLine()) {
            const std::string command = upper(line->substr(0, line->find(' ')));
            if (command == rules_.silentAt) return client_.staySilent();
            if (command == "QUIT") return say("221 Bye");
            obey(command, *line);
        }
    }

private:
    void obey(const std::string& command, const std::string& line) {
        // These three commands come before the password check, because a client needs them to log
        // in at all.
        if (command == "EHLO")
            return say(offersTls() ? "250-localhost\r\n250 STARTTLS" : "250-localhost\r\n250 AUTH PLAIN");
        if (command == "STARTTLS" && offersTls()) return startTls();
        if (command == "AUTH") return logIn();
        if (!rules_.password.empty() && mail_.password != rules_.password) return say("530 Log in first");
        if (command == "MAIL") return takeSender(bracketed(line));
        if (command == "RCPT") return takeRecipient(bracketed(line));
        if (command == "DATA") return takeMessage();
        say("502 Unknown command");
    }

    // False once encrypted, so the second EHLO offers the login instead.
    bool offersTls() const { return rules_.encryption == Encryption::startTls && !client_.encrypted(); }

    void startTls() {
        // Must go out unencrypted, since the client begins its handshake on reading it.
        say("220 Go ahead");
        client_.startTls();
    }

    void logIn() {
        say("334 ");
        // The fields are an identity, the user and the password, parted by zero bytes.
        std::vector<std::string> fields = split(fromBase64(client_.readLine().value_or("")).value_or(""), '\0');
        // Short or undecodable input gets empty fields, so the indexes below stay in range.
        fields.resize(3);
        mail_.user = fields[1];
        mail_.password = fields[2];
        say(rules_.password.empty() || mail_.password == rules_.password ? "235 Welcome" : "535 Wrong password");
    }

    void takeSender(const std::string& address) {
        mail_.from = address;
        mail_.to.clear();
        say("250 OK");
    }

    void takeRecipient(const std::string& address) {
        if (address == rules_.unknownRecipient) return say("550 No such user");
        mail_.to.push_back(address);
        say("250 OK");
    }

    void takeMessage() {
        say("354 Go ahead");
        // The copy leaves the login in `mail_` for a further mail of the same session.
        ReceivedMail mail = mail_;
        mail.encrypted = client_.encrypted();
        // A client that has gone gives nothing, which also differs from `.`; the loop then drops
        // the unfinished mail.
        for (auto line = client_.readLine(); line != "."; line = client_.readLine()) {
            if (!line) return;
            // Senders double a leading dot, so `..x` is kept as `.x`.
            mail.message += line->substr(line->starts_with('.') ? 1 : 0) + "\r\n";
        }
        decodeMessage(mail);
        const std::scoped_lock lock{server_.mutex_};
        // Stored before the reply, so a client that has read it finds its mail in `mails`.
        server_.mails_.push_back(std::move(mail));
        say("250 Queued");
    }

    void say(const std::string& line) { client_.write(line + "\r\n"); }

    SmtpServer& server_;
    const SmtpRules& rules_;
    Conversation& client_;
    ReceivedMail mail_;
};

SmtpServer::SmtpServer(SmtpRules rules)
    : rules_{std::move(rules)}, server_{[this](Conversation& client) { Session(*this, client).run(); }} {}

std::vector<ReceivedMail> SmtpServer::mails() const {
    const std::scoped_lock lock{mutex_};
    return mails_;
}

}  // namespace orvak::support
