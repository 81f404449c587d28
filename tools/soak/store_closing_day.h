#pragma once

#include <string>

#include "common/station/station.h"
#include "exchange/closing/closing_archive.h"

// The day that the rounds of the store's day closing close.
namespace orvak::soak {

/// The closing of the station's day, under no closing number.
exchange::ClosingName closingOf(const common::Station& station);

/// A day of sales and entries, one of its notes pending and a customer to send, with the cash closing's report, and
/// last week's copy of the weekday.
void prepareClosingDay(const std::string& root);

}  // namespace orvak::soak
