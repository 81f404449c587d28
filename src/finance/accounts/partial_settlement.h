#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

namespace orvak::finance {

/// A title settled for less than it was worth: what the card hands over to leave the rest open.
struct PartialSettlement {
    tables::Row settled;  ///< the altered title as it now stands in `receber`
    Decimal previousValue;
    std::string previousInvoice;  ///< its `nf_fiscal` before the alteration
};

/// The number of the remainder of a title numbered note, separator, instalment: the next instalment number that no
/// title of `receber` begins with. Nothing for a number without "/" or "\".
std::optional<std::string> remainderNumber(const tables::Table& receivables, const std::string& number);

/// The open remainder of the settlement, numbered with the next free instalment; nothing for a number without
/// separator.
std::optional<tables::Row> remainderOf(const tables::Table& receivables, const PartialSettlement& settlement);

/// What the alteration of a receivable writes besides the title.
struct Alteration {
    std::optional<tables::Row> history;  ///< the row of `histre1` that tells a changed value
    bool inPart = false;                 ///< the user asked to leave the rest open
    Decimal previousValue;
    std::string previousInvoice;  ///< the title's `nf_fiscal` before the alteration
};

/// Writes the altered title (held, changed from `before`), its history and, settled in part, the open remainder and
/// the sale header's new instalment, whole or not at all after a crash. Answers the remainder: nothing when none was
/// asked for or the number has no separator. Refuses, writing nothing, when another station holds the sale header.
Result<std::optional<tables::Row>> writeAlteration(const common::Station& station, tables::LockedRow& title,
                                                   const tables::Row& before, const Alteration& alteration);

/// Writes a title included on the card and its row in the history, whole or not at all after a crash.
void writeInclusion(const common::Station& station, const tables::Row& title);

/// Takes back an alteration or an inclusion that a crash cut short. Throws `os::SpoiltJournal`, changing nothing, when
/// the journal is not whole or not an alteration's.
void settleInterruptedAlteration(common::Station& station);

}  // namespace orvak::finance
