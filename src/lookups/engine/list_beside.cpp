#include "lookups/engine/list_beside.h"

namespace orvak::lookups {

ListBeside::~ListBeside() {
    if (const auto list = list_.lock()) list->abandon();
}

bool ListBeside::isOpen() const {
    const auto list = list_.lock();
    return list && !list->form().isClosing();
}

void ListBeside::open(const Maker& make) {
    if (const auto list = list_.lock(); list && list->form().bringForward()) return;
    list_ = PickList::openBeside(make(), [this](const tables::Row& row) { field_.submitWhenEntered(row[key_]); });
}

void lookupBeside(forms::TextField& field, ListBeside::Maker make, const tables::TextField& key) {
    const auto beside = std::make_shared<ListBeside>(field, key);
    field.lookup([beside, make = std::move(make)]() -> std::optional<std::string> {
        beside->open(make);
        return std::nullopt;
    });
}

}  // namespace orvak::lookups
