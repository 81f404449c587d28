#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvak::senders::acbr {

/// The monitor's answer to a command: lines such as "OK: ...", "[RETORNO]" and "CStat=100". Lines are compared
/// trimmed, by their beginning and with regard to case.
class Reply {
public:
    explicit Reply(std::string text);

    const std::string& text() const { return text_; }
    const std::vector<std::string>& lines() const { return lines_; }

    /// Whether the command was carried out: a line begins with "OK".
    bool accepted() const { return has("OK"); }
    bool has(std::string_view beginning) const { return !line(beginning).empty(); }
    /// The first line that begins so; empty when there is none.
    std::string line(std::string_view beginning) const;
    /// The lines from that one to the end; none when there is no such line.
    Reply from(std::string_view beginning) const;
    /// Whether the first status line gives that code, as a whole number: "CStat=1000" is not 100.
    bool statusIs(int status) const;
    /// Whether any line that begins with that name ("CStat", "cStat") gives that code as a whole number.
    bool anyStatusIs(int status, std::string_view name = "CStat") const;
    /// From the first line that begins "NProt=", in any case; empty unless it is a whole protocol number.
    std::string protocol() const;
    /// Whether its key lines (`ChNFe`, `ChDFe`) name access keys, and that one is not among them. A key elsewhere in
    /// the reply, as inside a reason, does not make it this note's.
    bool concernsAnotherThan(std::string_view key) const;
    /// Whether one of its key lines gives exactly that key.
    bool names(std::string_view key) const;
    /// Whether any key line gives an access key, of whatever note.
    bool namesANote() const;
    /// The note's own sections of a reply that may hold one per note (`[NFE1]`, `[NFE2]`...): each runs from the
    /// heading before a key line that gives that key to the next heading. None when no key line gives it.
    std::vector<Reply> sectionsOf(std::string_view key) const;
    /// False for bytes that are no text in any encoding that the monitor writes: what the reply says is unknown.
    bool readable() const;

    /// Whether the monitor took the command but its reply breaks off before the authority's reason: what the
    /// authority registered is unknown.
    bool breaksOff() const;
    /// What the operator is shown of a failure: every line, followed by a form feed. Never empty.
    std::string display() const;
    /// As `display`, but for a reply that breaks off, the same words as on every road: its lines could read as success.
    std::string failureText() const;

private:
    std::string text_;
    std::vector<std::string> lines_;
};

/// What the reply to a document's send says of the document.
struct SendVerdict {
    enum class Kind { authorised, rejected, unclear };

    Kind kind = Kind::unclear;
    std::string protocol{};  ///< May be missing even when authorised.
    std::string message{};   ///< For the operator, unless authorised.
    /// The reply does not settle what became of this note (it speaks of other notes only, or its own sections say
    /// different things): it may stand authorised, and must be queried.
    bool mustQuery = false;
};

/// What the reply says of the note with that key. Where its key lines name notes, the note's own section decides,
/// status and protocol alike; a reply without a section of its own, or with two of its own that differ, settles
/// nothing of it. Otherwise the first status
/// after "[RETORNO]" decides; without one, an authorisation anywhere in the reply.
SendVerdict judgeSend(const Reply& reply, std::string_view key);

/// The lines of a send's reply that give the note's status: its first own section where the key lines name notes,
/// else the batch's result from "[RETORNO]" on.
Reply resultFor(const Reply& reply, std::string_view key);

/// The lines of an event's reply that speak of the document's own event: its first section that names the document
/// and no other sequence, where the reply names documents; else the whole reply; none where no section is its own.
/// Another document's status never passes for its own.
Reply eventFor(const Reply& reply, std::string_view key, int sequence);

}  // namespace orvak::senders::acbr
