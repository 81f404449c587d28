#pragma once

#include <memory>

#include "fuzz/campaign.h"

// The readers of what comes from outside, one family each.
namespace orvak::fuzz {

/// A supplier's NF-e, read for import and, when it is read, tied, registered and posted.
std::unique_ptr<Family> supplierNotes();
/// A store's closing archive, read at the head office.
std::unique_ptr<Family> storeClosings();
/// The head office's transmission, and a remittance, received at a store.
std::unique_ptr<Family> transmissions();
/// The data collector's count file, imported and entered into stock.
std::unique_ptr<Family> collectorCounts();
/// A bank's return file, handed to the bank-slip service, and the titles that it settles.
std::unique_ptr<Family> bankReturns();
/// The monitor's reply to each command of a note's send.
std::unique_ptr<Family> monitorReplies();

}  // namespace orvak::fuzz
