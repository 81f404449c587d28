#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/result.h"

namespace orvak::exchange {

/// `atestfil`, once confirmed: the products changed between the two dates go into the product table of every branch
/// folder of `endpasta`, replacing the branch's row of the same code; the branch keeps its other products, all under
/// its own number, with its balances worked out again from its own movement, and gets the central group tables.
/// Every branch folder is judged and found, and the tables of all held, before the first branch is written: a missing
/// folder ("Pasta inexistente") or a table open elsewhere refuses the update with nothing changed. A failure after
/// that names the branches already updated.
Result<int> updateBranchProducts(const common::Station& station, Date first, Date last);

/// The same with the products already chosen; `onBranch` hears of each branch, its `endpasta` row, before it is done.
Result<int> updateBranchProducts(const common::Station& station, const std::vector<tables::Row>& central,
                                 const std::function<void(const tables::Row&)>& onBranch = {});

/// The products of the central table registered or changed between the two dates, both included.
std::vector<tables::Row> changedProducts(const common::Station& station, Date first, Date last);

/// "Atualização de Cadastro de Estoque".
void showBranchProductUpdate(common::Station& station);

}  // namespace orvak::exchange
