#pragma once

#include "common/station/station.h"

namespace orvak::maintenance {

/// `easyback`, "Cópia de segurança": copies `C:\tmpcop` onto diskettes of the drive chosen, or restores a set into a
/// folder that the user gives.
void showFloppyBackup(common::Station& station);

}  // namespace orvak::maintenance
