#pragma once

#include <functional>
#include <memory>

#include "lookups/engine/pick_list.h"

namespace orvak::lookups {

/// How the row chosen in a list beside reaches its caller's field.
struct HandOver {
    /// The field of the row that the caller's field takes.
    tables::TextField key;
    /// Runs at the moment of choice, before the field takes the key: for a caller that keeps more of the row.
    std::function<void(const tables::Row&)> chosen = {};
    /// The field is confirmed as if Enter had been pressed in it; when false it only shows the key, and the user
    /// confirms it himself.
    bool confirmed = true;
};

/// A pick-list that leaves its caller free, opened from the caller's code field. Opening returns at once, and the user
/// works in either window. The row chosen in the list (Enter or a double click) hands its key to the field, as if it
/// had been typed there and Enter pressed, once the field has the focus: at once when the focus stood there, else
/// when the user next comes back to the field. Esc, "Sair" or a list closed with its caller hand nothing over.
///
/// Opened again while its list is open, it brings that list forward rather than open a second one. The list closes
/// with this object, which lives as long as the field's screen when `lookupBeside` made it.
class ListBeside {
public:
    /// Makes the list; no list where the caller refuses to open one (a right the user lacks, told by the maker).
    using Maker = std::function<std::unique_ptr<PickList>()>;

    ListBeside(forms::TextField& field, HandOver handOver) : field_{field}, handOver_{std::move(handOver)} {}
    ListBeside(forms::TextField& field, const tables::TextField& key) : ListBeside{field, HandOver{.key = key}} {}
    ListBeside(const ListBeside&) = delete;
    ListBeside& operator=(const ListBeside&) = delete;
    ~ListBeside();

    void open(const Maker& make);
    bool isOpen() const;
    forms::TextField& field() const { return field_; }

private:
    void take(const tables::Row& row);

    forms::TextField& field_;
    HandOver handOver_;
    std::weak_ptr<PickList> list_;
};

/// Binds F2, and the magnifier in the box, to the list that `make` builds, opened beside the field's screen.
void lookupBeside(forms::TextField& field, ListBeside::Maker make, HandOver handOver);
inline void lookupBeside(forms::TextField& field, ListBeside::Maker make, const tables::TextField& key) {
    lookupBeside(field, std::move(make), HandOver{.key = key});
}

}  // namespace orvak::lookups
