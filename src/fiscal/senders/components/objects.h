#pragma once

#include <memory>
#include <string>

#include "fiscal/senders/exchange/job.h"
#include "platform/os/automation.h"

namespace orvak::senders::components {

/// The TecnoSpeed object for that model, configured. Each is made at first use and lasts the whole run.
/// Throws `componentNotInstalled` where there is none; a failure inside one throws `componentFailed`.
os::Component& objectFor(const Job& job, Model model);

/// C:\ORVAK-e\tecDEST, where the objects leave notes and events.
os::Path filed(std::string_view name);

/// The note's key with "-nfce" or "-nfe" and the extension, given with its dot.
std::string fileName(const Note& note, std::string_view extension);

}  // namespace orvak::senders::components
