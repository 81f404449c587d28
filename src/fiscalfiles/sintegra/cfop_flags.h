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

/// The forms of the correction: the current one, and two earlier ones that stand beside it.
enum class FlagCorrection {
    current,
    /// Every note is corrected, and other values "S" takes the whole total whatever the items' bases.
    earlier,
    /// As `earlier`; besides, base included "S" starts from the total, every taxed line is totalled again from its
    /// taxed items and its base brought to the total when they differ by less than 1,00, and the entry ICMS is kept.
    first,
};

/// Corrects every register 50 line, and the register 54 lines of its note and CFOP, by its CFOP's flags, in the order
/// base included, exempt, other values, base excluded, table rate, entry ICMS. A note's lines are its own: the items
/// of another party's note of the same number, or of the other direction, are never touched.
void applyCfopFlags(PeriodNotes& notes, const CfopFlagTable& flags,
                    FlagCorrection correction = FlagCorrection::current);

}  // namespace orvak::fiscalfiles
