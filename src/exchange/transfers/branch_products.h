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
/// folder ("Pasta inexistente") or a table open elsewhere refuses the update with nothing changed. The tables that it
/// writes in every branch are then kept aside, and a failure after that (a disk error, a balance too wide) puts every
/// branch back as it was, and says so. A crash is settled by the next update or start, by the update's own journal:
/// an update that had not ended whole is put back, one that had keeps all its branches.
Result<int> updateBranchProducts(const common::Station& station, Date first, Date last);

/// The same with the products already chosen, each sent as it stands when the update begins: one changed at another
/// station since it was chosen goes as it is then, and one deleted since goes no more. `onBranch` hears of each branch,
/// its `endpasta` row, before it is done.
Result<int> updateBranchProducts(const common::Station& station, const std::vector<tables::Row>& central,
                                 const std::function<void(const tables::Row&)>& onBranch = {});

/// At the start: puts back an update that a crash cut short (see updateBranchProducts).
void recoverBranchProductUpdate(const common::Station& station);

/// The products of the central table registered or changed between the two dates, both included.
std::vector<tables::Row> changedProducts(const common::Station& station, Date first, Date last);

/// "Atualização de Cadastro de Estoque".
void showBranchProductUpdate(common::Station& station);

}  // namespace orvak::exchange
