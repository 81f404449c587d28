#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "peers/mode.h"
#include "platform/os/file_system.h"

namespace orvak::peers {

/// Where the stand-ins keep all that they remember, so that those of several processes agree.
inline constexpr const char* homeFolder = "C:\\PEERS";

struct Mail {
    std::string to;
    /// File names without their folders.
    std::vector<std::string> attachments;
};

struct ReceivedXml {
    std::string name;
    std::string xml;
};

/// A card transaction as the TEF client's network knows it.
struct CardTransaction {
    enum class State { declined, pending, confirmed, undone };

    std::string number;  ///< NSU
    State state = State::pending;
};

/// The mode that the stand-ins are told to be in, and their record of what they were asked to do, oldest first.
class Ledger {
public:
    explicit Ledger(os::FileSystem files);

    Mode mode() const;
    void setMode(Mode mode) const;

    /// Monitor commands, request files' names, component calls and TEF operations.
    std::vector<std::string> requests() const;
    /// Every document, event and request that was handed over as XML, as it came.
    std::vector<ReceivedXml> documents() const;
    /// The access keys of what went to paper.
    std::vector<std::string> printed() const;
    std::vector<Mail> mails() const;
    /// Each card transaction once, in the state that it reached last, oldest first.
    std::vector<CardTransaction> cards() const;

    void noteRequest(std::string_view request) const;
    void noteDocument(std::string_view name, std::string_view xml) const;
    void notePrint(std::string_view key) const;
    void noteCard(const CardTransaction& transaction) const;
    /// Throws unless the address looks like one and the attachments exist.
    void noteMail(std::string_view to, const std::vector<os::Path>& attachments) const;

private:
    void addLine(const char* file, std::string_view line) const;
    std::vector<std::string> lines(const char* file) const;

    os::FileSystem files_;
    os::Path home_{homeFolder};
};

}  // namespace orvak::peers
