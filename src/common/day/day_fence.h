#pragma once

#include <memory>
#include <span>

#include "platform/os/file_system.h"
#include "platform/tables/definition.h"

// While a store's day closing cut short waits to be put back, its put-back would take away whatever anyone writes to
// the tables that it keeps. The refusal is a property of the writes themselves: the file system of every station bears
// a fence that the tables ask as they are opened to be written, so that no screen, job or console statement can write
// them then, whether or not it asks the day guards first.
namespace orvak::common {

/// The shared tables that a store's day closing holds and keeps, and that its put-back restores.
std::span<const tables::TableDef* const> dayClosingTables();

/// Whether a day closing's way back lies in the folder: one cut short, or one at work.
bool dayClosingKeptIn(const os::FileSystem& files, const os::Path& folder);

/// Refuses, with `dayClosingCutShortMessage`, every write to one of `dayClosingTables` that lies in a folder where a
/// day closing's way back is kept. The closing itself opens its tables before it keeps them, and its put-back moves
/// files, so both pass.
std::shared_ptr<const os::WriteFence> dayClosingFence();

}  // namespace orvak::common
