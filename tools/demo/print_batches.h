#pragma once

#include "common/station/station.h"

// Stand-ins for the outside print programs that the program starts in the company folder, which keep what they are
// handed rather than print it, so that labels, slips and text reports can be printed in a demonstration.
namespace orvak::demo {

/// Where the stand-ins keep each print file that they are handed, numbered in order: 0001-IMPRESSAO.txt, ...
inline constexpr char printedFolder[] = "C:\\ORVAK-E\\IMPRESSORA";

/// Puts IMPRESSAO.BAT, IMPRESSAO1.BAT and IMPR.EXE into the company folder, as executable scripts.
void installPrintStandIns(const common::Station& station);

}  // namespace orvak::demo
