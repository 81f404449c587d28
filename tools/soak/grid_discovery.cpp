#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <variant>

#include "data/tables/catalogue.h"
#include "drive/steps.h"
#include "menus/actions.h"
#include "menus/menu_tree.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/grid_station.h"
#include "soak/inspection.h"

// The grid screens that the menus reach, found as a user finds them: every entry of the main menu is opened, and a
// screen whose grid takes typing is kept. Which table it works, and which field each column writes, is learnt by
// typing a token of its own into each column and looking for it in the tables.
namespace orvak::soak {
namespace {

using forms::ControlSnapshot;
using forms::Key;
using forms::Snapshot;
using Kind = GridColumn::Kind;

constexpr std::string_view removalAsked = "Confirma excluir registro";
/// The actions that end the program rather than open a screen.
constexpr std::array<std::string_view, 2> endingActions{"quit", "closeAndQuit"};
/// How many messages an entry may give on the way to its screen.
constexpr int mostMessagesOnTheWay = 6;
/// A token is told apart by its first three letters: the narrowest text column that the probe tells.
constexpr int narrowestTold = 3;

/// An entry of the menus, as the autopilot names it: "Cadastro > Vendedor".
struct MenuPath {
    std::string path;
};

void walk(const menus::Entry& entry, const std::string& above, std::vector<MenuPath>& paths) {
    std::string caption{entry.caption};
    std::erase(caption, '&');
    const std::string path = above.empty() ? caption : above + " > " + caption;
    if (!entry.entries.empty()) {
        for (const menus::Entry& inner : entry.entries) walk(inner, path, paths);
        return;
    }
    const menus::Action* action = menus::findAction(entry.name);
    if (!action || !action->open || std::ranges::find(endingActions, entry.name) != endingActions.end()) return;
    paths.push_back({path});
}

/// Where a token typed into a cell landed.
struct Landing {
    const tables::TableDef* table = nullptr;
    const tables::FieldSpec* field = nullptr;
};

/// Looks for a text field that holds the token, cut to the field's width, in the table given or else in every table.
Landing findToken(common::Station& station, const std::string& token, const tables::TableDef* within) {
    std::vector<const tables::TableDef*> tables;
    if (within) {
        tables.push_back(within);
    } else {
        for (const tables::TableDef* definition : data::allTables()) tables.push_back(definition);
    }
    for (const tables::TableDef* definition : tables) {
        const tables::TableFile file = station.file(*definition);
        if (!file.exists()) continue;
        auto table = file.tryOpen();
        if (!table) continue;
        std::vector<const tables::FieldSpec*> texts;
        for (const tables::FieldSpec& field : definition->fields) {
            if (field.type == tables::FieldType::text && field.width >= narrowestTold) texts.push_back(&field);
        }
        if (texts.empty()) continue;
        for (tables::RecordNumber number = 1; number <= table->recordCount(); ++number) {
            const auto row = table->read(number);
            if (!row || row->deleted()) continue;
            for (const tables::FieldSpec* field : texts) {
                if (trim(row->value(*field).text()) == token.substr(0, static_cast<std::size_t>(field->width)))
                    return {definition, field};
            }
        }
    }
    return {};
}

/// The largest whole number that the round types into a number column: what its table's column keeps, at most 999.
int largestTyped(const forms::StoredNumberField& number) {
    const int whole = number.width - (number.decimals > 0 ? number.decimals + 1 : 0);
    int largest = 1;
    for (int digit = 0; digit < whole && largest < 1000; ++digit) largest *= 10;
    return std::min(largest - 1, 999);
}

/// A station over a scratch installation of its own, which it works as it likes to learn the screens.
class Finder {
public:
    explicit Finder(const std::string& root) : root_{root}, inspection_{root} { restart(); }

    FoundScreens find(const std::vector<GridScreen>& known);

private:
    void restart() {
        station_.reset();
        station_ = std::make_unique<GridStation>(root_, 9, 1);
        station_->bearUnknownMessages();
    }
    /// Opens the entry; the screen that it shows, or nothing.
    std::optional<Snapshot> reach(const std::string& path);
    /// Back to the main screen, starting the program again where Esc cannot get there.
    void back();
    /// The screen of that entry as the round works it, or why it cannot be.
    std::variant<GridScreen, std::string> learn(const std::string& path, const Snapshot& first);
    /// What the column writes: its kind, field and whether F2 in it asks to delete the row.
    std::optional<GridColumn> probe(const std::string& path, const std::string& header, Landing& landing);
    bool standOn(const std::string& path, const std::string& header);
    void keepFaithful(const tables::TableDef* definition, std::vector<GridColumn>& columns);
    /// Whether F2 on the grid's first row asks to delete it.
    bool asksRemoval(const Snapshot& top);
    /// What the number columns keep, as the screen says.
    void learnNumbers(const tables::TableDef& table, std::vector<GridColumn>& columns);
    GridColumn* chooseTag(const tables::TableDef& table, std::vector<GridColumn>& columns);
    /// Opens the entry, and keeps its screen, as the hand list has it or as learnt, where its grid takes typing.
    void take(const MenuPath& path, const std::vector<GridScreen>& known, FoundScreens& found);
    std::string nextToken() {
        const int count = tokens_++;
        return format("Q{}{}ZQ", static_cast<char>('A' + count / 26 % 26), static_cast<char>('A' + count % 26));
    }

