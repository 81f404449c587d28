#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fiscal/senders/exchange/attendant.h"
#include "platform/base/result.h"
#include "platform/os/file_system.h"

namespace orvak::senders {

/// A peer's reply is a few lines, or a document's XML or PDF of a few megabytes: a file larger than this is none, and
/// is neither read nor waited on.
inline constexpr std::uint64_t largestPeerFile = 64 << 20;

/// Files that an outside program reads, writes and holds while we do. A file that is held is tried again for a few
/// seconds; a failure has a text for the operator.
class PeerFiles {
public:
    /// Whether a text has all that its reader needs.
    using Wholeness = std::function<bool(std::string_view text)>;

    PeerFiles(os::FileSystem files, Attendant& attendant) : files_{std::move(files)}, attendant_{attendant} {}

    bool has(const os::Path& file) const { return files_.isFile(file); }
    /// The first of the files that is there.
    std::optional<os::Path> firstOf(std::span<const os::Path> candidates) const;
    std::vector<os::Path> list(const os::Path& pattern) const { return files_.list(pattern); }
    /// As UTF-8; empty when it cannot be read just now, or is larger than `largestPeerFile`.
    std::string peek(const os::Path& file) const;

    /// The file appears whole or not at all. Its folder must exist: one that is missing is a wrong setting.
    Result<void> deliver(const os::Path& file, std::string_view bytes);
    /// Makes the folder of `to` if need be.
    Result<void> copy(const os::Path& from, const os::Path& to);
    /// The peer's folders are not ours to trust: a file there that is a link, another name of a file, a table or a
    /// settings file stays, and so does every file of a folder that leads into ours (os::FileSystem::tryRemoveForeign).
    Result<void> remove(const os::Path& file);
    /// Removes what it can of the files that fit the pattern, as a removal by pattern takes them
    /// (os::FileSystem::removeMatching): none of ours, even where the peer's folder leads to them.
    void sweep(const os::Path& pattern);

    /// Waits for the file and for its writer to finish, and answers its text. A text that is not whole is taken only
    /// after it has stopped growing for some time. Fails on Esc, and not then if the text is whole; and, naming the
    /// file, on one larger than `largestPeerFile`, which the exchange then takes as failed.
    Result<std::string> await(const os::Path& file, const Wholeness& isWhole);

private:
    /// Refused, naming it, when the file is larger than any reply; a file that cannot be read just now passes.
    Result<void> fitsAsReply(const os::Path& file) const;
    Result<void> insist(const std::function<Result<void>()>& step);

    os::FileSystem files_;
    Attendant& attendant_;
};

/// For replies made of lines.
bool endsItsLine(std::string_view text);
/// For documents that a peer draws in PDF: whole once its end-of-file mark is written.
bool isWholePdf(std::string_view bytes);

}  // namespace orvak::senders
