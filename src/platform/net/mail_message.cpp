/*
 * Builds the text of a mail and its SMTP envelope from a `Mail`. `messageOf` checks and splits
 * each address with `mailboxOf`, writes the headers, and lets `parts` append the body and
 * attachments. The helpers throw on bad input, and `compose` turns that into a failed `Result`.
 * Texts that are not plain ASCII are encoded, and bodies go out as Base64, so no line of contents
 * can be taken for a header or a separator.
 */
#include "platform/net/mail_message.h"

#include <algorithm>
#include <random>

#include <fmt/chrono.h>

#include "platform/base/attempt.h"
#include "platform/base/base64.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/net/http.h"
#include "platform/os/path.h"

namespace orvak::net {
namespace {

/// Base64 has no underscore, so no part can hold this.
constexpr std::string_view boundary = "=_orvak_part";
// A multiple of four, so each full line of Base64 holds whole groups: 76 characters carry 57
// bytes.
constexpr std::size_t lineLength = 76;
/// As many characters as always fit into an encoded word of 75 bytes.
constexpr std::size_t charactersPerWord = 11;

// `name` is empty when the address was given bare.
struct Mailbox {
    std::string name;
    std::string address;
};

bool isPrintableAscii(char letter) {
    return letter >= ' ' && letter <= '~';
}

// Accepts exactly one `@` with something on either side. Since control characters are refused, an
// address can't break a header line or an SMTP command.
bool isAddress(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos || at != text.rfind('@') || at + 1 == text.size()) return false;
    return std::ranges::all_of(text, isPrintableAscii) && text.find_first_of(" <>(),;:\\\"") == std::string_view::npos;
}

Mailbox mailboxOf(std::string_view given) {
    const std::string text = trim(given);
    Mailbox mailbox{.address = text};
    if (const std::size_t bracket = text.rfind('<'); bracket != std::string::npos && text.ends_with('>')) {
        mailbox.name = trim(replaceAll(text.substr(0, bracket), "\"", ""));
        mailbox.address = trim(text.substr(bracket + 1, text.size() - bracket - 2));
    }
    if (!isAddress(mailbox.address)) {
        throw Error{ErrorNumber::invalidArgument, format("Endereço de e-mail inválido: \"{}\"", text)};
    }
    return mailbox;
}

/// Text for a header, in a form in which nothing that it holds has a meaning there.
std::string encodedWords(std::string_view given) {
    // Line breaks become spaces, so the text stays one header value.
    const std::string text = join(splitLines(given), " ");
    std::vector<std::string> words;
    // Cuts between characters, never inside one. Eleven characters of up to 4 bytes are 44 bytes,
    // or 60 in Base64; with the 12 around them that makes 72. Twelve characters could reach 76.
    for (std::size_t start = 0; start < length(text); start += charactersPerWord) {
        words.push_back(format("=?UTF-8?B?{}?=", toBase64(mid(text, start, charactersPerWord))));
    }
    // Readers drop the white space between neighbouring encoded words, so folding here adds no
    // spaces to the text.
    return join(words, "\r\n ");
}

// Tells whether text can stand as it is, also between quotes. Quotes and backslashes would need
// escaping there, and a `?` could make the text look like an encoded word.
bool isPlain(std::string_view text) {
    return text.size() <= lineLength && std::ranges::all_of(text, isPrintableAscii) &&
           text.find_first_of("\"\\?") == std::string_view::npos;
}

std::string headerForm(const Mailbox& mailbox) {
    if (mailbox.name.empty()) return mailbox.address;
    // Encoded words stay outside quotes, where readers would not decode them.
    const std::string name = isPlain(mailbox.name) ? '"' + mailbox.name + '"' : encodedWords(mailbox.name);
    return format("{} <{}>", name, mailbox.address);
}

/// The last header of a part, and its contents.
std::string contents(std::string_view bytes) {
    const std::string encoded = toBase64(bytes);
    std::string part = "Content-Transfer-Encoding: base64\r\n\r\n";
    for (std::size_t start = 0; start < encoded.size(); start += lineLength) {
        // `append` stops at the end of `encoded`, so the last line may be shorter. Empty contents
        // give no line at all.
        part.append(encoded, start, lineLength).append("\r\n");
    }
    return part;
}

std::string textPart(const Mail& mail) {
    // Gives all line breaks the form CR LF before encoding, because Base64 would carry a lone CR
    // or LF through unchanged.
    return format("Content-Type: text/{}; charset=UTF-8\r\n", mail.html ? "html" : "plain") +
           contents(join(splitLines(mail.body), "\r\n"));
}

std::string mediaType(std::string_view fileName) {
    const std::string extension = lower(os::Path{fileName}.extension());
    return isOneOf(extension, {".pdf", ".xml", ".zip"}) ? "application/" + extension.substr(1)
                                                        : "application/octet-stream";
}

std::string attachedPart(const Attachment& attachment) {
    // The second form carries UTF-8 in percent encoding: `ação.xml` becomes `a%C3%A7%C3%A3o.xml`.
    const std::string name = isPlain(attachment.name) ? format("filename=\"{}\"", attachment.name)
                                                      : "filename*=UTF-8''" + percentEncode(attachment.name);
    return format("Content-Type: {}\r\nContent-Disposition: attachment; {}\r\n", mediaType(attachment.name), name) +
           contents(attachment.bytes);
}

std::string parts(const Mail& mail) {
    // The part's own headers then simply continue those of the mail.
    if (mail.attachments.empty()) return textPart(mail);
    const std::string separator = format("--{}\r\n", boundary);
    std::string text = format("Content-Type: multipart/mixed; boundary=\"{}\"\r\n\r\n", boundary);
    text += separator + textPart(mail);
    for (const Attachment& attachment : mail.attachments) text += separator + attachedPart(attachment);
    // The two trailing hyphens mark the end of the last part. Each part ends in a line break, so a
    // separator always begins a line.
    return text + format("--{}--\r\n", boundary);
}

/// Many servers refuse a mail that lacks either header.
std::string dateAndIdentifier(const Mailbox& sender) {
    const std::time_t now = std::time(nullptr);
    // `gmtime` matches the fixed `+0000`. The random number tells apart mails of the same second,
    // and `sender` has passed `isAddress`, so its `@` is there to be found.
    return format("Date: {:%a, %d %b %Y %H:%M:%S} +0000\r\nMessage-ID: <{}.{:08x}{}>\r\n", fmt::gmtime(now), now,
                  std::random_device{}(), sender.address.substr(sender.address.find('@')));
}

MailMessage messageOf(const Mail& mail) {
    if (mail.to.empty()) throw Error{ErrorNumber::invalidArgument, "O e-mail não tem destinatário"};
    const Mailbox sender = mailboxOf(mail.from);
    MailMessage message{.sender = sender.address};
    std::vector<std::string> addressees;
    for (const std::string& given : mail.to) {
        const Mailbox recipient = mailboxOf(given);
        // The envelope takes the bare address, while the `To` header also shows the name.
        message.recipients.push_back(recipient.address);
        addressees.push_back(headerForm(recipient));
    }

    message.text = dateAndIdentifier(sender);
    // One addressee to a line; the leading space marks each further line as part of the same
    // header.
    message.text += format("From: {}\r\nTo: {}\r\n", headerForm(sender), join(addressees, ",\r\n "));
    if (!mail.subject.empty()) {
        message.text += format("Subject: {}\r\n", isPlain(mail.subject) ? mail.subject : encodedWords(mail.subject));
    }
    message.text += "MIME-Version: 1.0\r\n" + parts(mail);
    return message;
}

}  // namespace

Result<MailMessage> compose(const Mail& mail) {
    return attempt([&] { return messageOf(mail); });
}

}  // namespace orvak::net
