#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "peers/authority_desk.h"
#include "peers/papers.h"

namespace orvak::peers {

/// A make-believe tax authority. It judges schema, signature, key and numbering, and remembers what it grants.
/// Any thread may use it.
class Authority : public AuthorityDesk {
public:
    Authority(os::FileSystem files, const Clock& clock, Schemas& schemas);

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
    std::optional<Status> objectionToNote(std::string_view note);
    std::optional<Status> objectionToEvent(std::string_view request);
    std::optional<Status> objectionToVoiding(std::string_view request);

    std::vector<os::Path> notesOf(const std::string& book) const;
};

}  // namespace orvak::peers
