#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/base/decimal.h"

namespace orvak::common {
class Station;
}

// The flags that the user keeps per CFOP for SINTEGRA ("Tabela de CFOP  para o sintegra"), and the correction of the
// register 50 and 54 lines that they drive.
namespace orvak::fiscalfiles {

struct PeriodNotes;

/// One CFOP's flags; a flag left blank does nothing.
struct CfopFlags {
    std::string others;           ///< `outras`: "S" declares the total as other values, "N" clears them
    std::optional<Decimal> rate;  ///< `aliquota`, whole percent; none keeps the line's rate
    std::string exempt;           ///< `isentas`: "S" declares the total as exempt
    std::string includeBase;      ///< `incbasecal`: "S" takes the base from the items, "N" clears it
    std::string entryIcms;        ///< `icmsentra`: "N" clears the ICMS
};

using CfopFlagTable = std::map<std::string, CfopFlags, std::less<>>;

CfopFlagTable loadCfopFlags(const common::Station& station);

/// Corrects every register 50 line, and the register 54 lines of its note and CFOP, by its CFOP's flags, in the order
/// base included, exempt, other values, base excluded, table rate, entry ICMS. A note's lines are its own: the items
/// of another party's note of the same number, or of the other direction, are never touched.
void applyCfopFlags(PeriodNotes& notes, const CfopFlagTable& flags);

}  // namespace orvak::fiscalfiles
