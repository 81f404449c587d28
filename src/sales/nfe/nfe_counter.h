#pragma once

#include "common/station/station.h"
#include "sales/sale/sale.h"

// `vendfis`: the invoicing counter. The launcher checks the day and the settings first.
// Both calls return when the operator leaves.
namespace orvak::nfe {

/// When the IPI of each item is asked for.
enum class AskIpi { bySetting, always };

/// Each note that is paid there leaves as an NF-e.
void showCounter(common::Station& station, sale::Purpose purpose, AskIpi askIpi = AskIpi::bySetting);

/// `emisssaopedido`: the same screen takes orders, and issues nothing.
void showOrderCounter(common::Station& station);

}  // namespace orvak::nfe
