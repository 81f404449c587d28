#pragma once

#include <functional>
#include <string>

#include "finance/cash/closing_figures.h"
#include "platform/base/result.h"
#include "platform/tables/table.h"

namespace orvak::common {
class SecuredTables;
}

namespace orvak::finance {

/// The tables that the closing holds for its whole run.
std::span<const tables::TableDef* const> closingTables();

/// Puts the day's tables right before they are summed: the stock balances worked out again, the deleted rows gone,
/// the pending marks and totals of the notes, the pending notes of the last store closing, the last note number and
/// the opening-balance lines. Each step leaves the tables whole, so that a closing cut short can simply run again.
///
/// Refuses, after the first steps, when a note bears a terminal's last possible number. `tell` shows a notice.
Result<void> prepareClosing(common::SecuredTables& tables, const ClosingDay& day,
                            const std::function<void(const std::string&)>& tell);

/// What a closed day no longer needs: the cash balances of the days before it go, and its booklet receipts get
/// the amount paid. A confirmed closing runs it once the day is closed; the next one runs it again, for a closing that
/// was cut short in between.
void tidyAfterClosing(common::SecuredTables& tables, const std::string& company, Date closed);

/// The note number that stops a closing: a terminal's "99999".
std::optional<std::string> exhaustedNoteNumber(const tables::Table& notes);

}  // namespace orvak::finance
