#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "peers/watcher.h"
#include "peers/world.h"

namespace orvak::peers {

inline constexpr const char* folderSenderHome = "C:\\Unimake\\UniNFe";
inline constexpr const char* danfePrinterName = "UniDANFE.exe";

/// One company as the folder sender is set up for it.
struct SenderFolders {
    std::string cnpj;
    os::Path outbox;
    os::Path replies;
    /// The month, as YYYYMM, is appended to this text.
    std::string authorised;
    /// A company that sends through the monitor keeps files of its own in the outbox, which must be left alone.
    std::function<bool()> isRunning;
};

/// Installs a stand-in for the folder sender.
std::unique_ptr<Watcher> folderSenderFor(World& world, SenderFolders folders);

/// Puts a script where the product expects the DANFE printer. It calls the `orvak-peers` beside the running program.
void installDanfePrinter(const os::FileSystem& files);

/// Plays its DANFE printer, given either the path of a note or named arguments. Throws when there is no such note.
void runDanfePrinter(const World& world, const std::vector<std::string>& arguments);

}  // namespace orvak::peers
