#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "registers/records/record_draft.h"

namespace orvak::registers {

inline constexpr const char* walkInCode = "0000000";
/// How much of a name the screens take.
inline constexpr int customerNameLength = 40;

/// Gives a customer table without rows the walk-in customer.
void seedWalkInCustomer(const common::Station& station);

/// A blank customer, whose saves write their audit line under one journal with the customer.
RecordDraft customerDraft(const common::Station& station);
/// Finishes or takes back a customer's save, and its audit line, that a kill cut short.
void settleCustomerSave(common::Station& station);

bool isCompany(const tables::Row& customer);
/// Whether this is a store, which deletes no customer and renames one only on the day of his registration.
bool isStore(const common::Station& station);
/// The walk-in customer and each terminal's own keep their names everywhere.
bool mayRename(const common::Station& station, const tables::Row& customer);
bool hasSales(const common::Station& station, const std::string& code);

/// The customers, but for the draft's own, that the index has under the value.
std::vector<tables::Row> othersWith(const RecordDraft& draft, const tables::IndexDef& index, const std::string& value);

/// Both mark the customer for the store's next closing, write the audit log's line with the customer or not at all,
/// and answer the row as it was written. A change fails, writing nothing, as `RecordDraft::saveOver` does. The log's
/// lines are cut to its field, and name the customer as the whole name field holds it, person and company alike.
Result<tables::Row> changeCustomer(const common::Station& station, RecordDraft& draft, const tables::Row& stored);
/// A draft without a code gets the next one. Fails, writing nothing, when the code has been taken meanwhile. Without
/// `audited`, the log gets no line.
Result<tables::Row> addCustomer(const common::Station& station, RecordDraft& draft, bool audited = true);
/// Deletes the customer with the log's line, whose `numbered` form also stores its own place in the log.
Result<void> removeCustomer(const common::Station& station, RecordDraft& draft, const tables::Row& stored,
                            std::string_view supervisor, bool numbered);

/// The day's code for changing a company's type: day × month × `cliente.tipo.fator` + `cliente.tipo.parcela`.
int typeChangeCode(const common::Station& station);

/// When exactly one BMP file lies in the photo folder, moves it into `fotocli` in place of the customer's photo.
Result<void> replacePhoto(const common::Station& station, const std::string& customer);

}  // namespace orvak::registers
