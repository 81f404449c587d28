#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "stock/entries/typed_note.h"

namespace orvak::stock {

/// The note's items of one CFOP and ICMS rate, with their sums, as the text of `TESTE.txt`.
std::string cfopSums(const std::vector<TypedItem>& items, const std::string& cfop, Decimal rate);

/// `scfop`: "Somar  CFOP", which asks the CFOP and the rate and shows those items in the text viewer.
void showCfopSums(common::Station& station, const std::vector<TypedItem>& items);

}  // namespace orvak::stock
