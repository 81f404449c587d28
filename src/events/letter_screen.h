#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::events {

/// What tells the correction letter forms apart: they have the same fields and send a letter for an NF-e alike.
struct LetterForm {
    std::string id;
    std::string title;
    std::string conditions;
};

/// `cartacor`.
const LetterForm& nfeLetterForm();
/// The form captioned for the CT-e, with the CT-e's conditions.
const LetterForm& consignmentLetterForm();

/// Sends one correction letter for an NF-e. `utcOffset` is the opener's, and the operator may change it.
void showLetterScreen(common::Station& station, std::string& utcOffset, const LetterForm& kind = nfeLetterForm());

}  // namespace orvak::events
