#include "fiscal/senders/exchange/xml_reply.h"

#include <algorithm>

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

/// The texts of the elements of that name, whatever attributes their opening tags carry.
std::vector<std::string_view> elementsNamed(std::string_view text, std::string_view name) {
    const std::string opening = format("<{}", name);
    const std::string closing = format("</{}>", name);
    std::vector<std::string_view> found;
    for (std::size_t start = text.find(opening); start != std::string_view::npos; start = text.find(opening, start)) {
        start += opening.size();
        // "<infProtX>" is another element.
        if (start >= text.size() || (text[start] != '>' && text[start] != ' ')) continue;
        const std::size_t content = text.find('>', start);
        const std::size_t end = text.find(closing, start);
        if (content == std::string_view::npos || end == std::string_view::npos || content > end) break;
        found.push_back(text.substr(content + 1, end - content - 1));
        start = end + closing.size();
    }
    return found;
}

/// The elements that give a document's access key: an NF-e's or NFC-e's, a CT-e's, an MDF-e's.
constexpr std::string_view keyElements[] = {"chNFe", "chCTe", "chMDFe"};

/// The access keys that the text gives, trimmed.
std::vector<std::string> keysIn(std::string_view text) {
    std::vector<std::string> keys;
    for (const std::string_view element : keyElements) {
        for (const std::string_view key : elementsNamed(text, element)) keys.push_back(trim(key));
    }
    return keys;
}

/// Whether the part gives that key and no other.
bool namesOnly(std::string_view part, std::string_view key) {
    const std::vector<std::string> keys = keysIn(part);
    return !keys.empty() && std::ranges::all_of(keys, [&](const std::string& each) { return each == key; });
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

bool XmlReply::namesANote() const {
    return !keysIn(text_).empty();
}

bool XmlReply::names(std::string_view key) const {
    return std::ranges::any_of(keysIn(text_), [&](const std::string& each) { return each == key; });
}

bool XmlReply::namesAnotherThan(std::string_view key) const {
    return std::ranges::any_of(keysIn(text_), [&](const std::string& each) { return each != key; });
}

std::optional<XmlReply> XmlReply::protocolOf(std::string_view key, std::string_view environment) const {
    if (!namesANote()) {
        return givesOtherEnvironmentThan(environment) ? std::nullopt : std::optional{*this};
    }
    std::optional<XmlReply> own;
    for (const std::string_view part : elementsNamed(text_, "infProt")) {
        XmlReply protocol{std::string{part}};
        if (!namesOnly(protocol.text(), key)) continue;
        if (protocol.givesOtherEnvironmentThan(environment)) return std::nullopt;
        if (!own) {
            own = std::move(protocol);
        } else if (protocol.status() != own->status() || protocol.protocol() != own->protocol()) {
            return std::nullopt;
        }
    }
    return own;
}

std::optional<XmlReply> XmlReply::eventOf(std::string_view key, int sequence) const {
    if (!namesANote()) return *this;
    for (const std::string_view part : elementsNamed(text_, "infEvento")) {
        XmlReply event{std::string{part}};
        const std::string given = trim(event.value("nSeqEvento"));
        const bool sameSequence = given.empty() || (allDigits(given) && leadingInteger(given) == sequence);
        // A filed event quotes its request, which has no status, before the authority's answer.
        const bool answered = !event.value("cStat").empty();
        if (namesOnly(event.text(), key) && sameSequence && answered) return event;
    }
    return std::nullopt;
}

int XmlReply::noteStatus(std::string_view key, std::string_view environment) const {
    const auto own = protocolOf(key, environment);
    if (!own) return 0;
    return namesANote() ? own->status() : status(2);
}

std::string XmlReply::protocolFor(std::string_view key, std::string_view environment) const {
    const auto own = protocolOf(key, environment);
    return own ? own->protocol() : "";
}

XmlReply XmlReply::about(std::string_view key, std::string_view environment) const {
    const bool unfounded = findsAuthorised() && !protocolOf(key, environment);
    return namesAnotherThan(key) || unfounded ? XmlReply{} : *this;
}

bool XmlReply::givesOtherEnvironmentThan(std::string_view environment) const {
    const std::string ours = trim(environment);
    if (ours.empty()) return false;
    const auto given = elementsNamed(text_, "tpAmb");
    return std::ranges::any_of(given, [&](std::string_view each) { return !isBlank(each) && trim(each) != ours; });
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

bool leavesVoided(const XmlReply& answer, const NumberRange& range, Voiding voiding) {
    const std::pair<std::string_view, std::int64_t> given[] = {{"mod", static_cast<int>(range.model)},
                                                               {"serie", range.series},
                                                               {"nNFIni", range.first},
                                                               {"nNFFin", range.last}};
    for (const auto& [element, expected] : given) {
        const std::string value = trim(answer.value(element));
        if (!value.empty() && (!allDigits(value) || leadingInteger(value) != expected)) return false;
    }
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
