#pragma once

#include <string>

#include "common/station/station.h"

// The cash drawer during the day: money paid out and received outside a sale, the balance left for the next day and
// the cash book. Each screen refuses a day that is closed already.
namespace orvak::finance {

/// `MENUPAGAMENTOS`, `pagame`: today's cash payments, as payables of the pseudo-supplier "CAIXA".
void enterCashPayments(common::Station& station);
/// `MENURECEBIMENTOS`, `recebi`: today's cash receipts, as receivables of the pseudo-customer "CAIXA".
void enterCashReceipts(common::Station& station);

/// `saldo`: the money left in the drawer for the next day.
void enterCashBalance(common::Station& station);
/// `menualterasaldo`, `atsaldo`: corrects the cash book.
void editCashBook(common::Station& station);

/// The receipt of a cash movement as the printer takes it: "R E C E B I M E N T O", the value and its words.
std::string cashReceipt(Date day, const std::string& company, Decimal value, const std::string& tipo,
                        const std::string& historico);

}  // namespace orvak::finance
