#pragma once

#include "common/station/profile.h"

namespace orvak::registers {

/// The customer screens show "Tipo:".
inline constexpr common::ProfileTrait classifiesCustomers{202, 203, 213, 214};
/// A company's stored type changes only with the code of the day.
inline constexpr common::ProfileTrait guardsCustomerType{202, 203};
/// The paper of the customers' address listing takes one more customer.
inline constexpr common::ProfileTrait longListingPaper{114};

/// The stationery of the mailing labels.
struct LabelSheet {
    /// Blanks between the two labels of a row; 0 for a single column.
    int gap = 9;
    int linesAbove = 0;
    int linesBelow = 1;
    bool draftQuality = true;
    /// The first label begins on the line of the printer commands.
    bool startsAtOnce = false;
    bool postalCodeBesideCity = false;
};

inline constexpr auto labelSheets = common::profileTable<LabelSheet>({
    {19, {.gap = 24, .draftQuality = false, .startsAtOnce = true}},
    {66, {.gap = 0, .linesAbove = 1, .linesBelow = 3}},
    {89, {.gap = 16}},
    {121, {.gap = 21}},
    {129, {.gap = 0, .startsAtOnce = true, .postalCodeBesideCity = true}},
});

}  // namespace orvak::registers
