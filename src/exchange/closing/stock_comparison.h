#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/tables/row.h"
#include "platform/tables/table.h"

namespace orvak::exchange {

/// `relato`: the store's products against the server's products of the branch (neither raw materials nor
/// components), the store's side first. Empty when they agree.
std::vector<std::string> compareStock(std::span<const tables::Row> store, const tables::Table& server,
                                      const std::string& branch);

}  // namespace orvak::exchange
