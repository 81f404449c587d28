#pragma once

#include "common/station/station.h"

namespace orvak::finance {

/// `Fe_caixa2`, the first of that name: closes a store terminal's day in one run. It repairs the day's notes, items
/// and receivables, prints the day's cash summary and the booklet receipts, and hands over to the store closing.
/// False when a row that it must change is held elsewhere; then nothing of the receivables has changed.
bool closeStoreDayWithCheck(common::Station& station);

/// `ver_saldo`: answers true and changes nothing.
bool checkCashBalance();

}  // namespace orvak::finance
