#pragma once

#include "common/station/station.h"

namespace orvak::events {

/// `baixaxml`: downloads the suppliers' notes, and closes once it has recorded any.
void showSupplierDownload(common::Station& station);

/// `bx1`: the notes downloaded so far, with their totals. It stays open after a download.
void showSupplierNotes(common::Station& station);

}  // namespace orvak::events
