#pragma once

#include <memory>

#include "peers/watcher.h"
#include "peers/world.h"

namespace orvak::peers {

/// Installs a stand-in for the card-payment client in C:\TEF_DIAL. It shows that it took any request by its status
/// file, and writes a response to those that start a transaction: CRT, CHQ, CNC and ADM. Each transaction that it
/// approves stays pending in the ledger until a CNF or an NCN names its NSU and its finalisation data.
std::unique_ptr<Watcher> tefClient(World& world);

}  // namespace orvak::peers
