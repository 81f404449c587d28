#pragma once

#include <string>
#include <vector>

#include "fiscalfiles/sintegra/note_rows.h"
#include "platform/base/decimal.h"

namespace orvak::common {
class Station;
}

// What is settled on the register 50, 53 and 54 lines as they are written, once every other correction is made: the
// lines in note order, the purchases' discounts and issuer, the values the user typed for a purchase's register 50,
// the other values against base, total, withheld tax and IPI, the series of other models, the note's other expenses
// and the freight, insurance and expense lines of register 54.
namespace orvak::fiscalfiles {

/// The values a user typed on a purchase header for its register 50 line.
struct TypedTotal {
    std::string number;  ///< six digits
    std::string cnpj;    ///< fourteen digits
    std::string cfop;
    Decimal total;
    Decimal base;
    Decimal icms;
    Decimal exempt;
    Decimal other;
};

/// The purchase headers' typed register 50 values, in stored order.
std::vector<TypedTotal> loadTypedTotals(const common::Station& station);

/// Settles the lines in the order they are written, by the rules' `writeCorrections`. Under `icmsout`
/// (`otherValuesWithoutBase`) a register 50 line always carries its other values; without it a purchase line without
/// base or IPI has none yet, and takes the typed ones when `typedOtherValuesFill`.
void settleWrittenLines(PeriodNotes& notes, const std::vector<TypedTotal>& typed, const NoteRules& rules);

}  // namespace orvak::fiscalfiles
