#pragma once

#include "common/station/station.h"

namespace orvak::registers {

/// `ccusto`: the chart of accounts.
void editAccounts(common::Station& station);

/// `tbpag1`: the payment types, with their automatic settlement and account.
void editPaymentTypes(common::Station& station);
/// `tbpag1g`: the payment types, with their card data.
void editPaymentTypeCards(common::Station& station);
/// `tbfisc1`: the payment types, with their fiscal-printer and TEF settings.
void editPaymentTypeDevices(common::Station& station);

/// `mpag`: the instalment plans.
void editPaymentPlans(common::Station& station);
/// `modpag`: the names and factors of this PC's eight price tables.
void editPriceIndices(common::Station& station);

/// `admcar`
void editCardAcquirers(common::Station& station);
/// `bande`
void editCardBrands(common::Station& station);

}  // namespace orvak::registers
