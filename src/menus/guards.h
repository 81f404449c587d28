#pragma once

#include "common/station/station.h"

// What must hold before a screen opens. Each tells the user why it refuses.
namespace orvak::menus {

using Guard = bool (*)(common::Station&);

/// Ends the program when the computer's date is no longer the day on which it started.
bool sameDay(common::Station& station);
/// `verifecha`: the day has not been closed.
bool dayOpen(common::Station& station);

/// `config.tipoint` names a sender.
bool senderChosen(common::Station& station);
bool terminalNumbered(common::Station& station);
/// Where a fiscal printer is driven, its model is known.
bool fiscalPrinterChosen(common::Station& station);
/// The NFC-e taxpayer security code (CSC) is filled in.
bool securityCodeSet(common::Station& station);

/// `cfiscal` has an operation at 17 % and one at 12 %.
bool taxRatesDefined(common::Station& station);
/// The fiscal printers that need it find a code in the operation at 12 %.
bool printerRateDefined(common::Station& station);

/// The chart of accounts is there, and its index files are or can be built.
bool accountsPresent(common::Station& station);
/// The entry lines and their index files are there, or the index files can be built.
bool entryLinesPresent(common::Station& station);
/// The product screen's cost items and customers have their index files, or they can be built.
bool productTablesIndexed(common::Station& station);
/// Never refuses: gives a customer table without any row its walk-in customer.
bool withWalkInCustomer(common::Station& station);

/// `senhag`: a supervisor types his password.
bool supervisorAgrees(common::Station& station);
/// Likewise, except that the first supervisor is registered without one.
bool supervisorAgreesIfAny(common::Station& station);

/// These refuse on a network terminal.
bool mayBackUpHere(common::Station& station);
bool mayReindexHere(common::Station& station);
/// Reading and undoing store closings.
bool mayReadClosingsHere(common::Station& station);
/// Receiving the head office's transmission.
bool mayReceiveHere(common::Station& station);
/// A store server (`servativ`) takes its stock from the head office and sends none to a branch.
bool mayTransferStockHere(common::Station& station);

}  // namespace orvak::menus
