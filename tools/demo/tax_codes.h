#pragma once

#include "common/station/station.h"

namespace orvak::demo {

/// What an installer loads into the reference tables for the goods that the shop sells, and a few more: the NCM
/// descriptions, the approximate tax rates by NCM, which notes carry and a sale in offline contingency needs, and two
/// CEST codes. Into the program folder's masters too, from which the company's rates are refreshed at every start.
void addTaxCodes(const common::Station& station);

}  // namespace orvak::demo
