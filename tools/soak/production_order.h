#pragma once

#include <array>
#include <string_view>

#include "common/station/station.h"
#include "stock/production/order_execution.h"

// The production order that the soak executes: polo shirts in two colours and three sizes, whose raw materials are
// issued as it executes.
namespace orvak::soak {

inline constexpr std::string_view productionOrderNumber = "000123";
inline constexpr std::array finishedProducts{"1001P AZ", "1001GGAZ", "1001M VM"};
inline constexpr std::array productionMaterials{"TEC01", "BOT01"};

/// The order as its screen executes it.
stock::production::OrderToExecute productionOrder();

/// Adds the order, its finished products and its raw materials to the station's tables, each balance with the entry
/// that it comes from.
void addProductionOrder(common::Station& station);

}  // namespace orvak::soak
