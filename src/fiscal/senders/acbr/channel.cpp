#include "fiscal/senders/acbr/channel.h"

#include <algorithm>

#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"

namespace orvak::senders::acbr {
namespace {

using namespace std::chrono_literals;

constexpr auto owedReplyLimit = 3s;
constexpr const char* heartbeatCommandFile = "ent.txt";
constexpr const char* heartbeatReplyFile = "sai.txt";

bool needsKeyLine(const Expected& expected) {
    return !expected.key.empty() && expected.keyLineNeeded;
}

/// A section of its own is whole with its status and, where it authorises the note, its own protocol: another note's
/// protocol further up does not end the wait for the rest of it.
bool ownSectionsWhole(const std::vector<Reply>& own, const Expected& expected) {
    return std::ranges::all_of(own, [&](const Reply& section) {
        return section.has(expected.line) && (!section.anyStatusIs(cstat::authorised) || !section.protocol().empty());
    });
}

bool isFinished(std::string_view text, const Expected& expected) {
    if (!endsItsLine(text)) return false;
    const Reply reply{std::string{text}};
    if (expected.line.empty() || !reply.accepted()) return true;
    if (needsKeyLine(expected)) {
        if (const std::vector<Reply> own = reply.sectionsOf(expected.key); !own.empty()) {
            return ownSectionsWhole(own, expected);
        }
    }
    // An authorisation is whole with its protocol and, where a note's is awaited, the line that names the note.
    const bool aboutAuthorisation = reply.anyStatusIs(cstat::authorised);
    const bool named = !needsKeyLine(expected) || reply.names(expected.key);
    return reply.has(expected.line) && (!aboutAuthorisation || (!reply.protocol().empty() && named));
}

/// An authorisation that does not give the note's own key belongs to no note that we know: what the authority
/// registered for ours is unknown, as when the reply cannot be read.
bool authorisesNoteOtherThan(const Reply& reply, const Expected& expected) {
    return needsKeyLine(expected) && reply.anyStatusIs(cstat::authorised) && !reply.names(expected.key);
}

}  // namespace

FilePair notePair(const os::Path& folder) {
    return {folder / "ENTNFE.TXT", folder / "SAINFE.TXT"};
}

FilePair generalPair(const os::Path& folder) {
    return {folder / "ENT.TXT", folder / "SAI.TXT"};
}

Channel::Channel(os::FileSystem files, Attendant& attendant, FilePair pair, OwedReplies& owed)
    : files_{std::move(files), attendant}, attendant_{attendant}, pair_{std::move(pair)}, owed_{owed} {}

Result<Reply> Channel::ask(const Command& command, const Expected& expected) {
    if (auto written = write(command); !written) return written.error();
    while (true) {
        auto text = files_.await(pair_.reply, [&](std::string_view reply) { return isFinished(reply, expected); });
        if (!text) return text.error();
        Reply reply{*text};
        if (!expected.key.empty() && reply.readable() && reply.concernsAnotherThan(expected.key)) {
            if (auto removed = files_.remove(pair_.reply); !removed) return removed.error();
            continue;
        }
        owed_.erase(upper(pair_.reply.text()));
        if (!reply.readable() || authorisesNoteOtherThan(reply, expected)) {
            return Error{ErrorNumber::malformedData, std::string{tornAnswer}};
        }
        return reply;
    }
}

Result<Reply> Channel::require(const Command& command, const Expected& expected) {
    auto reply = ask(command, expected);
    if (!reply || reply->accepted()) return reply;
    return refusal(isBlank(reply->text()) ? reply->display() : reply->text());
}

bool Channel::post(const Command& command, std::chrono::milliseconds limit) {
    if (broken_) return false;
    if (auto written = write(command); !written) {
        attendant_.report(written.error(), "");
        broken_ = true;
        return false;
    }
    if (attendant_.wait([&] { return endsItsLine(files_.peek(pair_.reply)); }, limit) == Waited::done) {
        owed_.erase(upper(pair_.reply.text()));
    }
    return true;
}

Result<void> Channel::write(const Command& command) {
    if (attendant_.wait([&] { return !files_.has(pair_.command); }) != Waited::done) return escaped();
    awaitOwedReply();
    if (auto cleared = files_.remove(pair_.reply); !cleared) return cleared;
    if (auto written = files_.deliver(pair_.command, toWindows1252(command.text())); !written) return written;
    owed_.insert(upper(pair_.reply.text()));
    return {};
}

// Replies do not say which command they answer, so a late one must be out of the way before the next command.
void Channel::awaitOwedReply() {
    if (owed_.erase(upper(pair_.reply.text())) == 0) return;
    attendant_.wait([&] { return endsItsLine(files_.peek(pair_.reply)); }, owedReplyLimit);
}

bool monitorAnswers(PeerFiles& files, Attendant& attendant, const os::Path& folder, std::chrono::milliseconds limit) {
    clearHeartbeat(files, folder);
    if (!files.deliver(folder / heartbeatCommandFile, "ACBr.datahora")) return false;
    return attendant.wait([&] { return files.has(folder / heartbeatReplyFile); }, limit) == Waited::done;
}

void clearHeartbeat(PeerFiles& files, const os::Path& folder) {
    files.sweep(folder / heartbeatCommandFile);
    files.sweep(folder / heartbeatReplyFile);
}

}  // namespace orvak::senders::acbr
