#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"
#include "exchange/closing/closing_archive.h"
#include "platform/base/result.h"

namespace orvak::exchange {

/// `fecha`, up to the program's end: refuses a day without movement and a day closed already; copies the data folder
/// into the weekday folder; writes the closing's member tables; empties the day's movement and steps the closing
/// counters; and last packs the members with the closing report into `C:\LER\F<MM><TT><DD><n>.ZIP`, checking that the
/// archive holds them all. Answers the closing sequence number that the archive carries.
///
/// It is for the PC that holds the data, and needs every table to itself. A refusal, a table held elsewhere, or any
/// step that fails (a full disk among them) leaves every table and file as it was; so does a crash or a power cut,
/// once `recoverStoreClosing` has run.
Result<int> runStoreClosing(const common::Station& station, const ClosingName& name);

/// At start, and before a closing: puts the day back as it was before a closing that was cut short, with none of the
/// files that it wrote, so that it can be run again. False while another station holds one of its tables.
bool recoverStoreClosing(const common::Station& station);

/// As recoverStoreClosing, where a file stops the put-back: what the user is to be told, which names that file and
/// why it could not be written; the day stays as the closing left it. A list of kept files that is not whole still
/// throws os::SpoiltJournal.
std::optional<std::string> putBackOrSayWhy(const common::Station& station);

/// `fecha`, as the store's cash closing ends: the closing of this station's day under that closing number, and then
/// the end of the program. It returns only when the closing was refused.
void closeStoreDay(const common::Station& station, const std::string& closingNumber);

}  // namespace orvak::exchange
