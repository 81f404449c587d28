#include "fiscal/senders/exchange/xml_reply.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/xml/reader.h"

namespace orvak::senders {
namespace {

constexpr std::size_t protocolLength = 15;

std::string unescaped(std::string_view text) {
    if (!contains(text, "&")) return std::string{text};
    const auto parsed = xml::parse(format("<text>{}</text>", text));
    return parsed ? parsed->text() : std::string{text};
}

}  // namespace

std::string XmlReply::value(std::string_view element, int occurrence) const {
    const std::string opening = format("<{}>", element);
    std::size_t start = 0;
    for (int seen = 0; seen < occurrence; ++seen) {
        start = text_.find(opening, start);
        if (start == std::string::npos) return {};
        start += opening.size();
    }
    const std::size_t end = text_.find(format("</{}>", element), start);
    return end == std::string::npos ? "" : unescaped(std::string_view{text_}.substr(start, end - start));
}

bool XmlReply::holds(int status) const {
    return contains(text_, format("<cStat>{}</cStat>", status));
}

int XmlReply::status(int occurrence) const {
    // A code is read whole: "1000" or "100x" is not the authorisation's 100.
    constexpr int notACode = -1;
    constexpr std::size_t longestCode = 9;
    const std::string code = trim(value("cStat", occurrence));
    if (code.empty()) return 0;
    return allDigits(code) && code.size() <= longestCode ? static_cast<int>(leadingInteger(code)) : notACode;
}

bool XmlReply::findsAuthorised() const {
    return status() == cstat::authorised || status() == cstat::authorisedLate;
}

std::string XmlReply::protocol() const {
    return wholeProtocol(value("nProt"));
}

std::string XmlReply::innerVerdict() const {
    return upper(value("cStat", 2) + " " + value("xMotivo", 2));
}

std::string XmlReply::reason() const {
    const std::string inner = value("xMotivo", 2);
    if (!inner.empty()) return inner;
    const std::string outer = value("xMotivo");
    return outer.empty() ? failureText() : outer;
}

std::string XmlReply::failureText() const {
    if (holds(cstat::batchProcessed) && !isBlank(innerVerdict())) return "->" + innerVerdict();
    if (isBlank(text_)) return "O emissor não trouxe resposta da SEFAZ.";
    // What a broken answer says of its batch would pass for the verdict on the note.
    if (!isWholeXml(text_)) {
        return std::string{tornAnswer};
    }
    const std::string verdict = value("cStat") + " " + value("xMotivo");
    return isBlank(verdict) ? "Resposta do emissor sem situação da SEFAZ:\n" + text_ : verdict;
}

bool leavesVoided(const XmlReply& answer, Voiding voiding) {
    if (answer.holds(cstat::numberVoided)) return true;
    const bool voidedEarlier = answer.holds(cstat::rangeAlreadyVoided) || answer.holds(cstat::rangeRequestedEarlier);
    return voiding == Voiding::pendingNote && voidedEarlier;
}

std::string wholeProtocol(std::string_view text) {
    const std::string digits = trim(text);
    return digits.size() == protocolLength && allDigits(digits) ? digits : "";
}

bool isWholeXml(std::string_view text) {
    return xml::parse(text).ok();
}

}  // namespace orvak::senders
