#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/station/station.h"
#include "lookups/engine/columns.h"
#include "lookups/engine/search.h"
#include "lookups/engine/table_rows.h"
#include "platform/forms/form.h"

namespace orvak::lookups {

enum class Start { first, last, current };

/// Where the cursor may stand, and what Enter does there.
enum class Choosing {
    inKeyColumn,  ///< Enter in another column goes to the next.
    inAnyColumn,
    keyColumnOnly,  ///< The other columns refuse the cursor.
};

/// All that tells one pick-list from another, but for its rows.
struct ListDescription {
    std::string id;
    std::string title = std::string{common::versionTitle};
    std::string heading = {};
    /// The first is the key column.
    Columns columns;
    Start start = Start::first;
    Search search = {};
    Choosing choosing = Choosing::inKeyColumn;
    /// For the status line.
    std::string hint = {};
    /// In characters, for a list that should be wider than its columns ask.
    int width = 0;
    bool fullScreen = false;
};

/// A read-only list from which the user takes a row: Enter or a double click chooses, Esc or "Sair" gives up.
/// It locks and writes nothing. A list with more to it adds its controls and keys before `run`.
class PickList {
public:
    PickList(common::Station& station, TableRows rows, ListDescription description);

    /// The highlighted row; a blank one when Enter met no row; nothing when the user gave up.
    std::optional<tables::Row> run();
    /// Opens the list beside the screen under it, which stays free, and returns at once. `chosen` gets the row that
    /// the user chooses, if he does. The desktop holds the list until it closes.
    static std::weak_ptr<PickList> openBeside(std::unique_ptr<PickList> list,
                                              std::function<void(const tables::Row&)> chosen);
    /// Closes a list opened beside, which then hands nothing over.
    void abandon();

    forms::Form& form() { return form_; }
    TableRows& rows() { return rows_; }

    /// Closes the list with the current row, or with another.
    void choose();
    void choose(tables::Row row);
    /// Asked first when the user chooses; false closes the list without a choice.
    void onChoosing(forms::Condition allowed);
    /// Sees each key pressed in the grid before the search does, and answers whether it dealt with it.
    void onTyping(std::function<bool(forms::Key)> hook);

    /// In capitals, without trailing blanks.
    std::string searchText() const;
    bool hasSearchText() const { return !text_.empty(); }
    bool isBoxOpen() const { return boxOpen_; }
    /// Moves the cursor into the search box, behind its text and `typed`. Leaving the box runs `find`, if given.
    void openBox(const std::string& typed, Search::Finder find = {});
    /// Opens it empty, and leaves the search to the list's own buttons.
    void openEmptyBox();
    /// Empties and hides the box, and takes the cursor back to the key column.
    void endSearch();

private:
    void addGrid();
    void addSearchBox();
    bool press(forms::Key key);
    void typeAhead(forms::Key key);
    void chooseByUser();

    ListDescription description_;
    TableRows rows_;
    std::string text_;
    bool boxOpen_ = false;
    Search::Finder findOnLeaving_;
    forms::Condition mayChoose_;
    std::function<bool(forms::Key)> onTyping_;
    std::optional<tables::Row> chosen_;
    std::function<void(const tables::Row&)> handOver_;
    forms::Form form_;
    forms::Grid* grid_ = nullptr;
    forms::Control* keyColumn_ = nullptr;
    forms::TextField* box_ = nullptr;
};

/// A list that needs nothing but its description, to be run or opened beside.
std::unique_ptr<PickList> makeList(common::Station& station, TableRows rows, ListDescription description);
/// Runs a list that needs nothing but its description.
std::optional<tables::Row> pick(common::Station& station, TableRows rows, ListDescription description);

}  // namespace orvak::lookups
