#pragma once

#include <functional>
#include <string>

#include "common/stock/movement_sum.h"
#include "platform/base/result.h"
#include "platform/os/file_system.h"

// Sales and entries keep the stock balances up as they go. These functions work them out again from the movements:
// a product's balance is what entered, less the sale lines of types "C" and "*", plus those of types "D" and "E".
//
// They need exclusive use of the tables. When another station has one open they fail (`tables::isHeld`) and nothing
// is written. They also fail, after writing all the others, when a balance is too wide for its field.
namespace orvak::common {

class SecuredTables;
class Station;

/// Whose balances, and where.
struct BalanceJob {
    os::FileSystem files;
    os::Path folder;
    std::string company;
    /// `exibirposicao`: if set, it is given each text of the progress line, and at the end an empty one.
    std::function<void(const std::string&)> showPosition = {};
};

/// `at_saldo`: the company's products and, where the folder's `config` says that it works with lots, every lot.
/// Return lines without a quantity are deleted on the way.
Result<void> recomputeBalances(const BalanceJob& job);
/// For the station's own company.
Result<void> recomputeBalances(const Station& station);
/// As a step of a job that has secured tables already.
Result<void> recomputeBalances(SecuredTables& tables);

/// Gives a goods row the balance that its movements come to. False, leaving the row as it is, when that balance is too
/// wide for the field.
bool takeBalance(tables::Row& goods, const MovementSums& sums);

/// `atMsaldo`: the company's raw materials. Their movement tables are packed too.
Result<void> recomputeMaterialBalances(const BalanceJob& job);

}  // namespace orvak::common
