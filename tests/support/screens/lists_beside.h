#pragma once

#include <string>

#include "support/screens/operator.h"

namespace orvak::support {

/// A list beside a field of a window, as a test works it from both windows.
struct ListBesideAt {
    std::string window;
    std::string list;
    std::string field;
    /// Where the field hides or moves on once it takes the key, the control that then has the focus.
    std::string takenFocus = {};
};

/// Chooses the list's row that `key` (Home, End) reaches, and lets go with Esc what the field's check opens on it,
/// until its window is on top again.
void chooseInList(Operator& cashier, const ListBesideAt& beside, forms::Key key = forms::Key::home);

/// With the list open over what its field still shows: the row chosen reaches the field.
void expectChoiceLands(Operator& cashier, const ListBesideAt& beside, forms::Key key = forms::Key::home);

/// After what the field belongs to has changed: the list is gone, or what is chosen in it leaves the field as it is.
void expectChoiceDropped(Operator& cashier, const ListBesideAt& beside, forms::Key key = forms::Key::home);

}  // namespace orvak::support
