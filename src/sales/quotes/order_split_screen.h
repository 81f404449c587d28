#pragma once

#include "common/station/station.h"

namespace orvak::quotes {

/// `desmemb`, under the launcher `mc7`: one order a time, whose marked lines move to a new order.
void showOrderSplit(common::Station& station);

}  // namespace orvak::quotes
