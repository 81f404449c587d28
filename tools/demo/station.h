#pragma once

#include <string>

#include "common/station/station.h"

// Further computers of a demonstration installation, each with a drive of its own, over the first computer's company
// folder as their network data folder: as a second PC of a shop is set up from the company list.
namespace orvak::demo {

/// How the other computers reach the first one's company folder.
inline constexpr char networkFolder[] = "\\\\SERVIDOR\\dados";

/// Makes another computer on the drives of `devices`: its own program and company folders, listing the company whose
/// tables lie in `networkFolder`, with the first computer's settings (`first` sees its drives) but the terminal and
/// computer number `terminal` ("02"). Refuses drives that hold a company list already.
Result<void> installStation(const common::Devices& devices, const os::FileSystem& first, const std::string& terminal);

/// The folder of this computer that holds the drives of the computer `name` of the installation under `root`.
std::string stationRoot(const std::string& root, const std::string& name);

/// As `installStation`, for the computer `name` of the installation under `root`, unless it is made already: its
/// drives lie in `stationRoot`, whose shares are the first computer's, and `networkFolder` is the first computer's
/// company folder. Terminals are numbered in the order they are made, from 02. Answers the station's root.
Result<std::string> installStationIn(const std::string& root, const std::string& name, const DateTime& now);

}  // namespace orvak::demo
