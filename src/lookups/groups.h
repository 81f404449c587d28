#pragma once

#include "lookups/choice.h"

// Product groups and subgroups. Their grids serve both to keep the table and to choose from it.
namespace orvak::lookups {

/// `tabgrp`: a row of `grupo`, which can be edited on the way.
Choice pickGroup(common::Station& station);
/// `mc5`: drops the groups without a code, then opens the same grid for upkeep.
void editGroups(common::Station& station);

/// `tabsgp`: a row of `subgrupo`, which can be edited on the way. Once the groups or subgroups have been kept from the
/// menu, the list opened from a subgroup field is that upkeep again (Enter chooses nothing, F2 deletes) until a
/// product or raw-material screen opens.
Choice pickOrEditSubgroup(common::Station& station);
/// `MENUSUB`: as `editGroups`.
void editSubgroups(common::Station& station);
/// What the product and raw-material screens do as they open: `tabsgp` chooses again.
void letSubgroupListChoose(common::Station& station);

/// `tabsg1`: a row of `subgrupo`, from a read-only list.
Choice pickSubgroup(common::Station& station);

}  // namespace orvak::lookups
