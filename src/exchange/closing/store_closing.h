#pragma once

#include <string>

#include "common/station/station.h"
#include "exchange/closing/closing_archive.h"
#include "platform/base/result.h"

namespace orvak::exchange {

/// `fecha`, up to the program's end: refuses a day without movement and a day closed already; copies the data folder
/// into the weekday folder; writes the closing's member tables and packs them with the closing report into
/// `C:\LER\F<MM><TT><DD><n>.ZIP`; and only once that archive holds them all, empties the day's movement and steps the
/// closing counters. Answers the closing sequence number that the archive carries.
///
/// It is for the PC that holds the data, and needs every table to itself: a refusal, or a table held elsewhere,
/// leaves every table as it was.
Result<int> runStoreClosing(const common::Station& station, const ClosingName& name);

/// `fecha`, as the store's cash closing ends: the closing of this station's day under that closing number, and then
/// the end of the program. It returns only when the closing was refused.
void closeStoreDay(const common::Station& station, const std::string& closingNumber);

}  // namespace orvak::exchange
