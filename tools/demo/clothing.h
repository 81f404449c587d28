#pragma once

#include "common/station/station.h"

namespace orvak::demo {

/// A clothing maker's stock: a grade of sixteen sizes, three references in three colours each with a product for
/// every size and colour, the raw materials that they are made of and the bill of materials of each product. The
/// executions issue the materials (`config.baixam`).
void stockTheClothingMaker(const common::Station& station);

}  // namespace orvak::demo
