#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "peers/ledger.h"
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

Status rejection(int code, std::string_view reason);
/// What every answer of the authority begins with.
std::string statusElements(const Status& status);

/// What the authority's desks share: its files, its state, its protocols and the first objections to any request.
class AuthorityDesk {
public:
    /// The state whose authority this is, by its IBGE code: documents and voidings of another state are refused. Until
    /// it is told, it takes every state.
    void serve(std::string state);

protected:
    AuthorityDesk(os::FileSystem files, const Clock& clock, Schemas& schemas);

    /// Refused in `reject` mode, against the schema, or for a signature that does not hold.
    std::optional<Status> objectionTo(std::string_view xml, const std::string& schema);
    bool isRejecting() const { return ledger_.mode() == Mode::reject; }
    bool servesState(std::string_view state) const { return state_.empty() || state == state_; }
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
