#pragma once

#include <chrono>
#include <set>
#include <string>

#include "fiscal/senders/acbr/command.h"
#include "fiscal/senders/acbr/reply.h"
#include "fiscal/senders/exchange/peer_files.h"

namespace orvak::senders::acbr {

/// A command file and the file in which the monitor answers it.
struct FilePair {
    os::Path command;
    os::Path reply;
};

/// For NF-e, NFC-e and postal codes.
FilePair notePair(const os::Path& folder);
/// For all else: mail, bank slips, transport documents.
FilePair generalPair(const os::Path& folder);

/// The reply files in which the answer to a command that we stopped waiting for may yet appear.
struct OwedReplies : std::set<std::string> {};

/// What a caller knows of the reply that it waits for.
struct Expected {
    /// A line that begins so belongs to a finished reply, unless that is an error.
    std::string line{};
    /// The access key that it is about. A reply about another note is an earlier command's, and is passed over.
    std::string key{};
    /// Whether an authorisation counts only with a key line (`ChNFe`, `ChDFe`) that gives that key, as the monitor's
    /// note replies carry. Its transport replies are taken by their status and protocol alone.
    bool keyLineNeeded = true;
};

/// Our side of the monitor's command files, for the length of one operation. One command is in flight at a time: none
/// is written before the monitor has taken the one before. Every wait ends on Esc.
class Channel {
public:
    Channel(os::FileSystem files, Attendant& attendant, FilePair pair, OwedReplies& owed);

    /// Has the command carried out and answers the reply. Fails on Esc, when the command could not be written, and
    /// with `malformedData` when the reply is no readable text, or when it gives an authorisation without a key line
    /// of the expected key where one is needed.
    Result<Reply> ask(const Command& command, const Expected& expected = {});
    /// As `ask`, but a reply that does not accept the command is a failure, with the reply's text.
    Result<Reply> require(const Command& command, const Expected& expected = {});
    /// For a command whose reply nobody reads: waits for it at most for `limit`. False when it was not written, which
    /// the operator is told unless they gave up; later commands of this channel are then dropped too.
    bool post(const Command& command, std::chrono::milliseconds limit);

private:
    Result<void> write(const Command& command);
    void awaitOwedReply();

    PeerFiles files_;
    Attendant& attendant_;
    FilePair pair_;
    OwedReplies& owed_;
    bool broken_ = false;
};

/// The heartbeat: whether the monitor that watches `folder` answers within `limit`. The command is left in place.
bool monitorAnswers(PeerFiles& files, Attendant& attendant, const os::Path& folder, std::chrono::milliseconds limit);
/// Removes the heartbeat's command and reply.
void clearHeartbeat(PeerFiles& files, const os::Path& folder);

}  // namespace orvak::senders::acbr
