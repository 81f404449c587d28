#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::reports {

struct GradeInventoryFilters {
    std::string firstGroup;          ///< `vgrup1`
    std::string lastGroup;           ///< `vgrup2`
    std::string firstSubgroup;       ///< `vsg1`
    std::string lastSubgroup;        ///< `vsg2`
    std::string onlyNegative = "N";  ///< `vsnegativo`: anything but "N" shows only the negative balances
    std::string printZero = "N";     ///< `vimpzero`
};

/// The stock of the clothing references, a line for each reference and colour with the balances of its sizes side by
/// side. The codes hold a reference of four or five characters (CONFIG.INI [0069]), the size and the colour.
std::string gradeInventoryText(const common::Station& station, const GradeInventoryFilters& filters);

/// `ivgrad`: "Relatório" > "PCP" > "Inventario Grade".
void showGradeInventory(common::Station& station);

}  // namespace orvak::reports
