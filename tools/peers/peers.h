#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "peers/doorbell.h"
#include "peers/slip_bank.h"
#include "peers/watcher.h"
#include "peers/world.h"
#include "platform/os/automation.h"
#include "platform/os/shell.h"
#include "platform/os/single_instance.h"

namespace orvak::peers {

/// The folder `shared/schemas/nfe-4.00` beside the checkout that this was built from.
std::string defaultSchemaFolder();

/// Stand-ins for every outside program and component, at work on an installation for as long as this lives.
///
/// The programs serve their folders from a thread of their own, and know the product only by its files. They take
/// those folders from the companies' settings, once, and start in normal mode. Where others already serve the
/// installation, these leave the folders and the mode to them.
class Peers : public os::Automation {
public:
    Peers(const os::FileSystem& files, const Clock& clock, std::string schemaFolder = defaultSchemaFolder());
    ~Peers() override;

    /// False when others serve the folders.
    bool isOnDuty() const { return duty_.has_value(); }
    void setMode(Mode mode) const { world_.ledger.setMode(mode); }
    void setSlowness(std::chrono::milliseconds delay) { world_.slowness = delay; }
    const Ledger& ledger() const { return world_.ledger; }
    Authority& authority() { return world_.authority; }
    TransportAuthority& transport() { return world_.transport; }
    /// The collection service behind the bank-slip component.
    SlipBank& slipBank() { return slipBank_; }

    /// The components.
    Result<std::shared_ptr<os::Component>> create(std::string_view progId) override;
    /// Plays a program that the product starts, if it is one of theirs, and answers the exit code.
    int play(const os::Command& command) const;

private:
    void install();
    void serve();

    World world_;
    SlipBank slipBank_{world_};
    /// The code of the first company's state.
    std::string state_;
    std::vector<std::unique_ptr<Watcher>> watchers_;
    std::optional<os::SingleInstance> duty_;
    Doorbell doorbell_;
    std::thread thread_;
};

}  // namespace orvak::peers
