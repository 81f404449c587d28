/*
 * Sends real mails to a local SMTP server and checks what arrives, what is refused and how soon a
 * stalled exchange ends. The tests build on `accountAt` and `shortMail` and change only what their
 * case is about. Where sending must fail, most also check that the server holds no mail.
 */
#include "platform/net/mail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/os/shell.h"
#include "support/basics/smtp_server.h"

namespace orvak::net {
namespace {

using namespace std::literals;
using support::SmtpServer;
using testing::ElementsAre;
using testing::Pair;
using Encryption = support::SmtpRules::Encryption;

// Always supplies a login and the server's own certificate, so a test that needs something else
// has to change the account.
MailAccount accountAt(const SmtpServer& server, MailSecurity security = MailSecurity::none) {
    return {"127.0.0.1", server.port(), security, "loja", "segredo", {.trustedCertificates = server.certificateFile()}};
}

// Has no subject on purpose: the encryption test checks that none arrives.
Mail shortMail() {
    return {.from = "loja@example.com", .to = {"cliente@example.com"}, .body = "<p>Olá</p>", .html = true};
}

TEST(Mail, ArrivesAsAnIndependentReaderExpectsIt) {
    const SmtpServer server;
    const Mail mail{.from = "Padaria São João <loja@example.com>",
                    .to = splitAddresses(R"( a@example.com; "Silva, Ana" <b@example.com>, )"),
                    .subject = "Conhecimento de Transporte Eletrônico nº 7\r\nBcc: x@example.com",
                    .body = "Prezado,\r.\rAté logo",
                    .attachments = {{"salve.zip", repeat("\0\xFF\r\n"s, 50'000)}, {"ação.xml", "<a/>"}}};
    sendMail(accountAt(server), mail).orThrow();

    const support::ReceivedMail received = server.mails().at(0);
    EXPECT_EQ(received.from, "loja@example.com");
    EXPECT_THAT(received.to, ElementsAre("a@example.com", "b@example.com"));
    EXPECT_EQ(received.subject, "Conhecimento de Transporte Eletrônico nº 7 Bcc: x@example.com");
    EXPECT_EQ(received.body, "Prezado,\r\n.\r\nAté logo");
    // The order differs from that of `mail.attachments`, and this reader leaves the name in its
    // percent-encoded form.
    EXPECT_THAT(received.attachments,
                ElementsAre(Pair("a%C3%A7%C3%A3o.xml", "<a/>"), Pair("salve.zip", mail.attachments[0].bytes)));

    const support::TemporaryRoot root;
    root.put("mail.eml", received.message);
    // Python's parser is the second reader: it decodes names and headers by itself and reports
    // defects in the structure. A failed assertion gives an exit code other than 0, so the machine
    // needs `python3`.
    const std::string check = R"(
import email, email.header, email.policy
m = email.message_from_binary_file(open('mail.eml', 'rb'), policy=email.policy.default)
assert not m.defects and m['Date'].datetime and m['Message-ID'] and m['Bcc'] is None
assert m['Subject'].startswith('Conhecimento de Transporte Eletrônico nº 7')
assert str(email.header.make_header(email.header.decode_header(dict(m.raw_items())['From']))).startswith('Padaria São João')
assert m['To'].addresses[1].display_name == 'Silva, Ana'
assert m.get_body().get_content().splitlines() == ['Prezado,', '.', 'Até logo']
assert {a.get_filename(): a.get_content() for a in m.iter_attachments()} == {
    'salve.zip': b'\0\xff\r\n' * 50000, 'ação.xml': b'<a/>'})";
    EXPECT_EQ(*os::systemShell(root.files())->run({"python3", {"-c", check}}), 0);
}

TEST(Mail, LogsInOverEitherKindOfEncryptionAndOnlyWithATrustedServer) {
    // The ports only select the kind of encryption through `mailSecurity`; the connection goes to
    // the port on which the test server listens.
    for (const auto& [encryption, port] : {std::pair{Encryption::tls, 465}, {Encryption::startTls, 587}}) {
        const SmtpServer server{{.encryption = encryption, .password = "segredo"}};
        MailAccount account = accountAt(server, mailSecurity(true, port));
        sendMail(account, shortMail()).orThrow();
        // Now the system's authorities decide, and they don't know the test server. Only the first
        // mail may have arrived.
        account.connection.trustedCertificates.clear();
        EXPECT_FALSE(sendMail(account, shortMail()));

        ASSERT_EQ(server.mails().size(), 1U);
        const support::ReceivedMail received = server.mails().front();
        EXPECT_TRUE(received.encrypted);
        EXPECT_EQ(received.user, "loja");
        // The header must be absent, not merely empty.
        EXPECT_EQ(received.subject, std::nullopt);
        EXPECT_TRUE(received.html);
    }
}

TEST(Mail, ReportsWhatTheServerRefuses) {
    // In turn: encryption is demanded from a server that offers none, the password differs from
    // the account's, and the recipient is refused, where the server's code must show in the
    // message.
    const std::tuple<support::SmtpRules, MailSecurity, std::string> cases[] = {
        {{}, MailSecurity::startTls, "conexão segura"},
        {{.password = "outra"}, MailSecurity::none, "senha"},
        {{.unknownRecipient = "cliente@example.com"}, MailSecurity::none, "550"},
    };
    for (const auto& [rules, security, reason] : cases) {
        const SmtpServer server{rules};
        EXPECT_THAT(sendMail(accountAt(server, security), shortMail()).error().message(), testing::HasSubstr(reason));
        EXPECT_TRUE(server.mails().empty());
    }
}

TEST(Mail, GivesUpPromptlyOnASilentServer) {
    const auto start = std::chrono::steady_clock::now();
    // One stall comes at the greeting, the other after the envelope has been accepted.
    for (const std::string command : {"EHLO", "DATA"}) {
        const SmtpServer server{{.silentAt = command}};
        MailAccount account = accountAt(server);
        account.connection.timeLimit = 100ms;
        EXPECT_EQ(sendMail(account, shortMail()).error().number(), ErrorNumber::timedOut) << command;

        const auto escape = std::chrono::steady_clock::now() + 100ms;
        // Replaces the whole `Connection`, so the time limit is back at two minutes and only the
        // callback can end the wait early.
        account.connection = {.cancelled = [&] { return std::chrono::steady_clock::now() > escape; }};
        EXPECT_EQ(sendMail(account, shortMail()).error().number(), ErrorNumber::cancelled) << command;
    }
    // Four waits of about 100 ms fit easily, while a single one that ran to the default limit
    // would not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

TEST(Mail, RefusesImpossibleAddresses) {
    const SmtpServer server;
    // The last address lacks a closing `>`, so it is judged whole and refused. Each one is added
    // to a good recipient: a single bad address stops the mail for all.
    for (const std::string address : {"", "cliente", "a@b@c", "a@example.com>\r\nRCPT TO:<b@example.com"}) {
        Mail mail = shortMail();
        mail.to.push_back(address);
        EXPECT_EQ(sendMail(accountAt(server), mail).error().number(), ErrorNumber::invalidArgument) << address;
    }
    EXPECT_TRUE(server.mails().empty());
}

}  // namespace
}  // namespace orvak::net
