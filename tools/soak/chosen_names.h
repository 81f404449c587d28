#pragma once

#include <string>

#include "soak/rounds.h"

// The family of the files round for names that a user, a setting or a peer chooses: the archives that the support's
// merge consumes, a store's closing read beside a folder of the same name, a second company's folder, the
// workstation's number, the file chosen for the bank's return, the folders that the transfers and the store's
// reception are set to, the kind of installation that names the backup, and the branch folders of the branch product
// update and the folders of the senders and the monitor, and the names that the program writes without choosing them
// planted as links to our tables.
namespace orvak::soak {

/// Tries each kind of chosen name `tries` times in all, with hostile names drawn from `seed`, on copies of an
/// installation that it makes in `folder`. Beyond what each job must do with its names, no file outside the job's own
/// folders is removed, emptied or rewritten: every other file under the drives has the digest that it had before.
/// Counts `files.names.<kind>` for each try and `files.names.faults`.
Counts chosenNameFamily(const std::string& folder, int tries, unsigned seed);

}  // namespace orvak::soak
