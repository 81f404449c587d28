#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <string_view>

#include "peers/authority.h"
#include "peers/ledger.h"
#include "peers/qr_code.h"
#include "peers/schemas.h"
#include "peers/transport_authority.h"
#include "platform/base/clock.h"

namespace orvak::peers {

/// What a reply answers, which decides how the modes spoil it.
enum class Errand {
    local,   ///< Work done on this computer: signing, printing.
    query,   ///< A question to the authority.
    change,  ///< Something for the authority to register.
};

/// What all stand-ins share.
class World {
public:
    /// `schemaFolder` is a native name. The clock must outlive it.
    World(os::FileSystem files, const Clock& clock, std::string schemaFolder);

    const os::FileSystem files;
    const Clock& clock;
    const Ledger ledger;
    Schemas schemas;
    Authority authority;
    TransportAuthority transport;

    /// How late a slow reply is. It comes at once when the mode changes.
    std::atomic<std::chrono::milliseconds> slowness{std::chrono::seconds{3}};
    std::atomic<bool> closing = false;

    /// The folder of each firm's settings, by its CNPJ. The senders are configured with its NFC-e security code, which
    /// they read from there as they sign, so that a code typed in later is the one they use.
    std::map<std::string, os::Path> firms;

    bool is(Mode mode) const { return ledger.mode() == mode; }
    /// Of the firm, or none.
    SecurityCode securityCodeOf(const std::string& cnpj) const;
    /// A document signed as the senders sign it: an NFC-e with its QR code, and any other as it is.
    std::string signAsSender(std::string_view xml) const;
    /// As YYYYMM.
    std::string month() const;
    /// Writes a file so that it appears whole, making its folder.
    void put(const os::Path& file, std::string_view bytes) const;

    /// Leaves in `folder` the receipt of a batch, named after its `number`, and the result, named after the receipt.
    void replyToBatch(const os::Path& folder, std::string_view number, const Verdict& verdict, Errand errand) const;
    /// Writes a reply file, as well as the mode allows.
    void reply(const os::Path& file, std::string_view text, Errand errand) const;
    /// What a component answers in this mode for `text`.
    std::string reply(const std::string& text, Errand errand) const;

private:
    Mode modeFor(Errand errand) const;
    void dawdle() const;
};

}  // namespace orvak::peers
