#include "lookups/engine/list_beside.h"

namespace orvak::lookups {

ListBeside::~ListBeside() {
    close();
}

bool ListBeside::isOpen() const {
    const auto list = list_.lock();
    return list && !list->form().isClosing();
}

void ListBeside::close() {
    if (const auto list = list_.lock()) list->abandon();
    list_.reset();
}

void ListBeside::open(const Maker& make) {
    openFor(*field_, make);
}

void ListBeside::openFor(forms::TextField& field, const Maker& make) {
    // One list, even while a screen that it opened holds it and it cannot come forward.
    if (isOpen() && standsWhereItOpened()) {
        field_ = &field;
        openedOn_ = standingNow();
        list_.lock()->form().bringForward();
        return;
    }
    close();
    auto made = make();
    if (!made) return;
    field_ = &field;
    openedOn_ = standingNow();
    // The caller's events may end what it stood on; the list goes with it.
    made->form().onOtherWindow([this] {
        if (!standsWhereItOpened()) close();
    });
    list_ = PickList::openBeside(std::move(made), [this](const tables::Row& row) { take(row); });
}

std::string ListBeside::standing(const std::function<std::string()>& standsOn, const forms::TextField* field) {
    if (!field) return standsOn ? standsOn() : std::string{};
    // What the screen shows stands for the record or title that it has loaded, where the caller names nothing: a
    // caller names what it stands on where the screen's own fields change under the same sale or line, as a counter's
    // do. A cell of a grid stands on its row as well: a choice made for one row never reaches the next.
    return (standsOn ? standsOn() : field->screenShows()) + '\n' + field->rowStoodOn();
}

bool ListBeside::standsWhereItOpened() const {
    return standingNow() == openedOn_;
}

void ListBeside::take(const tables::Row& row) {
    if (!standsWhereItOpened()) return;
    const auto chosen = handOver_.chosen;
    // Asked again once the field has the focus, without this object, which the caller's screen may have let go.
    const auto stillMeant = [standsOn = handOver_.standsOn, field = field_, openedOn = openedOn_] {
        return standing(standsOn, field) == openedOn;
    };
    field_->takeChoice(
        row[handOver_.key], handOver_.confirmed,
        [chosen, row] {
            if (chosen) chosen(row);
        },
        stillMeant);
}

void lookupBeside(forms::TextField& field, ListBeside::Maker make, HandOver handOver) {
    const auto beside = std::make_shared<ListBeside>(field, std::move(handOver));
    field.lookup([beside, make = std::move(make)]() -> std::optional<std::string> {
        beside->open(make);
        return std::nullopt;
    });
}

}  // namespace orvak::lookups
