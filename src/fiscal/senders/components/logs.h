#pragma once

#include <optional>

#include "fiscal/senders/exchange/job.h"

namespace orvak::senders::components {

/// The files in which an object logs its exchanges about one note. Their names begin with the day and end with the
/// key and a suffix.
class Logs {
public:
    Logs(Job& job, const Note& note);

    /// Removes the answers to all earlier queries, of any note.
    void clearQueries();
    void clearQueryRequests();

    /// Today's last answer about the note.
    std::optional<os::Path> query() const;
    /// The last batch in which it was sent on its day of issue.
    std::optional<os::Path> lastBatch() const;

    struct Choice {
        std::optional<os::Path> batch;
        std::optional<os::Path> query;
    };
    /// `RECRIA`, `RECRIANFE`: the last answer to a query, and the batch whose signature it vouches for; failing that,
    /// the last batch. A note sent twice was signed twice, and only one signature is authorised.
    Choice byDigest() const;

private:
    std::vector<os::Path> batches() const;

    Job& job_;
    const Note& note_;
    os::Path folder_;
};

}  // namespace orvak::senders::components
