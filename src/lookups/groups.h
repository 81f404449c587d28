#pragma once

#include "lookups/choice.h"

// Product groups and subgroups. Their grids serve both to keep the table and to choose from it.
namespace orvak::lookups {

/// `tabgrp`: a row of `grupo`, which can be edited on the way.
Choice pickGroup(common::Station& station);
/// `mc5`: drops the groups without a code, then opens the same grid for upkeep.
void editGroups(common::Station& station);

/// `tabsgp`: a row of `subgrupo`, which can be edited on the way.
Choice pickOrEditSubgroup(common::Station& station);
/// `MENUSUB`: as `editGroups`.
void editSubgroups(common::Station& station);

/// `tabsg1`: a row of `subgrupo`, from a read-only list.
Choice pickSubgroup(common::Station& station);

}  // namespace orvak::lookups
