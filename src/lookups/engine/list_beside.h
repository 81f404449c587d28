#pragma once

#include <functional>
#include <memory>
#include <string>

#include "lookups/engine/pick_list.h"

namespace orvak::lookups {

/// How the row chosen in a list beside reaches its caller's field.
struct HandOver {
    /// The field of the row that the caller's field takes.
    tables::TextField key;
    /// Runs once the field has the focus, just before it takes the key: for a caller that keeps more of the row.
    std::function<void(const tables::Row&)> chosen = {};
    /// The field is confirmed as if Enter had been pressed in it; when false it only shows the key, and the user
    /// confirms it himself.
    bool confirmed = true;
    /// What the caller stands on (the sale, the record, the line), as a text that changes when that ends or changes,
    /// for a screen whose other fields change while it stands on the same (a counter's totals and item fields, an
    /// order line priced as its reference is typed): it must name all that the choice belongs to. Without it the list
    /// belongs to what the field's screen shows in its other fields (`Field::screenShows`): the record or title loaded
    /// there, and how often the program loaded or cleared them. Either way it belongs to the row that a column field
    /// stands on too, and closes once any of them differs from what it was at its opening.
    std::function<std::string()> standsOn = {};
};

/// A pick-list that leaves its caller free, opened from the caller's code field. Opening returns at once, and the user
/// works in either window. The row chosen in the list (Enter or a double click) is handed over at once, to the field
/// that opened the list: its window and the field take the focus, as a click would, and the field takes the key as if
/// it had been typed there and Enter pressed. A field that cannot have the focus at that moment takes nothing. Esc,
/// "Sair" or a list closed with its caller, or with what the caller stands on, hand nothing over. Every list has an
/// owner, from the field's screen where its caller names none (`HandOver::standsOn`): a choice that comes after the
/// owner has changed, even by the check of the field that the user stood in, goes nowhere.
///
/// Opened again while its list is open, from the same field or from another that shares it, it brings that list
/// forward rather than open a second one; the list then serves the field that opened it last. The list closes with
/// this object, which lives as long as the field's screen when `lookupBeside` made it.
class ListBeside {
public:
    /// Makes the list; no list where the caller refuses to open one (a right the user lacks, told by the maker).
    using Maker = std::function<std::unique_ptr<PickList>()>;

    ListBeside(forms::TextField& field, HandOver handOver) : field_{&field}, handOver_{std::move(handOver)} {}
    ListBeside(forms::TextField& field, const tables::TextField& key) : ListBeside{field, HandOver{.key = key}} {}
    /// For a list that several fields share: each opens it with `openFor`.
    explicit ListBeside(HandOver handOver) : handOver_{std::move(handOver)} {}
    ListBeside(const ListBeside&) = delete;
    ListBeside& operator=(const ListBeside&) = delete;
    ~ListBeside();

    void open(const Maker& make);
    /// Opens the list, or brings it forward, for `field`, which takes what is chosen from now on.
    void openFor(forms::TextField& field, const Maker& make);
    bool isOpen() const;
    /// The field that the list serves; none for a shared list that no field has opened yet.
    forms::TextField& field() const { return *field_; }
    /// Closes the list, which hands nothing over.
    void close();

private:
    /// What the caller stands on, and the row of the field's grid where it is a column.
    std::string standingNow() const { return standing(handOver_.standsOn, field_); }
    static std::string standing(const std::function<std::string()>& standsOn, const forms::TextField* field);
    bool standsWhereItOpened() const;
    void take(const tables::Row& row);

    forms::TextField* field_ = nullptr;
    HandOver handOver_;
    std::string openedOn_;
    std::weak_ptr<PickList> list_;
};

/// Binds F2, and the magnifier in the box, to the list that `make` builds, opened beside the field's screen.
void lookupBeside(forms::TextField& field, ListBeside::Maker make, HandOver handOver);
inline void lookupBeside(forms::TextField& field, ListBeside::Maker make, const tables::TextField& key) {
    lookupBeside(field, std::move(make), HandOver{.key = key});
}

}  // namespace orvak::lookups
