#pragma once

#include <string>

#include "events/note_book.h"
#include "fiscal/senders/outcome.h"
#include "platform/forms/form.h"

// What the screens of this folder have in common.
namespace orvak::events {

inline constexpr int keyLength = 44;

/// The field "mnotafiscal", for a note's number. F2 opens the list of the model.
forms::TextField& addNoteNumber(forms::Panel& panel, common::Station& station, Model model, std::string caption,
                                std::string& number);

/// The choice between normal and summer time, and beside it the offset (`fusuhor`) that it sets.
void addTimeZone(forms::Panel& row, std::string caption, std::string& offset);

/// Shows a sender's progress in the label at once.
senders::StatusLine statusIn(forms::Label& label, forms::Desktop& desktop);

}  // namespace orvak::events
