#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/senders/exchange/emitter.h"

namespace orvak::senders {

/// The authority's status codes (`cStat`) that decide something here.
namespace cstat {
inline constexpr int authorised = 100;
inline constexpr int noteCancelled = 101;
inline constexpr int numberVoided = 102;
inline constexpr int batchReceived = 103;
inline constexpr int batchProcessed = 104;
inline constexpr int batchInProcess = 105;
inline constexpr int serviceUp = 107;
inline constexpr int eventRegistered = 135;
inline constexpr int authorisedLate = 150;
inline constexpr int duplicateNote = 204;
inline constexpr int unknownNote = 217;
inline constexpr int rangeAlreadyVoided = 256;     ///< A number of the range is voided already.
inline constexpr int rangeRequestedEarlier = 563;  ///< The same range was voided by an earlier request.
}  // namespace cstat

/// The message for an answer that broke off, whatever the road: nobody knows what the authority registered.
inline constexpr std::string_view tornAnswer =
    "A resposta do emissor veio incompleta. Consulte a nota ou repita a operação para saber o que a SEFAZ registrou.";

/// What a voiding is for.
enum class Voiding {
    skippedNumbers,  ///< The operator's range; a number voided earlier is a refusal, shown as such.
    pendingNote,     ///< A pending note's own number, voided quietly before its sale is undone.
};

/// An answer of the authority, or a document with its protocol. Values are taken from the text as it stands, so an
/// answer that is not well-formed still gives what it has.
class XmlReply {
public:
    XmlReply() = default;
    explicit XmlReply(std::string text) : text_{std::move(text)} {}

    const std::string& text() const { return text_; }
    /// The text of the first, second... element of that name, unescaped; empty when there is none.
    std::string value(std::string_view element, int occurrence = 1) const;
    /// Whether any `cStat` is that code.
    bool holds(int status) const;
    /// The `cStat` of that occurrence; 0 when there is none, -1 when it holds anything but a whole number.
    int status(int occurrence = 1) const;
    /// Whether a query found the note authorised. That of a cancelled note also quotes its old authorisation.
    bool findsAuthorised() const;
    /// The first `nProt`, when it is a whole protocol number; else empty.
    std::string protocol() const;

    /// Whether the reply names a document by its access key (`chNFe`, `chCTe`, `chMDFe`), whichever.
    bool namesANote() const;
    /// Whether an access key of the reply is that one.
    bool names(std::string_view key) const;
    /// Whether an access key of the reply names a document other than the one with that key.
    bool namesAnotherThan(std::string_view key) const;
    /// The note's own protocol: the `infProt` that names its key, read alone. The whole reply where it names no note;
    /// none where it names other notes only, or gives the note two protocols that differ: what became of the note
    /// is then unknown, and no other note's status or protocol may pass for its own.
    /// Given our environment (`tpAmb`), a protocol of the other environment is none either: a test authorisation
    /// gives a note no standing. Where the reply names notes, the envelope's environment is not read: it tells of the
    /// service, not of the note.
    std::optional<XmlReply> protocolOf(std::string_view key, std::string_view environment = {}) const;
    /// The note's status in a batch's answer: that of its own protocol where the answer names notes, else the one
    /// after the batch's; 0 where the answer gives it none of its own.
    int noteStatus(std::string_view key, std::string_view environment = {}) const;
    /// The number of the note's own protocol, when it is a whole one; else empty.
    std::string protocolFor(std::string_view key, std::string_view environment = {}) const;
    /// The note's own event in an answer to events: the answered `infEvento` that names its key and that sequence,
    /// or none other. The whole answer where it names no note; none where no event is the note's with that sequence.
    std::optional<XmlReply> eventOf(std::string_view key, int sequence) const;
    /// A query's answer as it speaks of the note with that key: empty where it names another note, whose status
    /// would pass for this one's, and where it finds the note authorised without a protocol of its own in our
    /// environment.
    XmlReply about(std::string_view key, std::string_view environment = {}) const;
    /// Whether a `tpAmb` of the reply gives an environment other than that one, when that one is known.
    bool givesOtherEnvironmentThan(std::string_view environment) const;

    /// The status and reason of the note or event, which follow those of its batch, in capitals: "539 DUPLICIDADE".
    std::string innerVerdict() const;
    /// The innermost reason: an event's own where there is one, else its batch's.
    std::string reason() const;
    /// What the operator is shown of a failure. Never empty.
    std::string failureText() const;

private:
    std::string text_;
};

/// Whether the answer to a voiding leaves its numbers voided. For a pending note, so does a refusal of its number as
/// voided already: an earlier voiding went through, and only the sale may be left to undo.
/// An answer that gives another series, model or numbers than the range's speaks of another voiding, and leaves
/// nothing voided.
bool leavesVoided(const XmlReply& answer, const NumberRange& range, Voiding voiding);

/// The text, trimmed, when it is exactly fifteen digits; else empty. A protocol is never stored in part, nor made of
/// part of a longer number.
std::string wholeProtocol(std::string_view text);

/// Whether the text is a complete XML document.
bool isWholeXml(std::string_view text);

}  // namespace orvak::senders
