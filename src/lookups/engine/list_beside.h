#pragma once

#include <functional>
#include <memory>

#include "lookups/engine/pick_list.h"

namespace orvak::lookups {

/// A pick-list that leaves its caller free, opened from the caller's code field. Opening returns at once, and the user
/// works in either window. The row chosen in the list (Enter or a double click) hands its key to the field, as if it
/// had been typed there and Enter pressed, once the field has the focus: at once when the focus stood there, else
/// when the user next comes back to the field. Esc, "Sair" or a list closed with its caller hand nothing over.
///
/// Opened again while its list is open, it brings that list forward rather than open a second one. The list closes
/// with this object, which lives as long as the field's screen when `lookupBeside` made it.
class ListBeside {
public:
    using Maker = std::function<std::unique_ptr<PickList>()>;

    ListBeside(forms::TextField& field, const tables::TextField& key) : field_{field}, key_{key} {}
    ListBeside(const ListBeside&) = delete;
    ListBeside& operator=(const ListBeside&) = delete;
    ~ListBeside();

    void open(const Maker& make);
    bool isOpen() const;
    forms::TextField& field() const { return field_; }

private:
    forms::TextField& field_;
    tables::TextField key_;
    std::weak_ptr<PickList> list_;
};

/// Binds F2, and the magnifier in the box, to the list that `make` builds, opened beside the field's screen.
void lookupBeside(forms::TextField& field, ListBeside::Maker make, const tables::TextField& key);

}  // namespace orvak::lookups
