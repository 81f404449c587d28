#pragma once

#include "platform/tables/row.h"

namespace orvak::common {

/// How far a user may go into the customers' or the suppliers' accounts.
enum class AccountAccess {
    full,
    denied,    ///< "Acesso Negado"
    readOnly,  ///< the account opens, but due dates and amounts take no input
};

/// What the logged-in user may do: a copy of his row of `KVRconf`, taken at login.
class Permissions {
public:
    /// Those of a user who has no row.
    Permissions();
    explicit Permissions(const tables::Row& row);

    /// Whether a menu item or entry is closed to him: `blocks(data::kvrconf::c1)`.
    bool blocks(const tables::LogicalField& flag) const;
    /// Closes one for the rest of the run.
    void block(const tables::LogicalField& flag);

    bool mayChangeClosedSale() const;   ///< `vendam1`
    bool mayChangePrintedSale() const;  ///< `excnota` is not "N": add to, or return from, a sale already printed
    bool mayReturnOnOldSale() const;    ///< `excnota` is "S": switch to returns on a sale of an earlier day
    bool mayChangeCostPrice() const;    ///< `acprcusto`
    bool mayChangeSalePrice() const;    ///< `acprvenda`
    bool mayChangeTermPrice() const;    ///< `acprprazo`
    AccountAccess receivables() const;  ///< `nivelrec`
    AccountAccess payables() const;     ///< `nivelpag`

private:
    tables::Row row_;
};

}  // namespace orvak::common
