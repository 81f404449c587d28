/*
 * Shows rows in a read-only grid with a search box and delivers the one chosen. The constructor
 * positions the rows and builds the grid and the box; the list is then either run, which returns
 * the row, or opened beside, which hands it to a callback. Keys pressed in the grid go through
 * press, which opens the box or searches as the user types. Both ways share text_, and endSearch
 * resets it.
 */
#include "lookups/engine/pick_list.h"

#include <utility>

#include "lookups/engine/frame.h"
#include "platform/base/text.h"

namespace orvak::lookups {
namespace {

using forms::Key;

constexpr int longestSearch = 70;
constexpr int searchBoxWidth = 26;

}  // namespace

PickList::PickList(common::Station& station, TableRows rows, ListDescription description)
    : description_{std::move(description)},
      rows_{std::move(rows)},
      form_{station.desktop(), description_.id, description_.title} {
    // Start::current moves nothing, so the list opens on the row where the caller left it.
    if (description_.start == Start::first) rows_.first();
    if (description_.start == Start::last) rows_.last();
    if (description_.fullScreen) form_.fullScreen();
    addGrid();
    addSearchBox();
}

void PickList::addGrid() {
    grid_ = &addHeadedGrid(form_, description_.title, description_.heading, rows_);
    grid_->width(description_.width).hint(description_.hint).onAnyKey([this](Key key) { return press(key); });
    grid_->onDoubleClick([this] { chooseByUser(); });

    const Column::Access access{[this]() -> const tables::Row& { return rows_.current(); }};
    for (Column& column : description_.columns) {
        // keyColumn_ is null only on the first pass, which makes the first column the key. Enter
        // and skip must be set before addTo, which copies them into the control.
        const bool isKey = keyColumn_ == nullptr;
        if (isKey || description_.choosing == Choosing::inAnyColumn)
            column.onKey(Key::enter, [this] { chooseByUser(); });
        if (!isKey && description_.choosing == Choosing::keyColumnOnly) column.skip();
        forms::Control& added = column.addTo(*grid_, access);
        if (isKey) keyColumn_ = &added;
    }
}

void PickList::addSearchBox() {
    // At the foot, the box comes and goes without moving the grid.
    const bool alwaysShown = description_.search.boxAlwaysShown;
    auto& line = form_.buttons().row().captionsBeside().visibleWhen(
        [this, alwaysShown] { return alwaysShown || boxOpen_ || !text_.empty(); });
    box_ = &line.text(description_.search.label, text_, longestSearch).named("busca").width(searchBoxWidth).upper();
    // Text typed ahead in the grid makes the box visible while boxOpen_ is still false, so it
    // shows the text but refuses the cursor.
    box_->canEnter([this, alwaysShown] { return alwaysShown || boxOpen_; });
    box_->onEnter([this, alwaysShown] {
        // This is the user entering the box himself. openBox sets boxOpen_ before it moves the
        // focus, so the finder it was given, even an empty one, is not replaced here.
        if (alwaysShown && !boxOpen_) {
            boxOpen_ = true;
            findOnLeaving_ = description_.search.find;
        }
    });
    box_->onLeave([this] {
        // Without a finder the text and the open box stay as they are, for the list's own buttons
        // to use.
        if (!findOnLeaving_) return;
        findOnLeaving_(rows_, searchText());
        endSearch();
    });
}

std::optional<tables::Row> PickList::run() {
    form_.closeButton();
    return form_.run() ? chosen_ : std::nullopt;
}

std::weak_ptr<PickList> PickList::openBeside(std::unique_ptr<PickList> list,
                                             std::function<void(const tables::Row&)> chosen) {
    std::shared_ptr<PickList> shared{std::move(list)};
    shared->handOver_ = std::move(chosen);
    shared->form_.closeButton();
    shared->form_.openAbove(shared);
    return shared;
}

void PickList::abandon() {
    handOver_ = nullptr;
    form_.close();
}

void PickList::choose() {
    choose(rows_.current());
}

void PickList::choose(tables::Row row) {
    chosen_ = std::move(row);
    // The callback is taken out before it runs, so a choice or an abandon that it sets off cannot
    // hand the row over twice. Under run there is none, and chosen_ carries the row.
    if (const auto handOver = std::exchange(handOver_, nullptr)) handOver(*chosen_);
    form_.accept();
}

void PickList::chooseByUser() {
    // Only the user's choice is put to this question; code that calls choose directly passes it
    // by.
    if (mayChoose_ && !mayChoose_()) {
        form_.close();
    } else {
        choose();
    }
}

void PickList::onChoosing(forms::Condition allowed) {
    mayChoose_ = std::move(allowed);
}

void PickList::onTyping(std::function<bool(Key)> hook) {
    onTyping_ = std::move(hook);
}

std::string PickList::searchText() const {
    // text_ itself keeps its trailing blank, so "AB " searches for "AB" and a following C still
    // makes "AB C".
    return upper(trimRight(text_));
}

void PickList::openBox(const std::string& typed, Search::Finder find) {
    text_ += upper(typed);
    // This must precede the focus, since canEnter refuses a box that is neither open nor always
    // shown.
    boxOpen_ = true;
    findOnLeaving_ = std::move(find);
    box_->focus();
    form_.press(Key::end);  // The focus selects the text, which the next key would replace.
}

void PickList::openEmptyBox() {
    text_.clear();
    openBox({});
}

void PickList::endSearch() {
    text_.clear();
    boxOpen_ = false;
    keyColumn_->focus();
}

bool PickList::press(Key key) {
    if (onTyping_ && onTyping_(key)) return true;
    const Search& search = description_.search;
    if (!search.accepts) return false;

    if (search.typing == Search::Typing::inBox) {
        if (!search.accepts(key)) return false;
        // An accepted key that is not carried opens the box without adding its character.
        openBox(search.carries && search.carries(key) ? characterOf(key) : std::string{}, search.find);
    } else {
        if (key != Key::backspace && !search.accepts(key)) return false;
        typeAhead(key);
    }
    return true;
}

void PickList::typeAhead(Key key) {
    if (key != Key::backspace) {
        text_ += upper(characterOf(key));
    } else if (!text_.empty()) {
        text_ = left(text_, length(text_) - 1);
    }
    // The whole text is searched anew at each key: A, then B, looks for "A" and then "AB".
    // Backspace shortens the text, but searches only where the description asks for it.
    if (key != Key::backspace || description_.search.backspaceSearches) description_.search.find(rows_, searchText());
}

std::unique_ptr<PickList> makeList(common::Station& station, TableRows rows, ListDescription description) {
    return std::make_unique<PickList>(station, std::move(rows), std::move(description));
}

std::optional<tables::Row> pick(common::Station& station, TableRows rows, ListDescription description) {
    return PickList{station, std::move(rows), std::move(description)}.run();
}

}  // namespace orvak::lookups
