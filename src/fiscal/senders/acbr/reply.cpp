#include "fiscal/senders/acbr/reply.h"

#include <algorithm>
#include <iterator>

#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders::acbr {
namespace {

constexpr std::size_t longestLine = 250;
constexpr std::size_t accessKeyDigits = 44;

/// What follows "NAME=" in each line that begins so, whatever its case.
std::vector<std::string> valuesOf(const std::vector<std::string>& lines, std::string_view name) {
    const std::string beginning = format("{}=", name);
    std::vector<std::string> values;
    for (const std::string& line : lines) {
        if (upper(line).starts_with(beginning)) values.push_back(trim(line.substr(beginning.size())));
    }
    return values;
}

/// The access keys that the key lines give: the monitor writes them as `ChNFe` or, in its later forms, `ChDFe`.
std::vector<std::string> keysOf(const std::vector<std::string>& lines) {
    std::vector<std::string> keys = valuesOf(lines, "CHNFE");
    std::ranges::move(valuesOf(lines, "CHDFE"), std::back_inserter(keys));
    return keys;
}

/// Whether the line is "NAME=" followed by the code as a whole number, and nothing more.
bool givesStatus(std::string_view line, std::string_view name, int status) {
    const std::string beginning = format("{}=", name);
    if (!line.starts_with(beginning)) return false;
    const std::string value = trim(line.substr(beginning.size()));
    return value == std::to_string(status);
}

bool isHeading(std::string_view line) {
    return line.starts_with('[');
}

/// The reply speaks of the note, or of its batch as a whole where it names no note.
SendVerdict judgeWhole(const Reply& reply) {
    const Reply result = reply.from("[RETORNO]");
    if (result.has("CStat") && !result.statusIs(cstat::authorised)) {
        return {.kind = SendVerdict::Kind::rejected, .message = result.from("CStat").display()};
    }
    if (!reply.anyStatusIs(cstat::authorised))
        return {.message = reply.breaksOff() ? std::string{tornAnswer} : reply.text()};
    const std::string protocol = result.protocol();
    return {.kind = SendVerdict::Kind::authorised, .protocol = protocol.empty() ? reply.protocol() : protocol};
}

/// Only the note's own section: a denial there stands, whatever another note's section or the batch says.
SendVerdict judgeSection(const Reply& section) {
    if (!section.has("CStat")) return {.message = std::string{tornAnswer}};
    if (!section.statusIs(cstat::authorised)) {
        return {.kind = SendVerdict::Kind::rejected, .message = section.from("CStat").display()};
    }
    return {.kind = SendVerdict::Kind::authorised, .protocol = section.protocol()};
}

/// The sequence that an event's section gives; empty when it gives none.
std::string sequenceOf(const Reply& section) {
    constexpr std::string_view name = "NSEQEVENTO=";
    for (const std::string& line : section.lines()) {
        if (upper(line).starts_with(name)) return trim(line.substr(name.size()));
    }
    return {};
}

}  // namespace

Reply::Reply(std::string text) : text_{std::move(text)} {
    for (const std::string& line : splitLines(text_)) lines_.push_back(trim(left(line, longestLine)));
}

std::string Reply::line(std::string_view beginning) const {
    const auto found = std::ranges::find_if(lines_, [&](const auto& line) { return line.starts_with(beginning); });
    return found == lines_.end() ? "" : *found;
}

Reply Reply::from(std::string_view beginning) const {
    const auto found = std::ranges::find_if(lines_, [&](const auto& line) { return line.starts_with(beginning); });
    return Reply{join(std::span{found, lines_.end()}, "\r\n")};
}

bool Reply::statusIs(int status) const {
    return givesStatus(line("CStat"), "CStat", status);
}

bool Reply::anyStatusIs(int status, std::string_view name) const {
    return std::ranges::any_of(lines_, [&](const std::string& line) { return givesStatus(line, name, status); });
}

std::string Reply::protocol() const {
    const std::vector<std::string> protocols = valuesOf(lines_, "NPROT");
    return protocols.empty() ? "" : wholeProtocol(protocols.front());
}

bool Reply::concernsAnotherThan(std::string_view key) const {
    const std::vector<std::string> keys = keysOf(lines_);
    const auto isKey = [&](const std::string& value) { return value.size() == key.size() && allDigits(value); };
    return std::ranges::any_of(keys, isKey) && std::ranges::find(keys, key) == keys.end();
}

bool Reply::names(std::string_view key) const {
    const std::vector<std::string> keys = keysOf(lines_);
    return std::ranges::find(keys, key) != keys.end();
}

bool Reply::namesANote() const {
    return std::ranges::any_of(
        keysOf(lines_), [](const std::string& value) { return value.size() == accessKeyDigits && allDigits(value); });
}

std::vector<Reply> Reply::sectionsOf(std::string_view key) const {
    std::vector<Reply> sections;
    auto begin = lines_.begin();
    for (auto line = lines_.begin(); line != lines_.end(); ++line) {
        if (isHeading(*line)) begin = line;
        if (!Reply{*line}.names(key)) continue;
        const auto end = std::find_if(std::next(line), lines_.end(), [](const auto& each) { return isHeading(each); });
        sections.emplace_back(join(std::span{begin, end}, "\r\n"));
        // A section that gives the key twice is still one section.
        line = std::prev(end);
    }
    return sections;
}

bool Reply::readable() const {
    constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";
    return !contains(text_, std::string_view{"\0", 1}) && !contains(text_, replacementCharacter);
}

bool Reply::breaksOff() const {
    return accepted() && !has("XMotivo") && !has("xMotivo");
}

std::string Reply::failureText() const {
    return breaksOff() ? std::string{tornAnswer} : display();
}

std::string Reply::display() const {
    return isBlank(text_) ? "O ACBr Monitor deixou uma resposta vazia." : join(lines_, "\f") + "\f";
}

SendVerdict judgeSend(const Reply& reply, std::string_view key) {
    if (key.empty() || !reply.namesANote()) return judgeWhole(reply);
    const std::vector<Reply> own = reply.sectionsOf(key);
    if (own.empty()) return {.message = std::string{tornAnswer}, .mustQuery = true};
    const SendVerdict verdict = judgeSection(own.front());
    // Two sections of one note that disagree leave its fate to the query, whichever came first.
    const auto agrees = [&](const Reply& section) {
        const SendVerdict other = judgeSection(section);
        return other.kind == verdict.kind && other.protocol == verdict.protocol &&
               section.line("CStat") == own.front().line("CStat");
    };
    if (!std::ranges::all_of(own, agrees)) return {.message = std::string{tornAnswer}, .mustQuery = true};
    return verdict;
}

Reply resultFor(const Reply& reply, std::string_view key) {
    if (!key.empty() && reply.namesANote()) {
        std::vector<Reply> own = reply.sectionsOf(key);
        if (!own.empty()) return std::move(own.front());
    }
    return reply.from("[RETORNO]");
}

Reply eventFor(const Reply& reply, std::string_view key, int sequence) {
    if (!reply.namesANote()) return reply;
    for (const Reply& section : reply.sectionsOf(key)) {
        const std::string given = sequenceOf(section);
        if (given.empty() || (allDigits(given) && leadingInteger(given) == sequence)) return section;
    }
    return Reply{""};
}

}  // namespace orvak::senders::acbr
