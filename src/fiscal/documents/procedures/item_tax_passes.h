#pragma once

#include <string_view>

#include "platform/base/result.h"

namespace orvak::common {
class Station;
}

// Passes that set the fiscal fields of one sale's items for a particular trade. Each writes all or nothing.
namespace orvak::documents {

/// `melvanto`: for a maker of lubricants, thinners, putties and glues. Items of CFOP 5401 get ICMS with substitution by
/// their NCM, those of 5101 none, and the header the sums. Refused when a product has no CFOP.
Result<void> applyTaxSubstitution(common::Station& station, std::string_view nota);

/// `tusa`: for a firm that works on its customers' goods. Products of class "000" are the charge for the work, those of
/// class "050" the goods going back. A header without a CFOP gets one.
Result<void> applyTollManufacturingTaxes(common::Station& station, std::string_view nota);

}  // namespace orvak::documents
