#pragma once

#include "common/reindex/secured_tables.h"

// What the reindex mends in rows that older versions, interrupted work or imports left incomplete. None of it reads by
// an index, since the indexes are what is in doubt.
namespace orvak::common {

/// What the repairs of the sales depend on.
struct SaleRepairRules {
    Date day;
    bool daysMustBeClosed = true;  ///< `mterm`
    bool isStore = true;           ///< `tipodesistema` is "L"
};

/// Products, parties, purchases, production, fiscal-printer registers and the small tables.
void repairRegisters(SecuredTables& tables);

/// Sale headers, their items, and the deleted notes.
void repairSales(SecuredTables& tables, const SaleRepairRules& rules);

/// Brings the payments noted in the booklets `carne` into the receivables, adding the titles that those lack.
void mergeBooklets(SecuredTables& tables);

}  // namespace orvak::common
