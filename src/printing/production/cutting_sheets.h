#pragma once

#include <span>

#include "common/station/station.h"
#include "platform/print/report.h"
#include "platform/tables/row.h"

// The printed cutting order: what is to be cut of each size, and what stock lacks of it.
namespace orvak::printing {

/// `faltacom`: a line for each colour and size of every reference of the cutting order (`gordem` rows, in reference
/// and colour order), with its pieces and shortage, summed under each reference.
print::Report cuttingSheetByColour(const common::Station& station, std::span<const tables::Row> lines);

/// `faltac1`: a line for each size of every reference, its colours added together.
print::Report cuttingSheet(const common::Station& station, std::span<const tables::Row> lines);

}  // namespace orvak::printing