    std::string root_;
    Inspection inspection_;
    std::unique_ptr<GridStation> station_;
    int tokens_ = 0;
    /// The field by which each table's screens tell its rows apart, as the judge of a table holds them all to one.
    std::map<std::string, std::string_view> tags_;
};

std::optional<Snapshot> Finder::reach(const std::string& path) {
    try {
        station_->menu(path);
        for (int message = 0; message < mostMessagesOnTheWay && station_->top().kind == Snapshot::Kind::message;
             ++message) {
            station_->answer();
        }
    } catch (const std::exception&) {
        restart();
        return std::nullopt;
    }
    const Snapshot top = station_->top();
    if (top.kind != Snapshot::Kind::screen || drive::isMainScreen(top)) return std::nullopt;
    return top;
}

void Finder::back() {
    try {
        station_->leave();
        if (!station_->pilot().running()) restart();
    } catch (const std::exception&) {
        restart();
    }
}

bool Finder::asksRemoval(const Snapshot& top) {
    const ControlSnapshot* grid = gridOf(top);
    if (grid->rows.empty() || grid->headers.empty()) return false;
    try {
        station_->clickCell(0, grid->headers.front());
        station_->send({Key::f2});
        const bool asks = station_->top().kind == Snapshot::Kind::message && station_->top().message == removalAsked;
        if (asks) station_->click("Não");
        station_->answer();
        return asks;
    } catch (const std::exception&) {
        return false;
    }
}

bool Finder::standOn(const std::string& path, const std::string& header) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Snapshot top = station_->top();
        const ControlSnapshot* grid = gridOf(top);
        if (grid && !grid->rows.empty() && std::ranges::find(grid->headers, header) != grid->headers.end()) {
            try {
                station_->clickCell(0, header);
            } catch (const std::exception&) {
                return false;
            }
            const Snapshot after = station_->top();
            const ControlSnapshot* now = gridOf(after);
            return now && now->currentRow == 0 && now->currentColumn >= 0 &&
                   now->headers.at(static_cast<std::size_t>(now->currentColumn)) == header;
        }
        back();
        if (!reach(path)) return false;
    }
    return false;
}

std::optional<GridColumn> Finder::probe(const std::string& path, const std::string& header, Landing& landing) {
    if (!standOn(path, header)) return std::nullopt;
    GridColumn column{.header = header};
    station_->send({Key::f2});
    if (station_->top().kind == Snapshot::Kind::message && station_->top().message == removalAsked) {
        column.deletes = true;
        station_->click("Não");
    }
    station_->answer();
    if (!standOn(path, header)) return column;
    const std::string token = nextToken();
    station_->keys(token + "\n");
    const Landing found = findToken(inspection_.station(), token, landing.table);
    if (!found.table) return column;
    landing.table = found.table;
    column.field = found.field->name;
    column.kind = Kind::text;
    column.most = found.field->width;
    const tables::FieldSpec* field = found.field;
    column.stored = [field](const tables::Row& row) { return trim(row.value(*field).text()); };
    return column;
}

/// Keeps to its field only a column whose every cell on show is a value that the field holds: one that shows something
/// else where the field is blank, or the field's value made over, cannot tell its row apart as stored.
void Finder::keepFaithful(const tables::TableDef* definition, std::vector<GridColumn>& columns) {
    const auto table = inspection_.station().file(*definition).tryOpen();
    const std::vector<std::vector<std::string>> all = station_->pilot().allRows();
    const Snapshot top = station_->top();
    const ControlSnapshot* grid = gridOf(top);
    if (!table || !grid) return;
    for (GridColumn& column : columns) {
        if (column.kind != Kind::text) continue;
        const auto place = std::ranges::find(grid->headers, column.header);
        if (place == grid->headers.end()) continue;
        std::set<std::string> stored;
        for (tables::RecordNumber number = 1; number <= table->recordCount(); ++number) {
            const auto row = table->read(number);
            if (row && !row->deleted()) stored.insert(column.stored(*row));
        }
        const auto index = static_cast<std::size_t>(place - grid->headers.begin());
        const bool faithful = std::ranges::all_of(all, [&](const std::vector<std::string>& cells) {
            return index >= cells.size() || stored.contains(trim(cells[index]));
        });
        if (!faithful) {
            column.kind = Kind::shown;
            column.stored = {};
        }
    }
}

