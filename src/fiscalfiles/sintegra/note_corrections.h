#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/base/result.h"

namespace orvak::common {
class Station;
}

// What is settled on the register 50 and 54 lines once they are summed: the check that every line names its party,
// the fixed rules of some CFOPs, the user's flags per CFOP and the other expenses of the purchases; then the notes
// cancelled in the period, which none of that touches.
namespace orvak::fiscalfiles {

struct PeriodNotes;
struct CfopFlags;
struct NoteRules;
using CfopFlagTable = std::map<std::string, CfopFlags, std::less<>>;

/// A purchase header's other expenses, which stay out of its ICMS base when `outd` is "N" or "I".
struct OtherExpenses {
    Decimal amount;
    std::string kept;  ///< `outd`
};

/// By six-digit note number and supplier code, as the purchase headers key them.
using OtherExpensesTable = std::map<std::pair<std::string, std::string>, OtherExpenses>;

OtherExpensesTable loadOtherExpenses(const common::Station& station);

/// Refuses a register 50 line without CNPJ or CPF, but an NFC-e's: one message for each such line, then
/// "Validacao cancelada ".
Result<void> checkPartyNumbers(const PeriodNotes& notes);

/// The corrections in their order: other values of the entry items so declared, the returns of goods sent for
/// sale on consignment without total, the flags per CFOP, the other expenses, and no exempt amount on the CFOPs of
/// goods bought under tax substitution.
void correctNoteTotals(PeriodNotes& notes, const CfopFlagTable& flags, const OtherExpensesTable& expenses,
                       const NoteRules& rules);

/// The period's notes removed as cancelled, from the archive of removed notes: one register 50 line each, without
/// amounts but the ICMS stored on the note. Consumer notes of model 2 are declared in register 61 instead.
void addCancelledNotes(const common::Station& station, PeriodNotes& notes, Date first, Date last,
                       const NoteRules& rules);

}  // namespace orvak::fiscalfiles
