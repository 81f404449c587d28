#pragma once

#include <functional>
#include <string>

#include "lookups/choice.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

// What several of the product screens have in common.
namespace orvak::registers {

/// Enter or a click is checked, Up goes back unchecked, and every other key holds.
forms::Passage confirmedOrUp(forms::Key key);
/// The same for a first field, which has no way back.
forms::Passage confirmedOnly(forms::Key key);

inline const forms::MessageOptions exclamation{.icon = forms::Icon::warning};
// The blanks widen the box.
inline const std::string blankCodeMessage = "Código em branco não é válido." + spaces(23);
inline const std::string unknownCodeMessage = "Código não cadastrado." + spaces(23);

using ListOpener = lookups::Choice (*)(common::Station&);

/// Each adds a code that is empty or registered, with its pick-list, and the name beside it.
void addGroupField(common::Station& station, forms::Panel& row, std::string caption,
                   const forms::Binding<std::string>& code);
void addSubgroupField(common::Station& station, forms::Panel& row, std::string caption,
                      const forms::Binding<std::string>& code, ListOpener list);

}  // namespace orvak::registers
