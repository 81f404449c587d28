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
    // One list per field, even while a screen that it opened holds it and it cannot come forward.
    if (const auto list = list_.lock(); list && !list->form().isClosing()) {
        list->form().bringForward();
        return;
    }
    auto made = make();
    if (!made) return;
    list_ = PickList::openBeside(std::move(made), [this](const tables::Row& row) { take(row); });
}

void ListBeside::take(const tables::Row& row) {
    if (handOver_.chosen) handOver_.chosen(row);
    if (handOver_.confirmed) {
        field_.submitWhenEntered(row[handOver_.key]);
    } else {
        field_.showWhenEntered(row[handOver_.key]);
    }
}

void lookupBeside(forms::TextField& field, ListBeside::Maker make, HandOver handOver) {
    const auto beside = std::make_shared<ListBeside>(field, std::move(handOver));
    field.lookup([beside, make = std::move(make)]() -> std::optional<std::string> {
        beside->open(make);
        return std::nullopt;
    });
}

}  // namespace orvak::lookups
