#pragma once

#include <string>

#include "common/station/station.h"
#include "stock/production/size_lines.h"

namespace orvak::stock::production {

/// What the size screens say of a garment that is not in stock, as most of them word it.
inline constexpr std::string_view unstockedGarmentMessage =
    "referência,tamanho e cor não cadastrado em estoque favor veriricar";

/// The product of one size of a line (`garmentCode`, without the colour where products have none), when it is in
/// stock with both its prices; otherwise the refusal that tells which is wrong: `missing`, or a price at zero.
Result<tables::Row> pricedGarment(const common::Station& station, const SizeLine& line, int slot,
                                  std::string_view missing = unstockedGarmentMessage);

}  // namespace orvak::stock::production
