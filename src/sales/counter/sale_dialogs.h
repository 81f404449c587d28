#pragma once

#include "sales/sale/sale.h"

// What is asked once a sale.
namespace orvak::counter {

/// `cliav`: name, CPF and address of a buyer who is not in the register.
void askWalkInBuyer(common::Station& station, sale::Terms& terms);

/// `npv`
void askPatient(common::Station& station, std::string& patient);

/// `romaneio`: the number of the delivery list.
void askRomaneio(common::Station& station, std::string& romaneio);

/// `mdatap`: answers `date` itself after Esc.
Date askBillingDate(common::Station& station, Date date);

/// `baixafin`: cannot be left without an answer.
bool askCreatesReceivables(common::Station& station);

/// `desacr`: what all prices are multiplied by; 0 after Esc.
Decimal askPriceFactor(common::Station& station);

/// `troco`: asks for the cash handed over and answers the change, 0 when none is typed.
Decimal askChange(common::Station& station, Decimal due);

}  // namespace orvak::counter
