#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "peers/ledger.h"
#include "peers/papers.h"
#include "peers/schemas.h"
#include "platform/base/clock.h"

namespace orvak::peers {

struct Status {
    int code = 0;  ///< `cStat`
    std::string reason;
};

struct Verdict {
    Status status;
    /// Empty unless the request was granted, or the note asked after exists.
    std::string protocol = {};
    /// The web service's whole answer.
    std::string answer = {};
    /// What was granted, joined with its protocol, as senders file it.
    std::string proof = {};

    bool granted() const { return !protocol.empty(); }
};

/// A make-believe tax authority. It judges schema, signature, key and numbering, and remembers what it grants.
/// Any thread may use it.
class Authority {
public:
    Authority(os::FileSystem files, const Clock& clock, Schemas& schemas);

    /// The state whose authority this is, by its IBGE code: notes and voidings of another state are refused. Until it
    /// is told, it takes every state.
    void serve(std::string state);

    /// These three take signed documents: `NFe`, `envEvento` and `inutNFe`.
    Verdict authorise(std::string_view note);
    Verdict registerEvent(std::string_view request);
    Verdict voidNumbers(std::string_view request);

    Verdict query(const AccessKey& key);
    Verdict serviceStatus();
    /// Serves the XML files of C:\PEERS\inbox, numbered in order of name, that come after `lastNsu`.
    Verdict distribute(std::int64_t lastNsu);
    /// Serves the whole note of that key, if one of those files is it.
    Verdict distributeNote(std::string_view key);

    /// What it holds, whatever the mode. The protocol is empty for a note that it never authorised.
    std::string protocolOf(const std::string& key) const;
    bool isCancelled(const std::string& key) const;
    std::size_t letterCount(const std::string& key) const;
    std::size_t noteCount() const;
    /// `book` is as in AccessKey.
    bool isVoided(const std::string& book, std::int64_t number) const;

private:
    std::optional<Status> objectionTo(std::string_view xml, const std::string& schema);
    std::optional<Status> objectionToNote(std::string_view note);
    std::optional<Status> objectionToEvent(std::string_view request);
    std::optional<Status> objectionToVoiding(std::string_view request);

    bool isRejecting() const { return ledger_.mode() == Mode::reject; }
    bool servesState(std::string_view state) const { return state_.empty() || state == state_; }
    std::vector<os::Path> notesOf(const std::string& book) const;
    std::string stored(const os::Path& name) const;
    std::string newProtocol(std::string_view state) const;
    std::string now() const;

    os::FileSystem files_;
    const Clock& clock_;
    Schemas& schemas_;
    Ledger ledger_;
    os::Path folder_;
    std::string state_;
    std::mutex mutex_;
};

}  // namespace orvak::peers
