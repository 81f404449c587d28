/*
 * Turns the raw text of a mail into its subject, body and attachments. The message is cut at its
 * boundary, and each piece is filed by what its headers say. Text that is missing or does not
 * decode becomes empty rather than an error.
 */
#include "support/basics/received_mail.h"

#include "platform/base/base64.h"
#include "platform/base/text.h"

namespace orvak::support {
namespace {

constexpr auto none = std::string::npos;

/// What stands between the first `opener` and the next `closer`.
std::optional<std::string> between(const std::string& text, std::string_view opener, std::string_view closer) {
    // Without a closer the count stays huge, so the result runs to the end of the text.
    const std::size_t found = text.find(opener);
    if (found == none) return std::nullopt;
    const std::size_t start = found + opener.size();
    return text.substr(start, text.find(closer, start) - start);
}

// A line that starts with a blank continues the header before it; joining them lets a search see
// one line.
std::string headersOf(const std::string& part) {
    return replaceAll(part.substr(0, part.find("\r\n\r\n")), "\r\n ", " ");
}

std::string decodedWords(const std::string& header) {
    if (!header.starts_with("=?")) return header;
    std::string text;
    // Encoded words are joined without the blanks that part them.
    for (const std::string& word : split(header, ' ')) {
        text += fromBase64(between(word, "?B?", "?=").value_or("")).value_or("");
    }
    return text;
}

void decodePart(const std::string& part, ReceivedMail& mail) {
    const std::string headers = headersOf(part);
    // Base64 has no hyphen, so `--` cannot cut the data short.
    const std::string bytes = fromBase64(between(part, "\r\n\r\n", "--").value_or("")).value_or("");
    // File names are tested first, so that an attached text file is not taken for the body.
    if (const auto name = between(headers, "filename=\"", "\"")) {
        mail.attachments[*name] = bytes;
    } else if (const auto encodedName = between(headers, "filename*=UTF-8''", "\r\n")) {
        mail.attachments[*encodedName] = bytes;
    } else if (contains(headers, "Content-Type: text/")) {
        mail.body = bytes;
        mail.html = contains(headers, "Content-Type: text/html");
    }
}

}  // namespace

void decodeMessage(ReceivedMail& mail) {
    const std::string headers = headersOf(mail.message);
    if (const auto subject = between(headers, "\r\nSubject: ", "\r\n")) mail.subject = decodedWords(*subject);

    const std::optional<std::string> boundary = between(headers, "boundary=\"", "\"");
    if (!boundary) return decodePart(mail.message, mail);
    // The message is seven-bit text, so a zero byte is free to mark where its parts divide.
    const std::string divided = replaceAll(mail.message, "--" + *boundary, std::string(1, '\0'));
    for (const std::string& part : split(divided, '\0')) decodePart(part, mail);
}

}  // namespace orvak::support
