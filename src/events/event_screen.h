#pragma once

#include "common/station/station.h"

namespace orvak::events {

/// `eventos`: reprints, queries and cancels an NFC-e, voids a number, and asks whether the service is up.
void showNfceEvents(common::Station& station);

/// `nfeEVENTO`: the same for the NF-e, with its correction letter.
void showNfeEvents(common::Station& station);

}  // namespace orvak::events
