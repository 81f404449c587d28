#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"

// The key=value command files that the slip steps leave for the component and for support: one item a line, each
// ended by CR LF, in the Windows code page.
namespace orvak::finance::slips {

/// C:\ORVAK-E\BOLETO: the command files and the logs of the last answers.
os::Path slipFolder(const common::Station& station);

/// The lines, each ended by CR LF.
std::string linesOf(const std::vector<std::string>& lines);
/// Writes the text anew in the Windows code page, making the folder first.
void writeText(const common::Station& station, const os::Path& file, std::string_view text);
/// What `writeText` wrote, as UTF-8.
std::string readText(const common::Station& station, const os::Path& file);

/// 1520,75: two decimals, a comma and no thousands separator.
std::string plainAmount(Decimal amount);
/// 1.520,75: up to six whole digits with a "." between the thousands.
std::string shownAmount(Decimal amount);
/// 31/12/2020.
std::string slipDate(Date date);
/// Right-aligned in ten characters, as positions are written in the logs.
std::string position(std::size_t number);

}  // namespace orvak::finance::slips
