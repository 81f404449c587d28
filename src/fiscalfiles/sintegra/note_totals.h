#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "fiscalfiles/sintegra/note_rows.h"
#include "platform/tables/row.h"

// How the period's note lines become the totals that register 50 and its kin declare.
namespace orvak::fiscalfiles {

/// A purchase header's exempt amount, under its direction, supplier, number and CFOP, until the first total of that
/// CFOP takes it.
using ExemptAmounts = std::map<std::tuple<Direction, std::string, std::string, std::string>, Decimal>;
/// The purchase header of a supplier's note by its six-digit number, where the company has one.
using PurchaseHeaderOf =
    std::function<std::optional<tables::Row>(const std::string& supplier, const std::string& number)>;

/// A line for an amount of the whole note (freight, insurance, other expenses), which takes the note's own data.
NoteItem noteLevelItem(const NoteItem& note, ItemKind kind, Decimal amount, std::string_view cfop, Decimal rate);

/// Sorts the items and adds one total for each note, party, CFOP and rate, in the order of number, CNPJ, CFOP and
/// rate. Under the earlier form's rules the other expenses outside a purchase's base leave its items, and those that
/// its header holds are declared again as a line inside the base.
void buildNoteTotals(PeriodNotes& notes, const NoteRules& rules, ExemptAmounts& exemptByNote,
                     const PurchaseHeaderOf& purchaseHeader);

}  // namespace orvak::fiscalfiles
