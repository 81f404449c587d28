#pragma once

#include <functional>

#include "lookups/engine/list_beside.h"
#include "platform/forms/form.h"

// What the record screens of customers, suppliers and employees have in common.
namespace orvak::registers {

inline constexpr const char* cpfMask = "999.999.999-99";
inline constexpr const char* cnpjMask = "99.999.999/9999-99";
inline constexpr const char* landlineMask = "(99)9999-9999";
inline constexpr const char* mobileMask = "(99)99999-9999";

inline constexpr const char* changeQuestion = "Confirma Alteração?                ";
inline constexpr const char* insertQuestion = "Confirma Inclusão?                    ";

/// Makes it a screen's code field: only Enter leaves it, and runs `find`. A click elsewhere is told to press Enter.
forms::TextField& asCodeField(forms::Form& form, forms::TextField& field, std::function<forms::Verdict()> find);

/// Makes it a name that cannot be left empty, except backwards.
forms::TextField& asNameField(forms::Form& form, forms::TextField& field);

/// Binds F2 in a field of the record on show to the list that `make` builds beside the screen. `record` changes
/// whenever the screen takes another record, loaded or blank: the list closes then, and nothing chosen in it reaches
/// the record that came after. A `standsOn` of the hand-over is kept as well.
void lookupBesideRecord(forms::TextField& field, lookups::ListBeside::Maker make, lookups::HandOver handOver,
                        std::function<int()> record);

}  // namespace orvak::registers
