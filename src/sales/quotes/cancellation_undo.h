#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

// The undo of a cancelled NF-e: its archived header and lines (`ntexclui`, `sdexclui`) go back into the sales tables,
// so that it counts as a sale again, and its goods leave the stock once more. Nothing is sent to the tax authority:
// the note keeps the number, key and protocol that it was archived with, and gets no receivables back.
namespace orvak::quotes {

/// The archived note whose NF-e number is the typed one, zero-padded to seven digits.
std::optional<tables::Row> findArchivedByInvoice(const common::Station& station, std::string_view typed);
/// The first whose coupon number begins with the typed one, zero-padded to six digits.
std::optional<tables::Row> findArchivedByCoupon(const common::Station& station, std::string_view typed);
/// The one whose NFC-e number is the typed one, zero-padded to nine digits.
std::optional<tables::Row> findArchivedByConsumerNote(const common::Station& station, std::string_view typed);

/// Why the archived note cannot be restored, or nothing when it can: only an NF-e without a coupon, whose number no
/// sale has taken since, and which has its lines in the archive.
std::optional<std::string> whyNotRestorable(const common::Station& station, const tables::Row& archived);

/// Restores the archived note. Refused as `whyNotRestorable` says, or when another terminal holds a row that it
/// must change; then nothing is changed. The writes are noted first in a posting journal, the sale's header last, so
/// that a crash half-way is taken back (`recoverCancellationUndo`).
Result<void> restoreCancelledNote(common::Station& station, const tables::Row& archived);

/// Finishes or takes back a restoration that a crash cut short: one whose sale header is back stands whole.
void recoverCancellationUndo(common::Station& station);

}  // namespace orvak::quotes