void Finder::learnNumbers(const tables::TableDef& table, std::vector<GridColumn>& columns) {
    for (const forms::StoredNumberField& number : station_->pilot().storedNumberFields()) {
        for (GridColumn& column : columns) {
            if (column.header != number.field || column.kind != Kind::shown) continue;
            const auto field =
                std::ranges::find(table.fields, std::string_view{number.column}, &tables::FieldSpec::name);
            if (field == table.fields.end()) continue;
            const tables::FieldSpec* keeping = &*field;
            column.field = keeping->name;
            column.kind = Kind::number;
            column.most = largestTyped(number);
            column.stored = [keeping](const tables::Row& row) { return row.value(*keeping).number().toString(2); };
        }
    }
}

/// The field that the other screens of the table tell rows apart by, or else the widest column that takes a token
/// whole; none where no column does.
GridColumn* Finder::chooseTag(const tables::TableDef& table, std::vector<GridColumn>& columns) {
    GridColumn* tag = nullptr;
    const auto told = tags_.find(std::string{table.name});
    for (GridColumn& column : columns) {
        if (column.kind != Kind::text || column.most < narrowestTold) continue;
        if (told != tags_.end() ? column.field == told->second : !tag || column.most > tag->most) tag = &column;
    }
    if (tag) {
        tag->kind = Kind::tag;
        tags_.try_emplace(std::string{table.name}, tag->field);
    }
    return tag;
}

std::variant<GridScreen, std::string> Finder::learn(const std::string& path, const Snapshot& first) {
    const ControlSnapshot* grid = gridOf(first);
    if (grid->rows.empty()) return std::string{"its grid shows no row to stand on"};
    Landing landing;
    std::vector<GridColumn> columns;
    for (const std::string& header : grid->headers) {
        std::optional<GridColumn> column = probe(path, header, landing);
        if (column) columns.push_back(std::move(*column));
    }
    if (!landing.table) return std::string{"nothing typed into its grid reaches a table as it is typed"};
    if (station_->top().id == first.id || reach(path)) learnNumbers(*landing.table, columns);
    keepFaithful(landing.table, columns);
    if (!chooseTag(*landing.table, columns)) return std::string{"no column of its grid takes a token whole"};
    // A column that names no field is left out, its F2 too: the judge compares only what the columns name.
    std::erase_if(columns, [](const GridColumn& column) { return !column.stored; });
    return GridScreen{.id = first.id,
                      .table = landing.table,
                      .open = [path](GridStation& station) { station.menu(path); },
                      .add = addBelowTheLast,
                      .columns = std::move(columns)};
}

std::string describe(const GridScreen& screen) {
    std::vector<std::string> columns;
    for (const GridColumn& column : screen.columns) {
        columns.push_back(format("{}={}{}{}", column.header, column.field, column.kind == Kind::tag ? " (tag)" : "",
                                 column.deletes ? " (F2)" : ""));
    }
    return format("over {}, learnt: {}", screen.table->name, join(columns, ", "));
}

bool has(const std::vector<GridScreen>& screens, std::string_view id) {
    return std::ranges::find(screens, id, &GridScreen::id) != screens.end();
}

void Finder::take(const MenuPath& path, const std::vector<GridScreen>& known, FoundScreens& found) {
    const std::optional<Snapshot> top = reach(path.path);
    const ControlSnapshot* grid = top ? gridOf(*top) : nullptr;
    if (!top || !grid || (!grid->editable && !asksRemoval(*top)) || has(found.screens, top->id)) return;
    const std::string where = format("{} ({})", top->id, path.path);
    if (!grid->editable) {
        found.notes.push_back(where + ": not worked, its grid deletes at F2 but takes no typing");
        return;
    }
    const auto byHand = std::ranges::find(known, top->id, &GridScreen::id);
    if (byHand != known.end()) {
        found.screens.push_back(*byHand);
        found.notes.push_back(format("{}: from the hand list, {}", where, byHand->byHand));
        return;
    }
    auto learnt = learn(path.path, *top);
    if (auto* screen = std::get_if<GridScreen>(&learnt)) {
        found.notes.push_back(format("{}: {}", where, describe(*screen)));
        found.screens.push_back(std::move(*screen));
    } else {
        found.notes.push_back(format("{}: not worked, {}", where, std::get<std::string>(learnt)));
    }
}

FoundScreens Finder::find(const std::vector<GridScreen>& known) {
    FoundScreens found;
    for (const GridScreen& screen : known) {
        for (const GridColumn& column : screen.columns) {
            if (column.kind == Kind::tag) tags_.try_emplace(std::string{screen.table->name}, column.field);
        }
    }
    std::vector<MenuPath> paths;
    walk(menus::mainMenu(), {}, paths);
    for (const MenuPath& path : paths) {
        ++found.entries;
        take(path, known, found);
        back();
    }
    // Those of the hand list that no entry opens by itself: each needs a set-up.
    for (const GridScreen& screen : known) {
        if (has(found.screens, screen.id)) continue;
        found.notes.push_back(format("{}: from the hand list, {}", screen.id, screen.byHand));
        found.screens.push_back(screen);
    }
    return found;
}

}  // namespace

FoundScreens findGridScreens(const std::string& root, const std::vector<GridScreen>& known) {
    return Finder{root}.find(known);
}

}  // namespace orvak::soak
