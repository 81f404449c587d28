#pragma once

#include <string>

#include "lookups/choice.h"

namespace orvak::lookups {

/// `clienteb`: a row of `cliente`, found by name or by CPF or CNPJ.
/// A branch asks its head office for a number that it lacks. That closes the list without a choice, and the customer
/// found there, who is not registered here, goes to `fromHeadOffice`. The head office looks the number up as a CNPJ
/// for the companies' screen, and as a CPF for all others.
Choice pickCustomer(common::Station& station, Choice* fromHeadOffice = nullptr, bool forCompanies = false);
/// The same list, to be opened beside its caller; `fromHeadOffice` must then outlive it.
std::unique_ptr<PickList> customerList(common::Station& station, Choice* fromHeadOffice = nullptr,
                                       bool forCompanies = false);

/// `tabcli`: the counters' list, which opens on the customer of that code and can add a customer.
/// The screen that adds him proposes the sale's `seller`, and may change it.
Choice pickCounterCustomer(common::Station& station, const std::string& startAt = {}, std::string* seller = nullptr);

/// `tabrota`: a row of `tabrota`.
Choice pickRoute(common::Station& station);

}  // namespace orvak::lookups
