#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/base/decimal.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/grid_shapes.h"

// A station of the round over every grid screen: it does what the conductor tells it, and writes down each row that
// it typed into or deleted as the row was on show when it did.
namespace orvak::soak {
namespace {

using forms::ControlSnapshot;
using forms::Key;
using forms::Snapshot;
using Kind = GridColumn::Kind;

constexpr std::string_view removalAsked = "Confirma excluir registro";
/// The widest token that a station types: its letter and five digits.
constexpr int widestToken = 6;

const GridColumn* columnUnder(const GridScreen& screen, const std::string& header) {
    const auto found =
        std::ranges::find_if(screen.columns, [&](const GridColumn& column) { return column.header == header; });
    return found == screen.columns.end() ? nullptr : &*found;
}

const GridColumn& tagOf(const GridScreen& screen) {
    return *std::ranges::find(screen.columns, Kind::tag, &GridColumn::kind);
}

bool isTyped(const GridColumn& column) {
    return column.kind == Kind::tag || column.kind == Kind::text || column.kind == Kind::number;
}

std::string normalNumber(const std::string& text) {
    const std::string bare = trim(text);
    if (bare.empty()) return Decimal{}.toString(2);
    const auto number = Decimal::parseLocal(bare);
    return number ? number->toString(2) : bare;
}

std::string normalCell(const GridColumn& column, const std::string& text) {
    return column.kind == Kind::number ? normalNumber(text) : trim(text);
}

class ShapeStation {
public:
    ShapeStation(const std::vector<GridScreen>& screens, const std::string& root, int number, unsigned seed)
        : screens_{screens}, station_{root, number, seed} {
        station_.bearUnknownMessages();
    }

    std::string obey(const std::string& line);
    StationLog log() {
        log_.refused = station_.deeds().refused;
        log_.unknownMessages = station_.unknownMessages();
        return log_;
    }

private:
    const GridScreen& screen() const { return screens_.at(static_cast<std::size_t>(on_)); }
    /// The grid on show; an empty one where the screen has gone, as some do at an Enter in their first column.
    const ControlSnapshot& grid(const Snapshot& top) const {
        static const ControlSnapshot none{};
        const ControlSnapshot* found = gridOf(top);
        return found ? *found : none;
    }
    std::string tagIn(const ControlSnapshot& grid, int row) const;
    std::vector<std::string> cellsIn(const ControlSnapshot& grid, int row) const {
        return drawnCells(screen(), grid.headers, grid.rows.at(static_cast<std::size_t>(row)));
    }
    unsigned below(std::size_t count) {
        return static_cast<unsigned>(station_.random()() % std::max<std::size_t>(count, 1));
    }

    /// What the station types into the column: a token of its own for a text, a number for a number.
    std::pair<std::string, bool> valueFor(const GridColumn& column);
    /// A text too long for the column lands cut short, and is then no longer one of a kind.
    void put(const std::string& aimed, const GridColumn& column, std::string value, bool unique, bool told) {
        if (column.kind == Kind::number && !Decimal::parseLocal(value)) {
            // A number column takes the digits of a text typed into it, and letters alone leave its number.
            std::erase_if(value, [](char letter) { return letter < '0' || letter > '9'; });
            if (value.empty()) return;
            unique = false;
        } else if (column.kind != Kind::number && std::ssize(value) > column.most) {
            value.resize(static_cast<std::size_t>(column.most));
            unique = false;
        }
        if (std::getenv("ORVAK_SOAK_TRACE"))
            std::cerr << format("station {} put {} into {} of \"{}\"{}\n", station_.number(), value, column.field,
                                aimed, told ? " after the notice" : "");
        log_.puts.push_back({.screen = on_,
                             .aimed = aimed,
                             .field = std::string{column.field},
                             .value = normalCell(column, value),
                             .nowhere = told,
                             .unique = unique});
    }
    void gone(const std::vector<std::string>& cells, bool leaving = false) {
        if (std::getenv("ORVAK_SOAK_TRACE"))
            std::cerr << format("station {} {} {}\n", station_.number(), leaving ? "drops" : "deletes", faceOf(cells));
        if (!isBlankFace(cells)) log_.gones.push_back({.screen = on_, .face = faceOf(cells), .leaving = leaving});
    }
    /// Answers the question that the keys raised, if they raised one: yes, the row as it was on show goes.
    bool confirmRemoval(const std::vector<std::string>& shown);
    long long told() const { return station_.deeds().refused; }

    std::string open(int screen);
    std::string stand(const std::string& want);
    bool aim(const std::string& tag, const GridColumn& column);
    std::string moveAndAct();
    std::string jumpAndAct(bool up);
    /// The places of the first and last rows on show, where they are the grid's first and last; -1 where not.
    std::pair<int, int> endsOnShow(const ControlSnapshot& shown);
    std::string actAfter(std::vector<Key> keys, int row, int column);
    std::string clickAside();
    std::string beginTyping(bool whole);
    std::string typeAhead();
    /// Into the field beside the grid, for the row where it stands, and the first letter of a token there.
    std::string beginBeside();
    /// The rest of the token, and the key that leaves the field: what is typed lands in the row that the field showed,
    /// or, once the screen told that the row went or changed, nowhere.
    std::string typeOnBeside();
    std::string rowAfter(const ControlSnapshot& shown);
    std::string ask();
    std::string confirm();
    std::string remove(const std::string& tag);
    std::string change(const std::string& tag);
    std::string add(bool full = false);
    /// Deletes every row, so that a grid opened after it is drawn empty.
    std::string clear();
    std::string typeIntoEmpty();
    std::string typeOn();
    /// The number column of the cell where it stands; none where it stands elsewhere.
    const GridColumn* numberWhereItStands(const ControlSnapshot& shown) const;
    /// A number into the number cell where it stands, Enter, and a click back onto that cell.
    std::string fill();
    /// Letters and Enter into the number cell where it stands.
    std::string typeLetters();
    std::string leave();
    std::string roam();
    /// Writes down the face of each row that it added, as it sees it now.
    void noteOwnRows();
    /// A row that it typed into is one of those that its leaving may drop, as it knows it now.
    void typedInto(const std::string& tag, const GridColumn& column, const std::string& value, bool told);

    const std::vector<GridScreen>& screens_;
    mutable GridStation station_;
    int on_ = -1;
    long long tokens_ = 0;
    /// The rows begun in a grid drawn empty.
    long long begun_ = 0;
    StationLog log_;
    /// Where it stands: the screen as it saw it there, and the places of the rows on show that were the grid's first
    /// and last then.
    Snapshot view_;
    std::pair<int, int> ends_{-1, -1};
    std::vector<std::string> asked_;
    /// The typing begun: the row's tag, the column and the whole token.
    std::string typingRow_;
    const GridColumn* typingColumn_ = nullptr;
    std::string typingToken_;
    /// No other typing gives the token: a narrow column's tokens come round again.
    bool typingUnique_ = false;
    /// The field beside the grid of the screen, as the round types into it.
    GridColumn besideColumn_;
    /// The rows that it added on this visit, by tag, and each as it last saw it.
    std::vector<std::pair<std::string, std::vector<std::string>>> added_;
};

std::string ShapeStation::tagIn(const ControlSnapshot& grid, int row) const {
    return cellsIn(grid, row).at(tagPlace(screen()));
}

std::pair<std::string, bool> ShapeStation::valueFor(const GridColumn& column) {
    if (column.kind == Kind::number) return {format("{}", 1 + below(static_cast<std::size_t>(column.most))), false};
    const int width = std::min(column.most, widestToken);
    const long long count = ++tokens_;
    long long room = 1;
    for (int digit = 1; digit < width; ++digit) room *= 10;
    std::string token = format("{}{:0{}}", "XYZ"[station_.number() - 1], count % room, width - 1);
    return {token.substr(0, static_cast<std::size_t>(width)), width >= 3 && count < room};
}

std::string ShapeStation::obey(const std::string& line) {
    std::istringstream words{line};
    std::string command;
    std::string argument;
    words >> command;
    std::getline(words >> std::ws, argument);
    if (command == "open") return open(std::stoi(argument));
    if (command == "stand") return stand(argument);
    if (command == "moveact") return moveAndAct();
    if (command == "jumpact") return jumpAndAct(argument == "top");
    if (command == "clickact") return clickAside();
    if (command == "begin") return beginTyping(argument == "whole");
    if (command == "ahead") return typeAhead();
    if (command == "besidebegin") return beginBeside();
    if (command == "besideon") return typeOnBeside();
    if (command == "ask") return ask();
    if (command == "confirm") return confirm();
    if (command == "delete") return remove(argument);
    if (command == "change") return change(argument);
    if (command == "add") return add(argument == "full");
    if (command == "clear") return clear();
    if (command == "typeempty") return typeIntoEmpty();
    if (command == "typeon") return typeOn();
    if (command == "fill") return fill();
    if (command == "letters") return typeLetters();
    if (command == "leave") return leave();
    if (command == "roam") return roam();
    throw std::runtime_error{"no such command: " + line};
}

std::string ShapeStation::open(int screen) {
    on_ = screen;
    added_.clear();
    station_.workOn(&this->screen());
    this->screen().open(station_);
    station_.answer();
    if (station_.top().id != this->screen().id) return "closed";
    return "ok";
}

/// On a row on show with a tag, in a column of the kind wanted: `text` for one that takes a token whole, `number` for a
/// number, `deletes` for one whose F2 asks; any typed column else. Answers the row's tag and those of the rows drawn
/// above and below it, or for `ends` those of the first and last rows on show where they are the grid's first and last.
std::string ShapeStation::stand(const std::string& want) {
    const Snapshot top = station_.top();
    const ControlSnapshot& shown = grid(top);
    std::vector<int> rows;
    for (int row = 0; row < std::ssize(shown.rows); ++row) {
        if (!tagIn(shown, row).empty()) rows.push_back(row);
    }
    std::vector<const GridColumn*> columns;
    for (const GridColumn& column : screen().columns) {
        if (!isTyped(column) || std::ranges::find(shown.headers, column.header) == shown.headers.end()) continue;
        if (want == "text" && (column.kind == Kind::number || column.most < 3)) continue;
        if (want == "number" && column.kind != Kind::number) continue;
        if (want == "deletes" && !column.deletes) continue;
        columns.push_back(&column);
    }
    if (rows.empty() || columns.empty()) return "-";
    const int row = rows.at(below(rows.size()));
    if (!station_.clickCell(row, columns.at(below(columns.size()))->header)) return "-";
    view_ = station_.top();
    const ControlSnapshot& now = grid(view_);
    if (now.currentRow < 0 || now.currentColumn < 0) return "-";
    const auto tagAt = [&](int place) {
        return place < 0 || place >= std::ssize(now.rows) || tagIn(now, place).empty() ? std::string{"-"}
                                                                                       : tagIn(now, place);
    };
    ends_ = want == "ends" ? endsOnShow(now) : std::pair{-1, -1};
    if (want == "ends") return format("{}\t{}\t{}", tagAt(now.currentRow), tagAt(ends_.first), tagAt(ends_.second));
    return format("{}\t{}\t{}", tagAt(now.currentRow), tagAt(now.currentRow - 1), tagAt(now.currentRow + 1));
}

bool ShapeStation::confirmRemoval(const std::vector<std::string>& shown) {
    if (station_.top().kind != Snapshot::Kind::message || station_.top().message != removalAsked) return false;
    const long long before = told();
    station_.click("Sim");
    station_.answer();
    if (told() == before) gone(shown);
    return true;
}

/// From where it stands, a move key and what it then does there as the screen was drawn, all typed on at once.
std::string ShapeStation::moveAndAct() {
    const ControlSnapshot& shown = grid(view_);
    const int row = shown.currentRow;
    const int column = shown.currentColumn;
    if (row < 0 || column < 0) return "-";
    std::vector<std::pair<Key, std::pair<int, int>>> moves;
    if (row > 0) moves.push_back({Key::up, {row - 1, column}});
    if (row + 1 < std::ssize(shown.rows)) moves.push_back({Key::down, {row + 1, column}});
    if (column > 0) moves.push_back({Key::left, {row, column - 1}});
    if (column + 1 < std::ssize(shown.headers)) moves.push_back({Key::right, {row, column + 1}});
    if (moves.empty()) return "-";
    const auto& [move, target] = moves.at(below(moves.size()));
    return actAfter({move}, target.first, target.second);
}

/// From where it stands, PgUp, Home or Ctrl+Home, which land on the first row on show, or PgDn, End or Ctrl+End, on the
/// last, where that is the grid's first or last; and what it then does there as the screen was drawn, all typed on at
/// once.
std::string ShapeStation::jumpAndAct(bool up) {
    const ControlSnapshot& shown = grid(view_);
    if (shown.currentRow < 0 || shown.currentColumn < 0) return "-";
    const auto [first, last] = ends_;
    std::vector<std::pair<Key, int>> jumps;
    for (const Key key : {Key::pageUp, Key::home, forms::ctrl(Key::home)}) {
        if (first >= 0 && (up || last < 0)) jumps.push_back({key, first});
    }
    for (const Key key : {Key::pageDown, Key::end, forms::ctrl(Key::end)}) {
        if (last >= 0 && (!up || first < 0)) jumps.push_back({key, last});
    }
    if (jumps.empty()) return "-";
    const auto& [jump, landing] = jumps.at(below(jumps.size()));
    return actAfter({jump}, landing, shown.currentColumn);
}

std::pair<int, int> ShapeStation::endsOnShow(const ControlSnapshot& shown) {
    if (shown.rows.empty()) return {-1, -1};
    const auto all = station_.pilot().allRows();
    const auto tagOfAll = [&](std::size_t row) {
        return drawnCells(screen(), shown.headers, all.at(row)).at(tagPlace(screen()));
    };
    const bool firstShown = !all.empty() && tagOfAll(0) == tagIn(shown, 0);
    const bool lastShown =
        !all.empty() && tagOfAll(all.size() - 1) == tagIn(shown, static_cast<int>(shown.rows.size()) - 1);
    return {firstShown ? 0 : -1, lastShown ? static_cast<int>(shown.rows.size()) - 1 : -1};
}

/// The keys that aim at that cell as the screen was drawn, and what it then does there, all typed on at once.
std::string ShapeStation::actAfter(std::vector<Key> keys, int row, int column) {
    const ControlSnapshot& shown = grid(view_);
    const std::vector<std::string> cells = cellsIn(shown, row);
    const std::string aimed = tagIn(shown, row);
    const GridColumn* there = columnUnder(screen(), shown.headers.at(static_cast<std::size_t>(column)));

    const long long before = told();
    if (there && there->kind == Kind::mark) {
        keys.push_back(Key::space);
        station_.pressAll(keys);
        if (told() == before) gone(cells);
        return "mark";
    }
    if (there && there->deletes && below(4) == 0) {
        keys.push_back(screen().removalKey);
        station_.send(keys);
        if (!confirmRemoval(cells)) station_.answer();
        return "f2";
    }
    if (!there || !isTyped(*there)) {
        keys.push_back(Key::enter);
        station_.pressAll(keys);
        return "enter";
    }
    const auto [value, unique] = valueFor(*there);
    for (const Key key : forms::keysOf(value + "\n")) keys.push_back(key);
    station_.pressAll(keys);
    put(aimed, *there, value, unique, told() != before);
    typedInto(aimed, *there, value, told() != before);
    return "typed";
}

/// Typing begun where it stands, a click on a neighbour row as the screen was drawn, and a value typed on into it: the
/// typing is stored on the way, or goes with a click refused.
std::string ShapeStation::clickAside() {
    const ControlSnapshot& shown = grid(view_);
    if (!typingColumn_ || shown.currentRow < 0) return "-";
    std::vector<int> rows;
    for (const int row : {shown.currentRow - 1, shown.currentRow + 1}) {
        if (row >= 0 && row < std::ssize(shown.rows) && !tagIn(shown, row).empty()) rows.push_back(row);
    }
    std::vector<const GridColumn*> columns;
    for (const GridColumn& column : screen().columns) {
        if (isTyped(column) && std::ranges::find(shown.headers, column.header) != shown.headers.end())
            columns.push_back(&column);
    }
    const GridColumn* begun = std::exchange(typingColumn_, nullptr);
    if (rows.empty() || columns.empty()) return "-";
    const int row = rows.at(below(rows.size()));
    const std::string aimed = tagIn(shown, row);
    const GridColumn& column = *columns.at(below(columns.size()));

    const bool refused = !station_.clickCell(row, column.header);
    const Snapshot top = station_.top();
    const ControlSnapshot& now = grid(top);
    const bool there = now.currentRow >= 0 && tagIn(now, now.currentRow) == aimed;
    if (!refused && !there) {
        // A check of the cell refused to let it go: the typing is given up, and nothing more is typed.
        station_.press(Key::escape);
        return "-";
    }
    // What was typed lands with the click that goes through, and nowhere with one refused.
    put(typingRow_, *begun, typingToken_, typingUnique_, refused);
    if (!refused) typedInto(typingRow_, *begun, typingToken_, false);
    const auto [value, unique] = valueFor(column);
    const long long before = told();
    station_.keys(value + "\n");
    put(aimed, column, value, unique, refused || told() != before);
    if (!refused) typedInto(aimed, column, value, told() != before);
    return refused ? "told" : "landed";
}

/// The first letter of a token into the cell where it stands, or the whole token without Enter: the typing has begun.
std::string ShapeStation::beginTyping(bool whole) {
    const ControlSnapshot& shown = grid(view_);
    typingColumn_ = nullptr;
    if (shown.currentRow < 0 || shown.currentColumn < 0) return "-";
    typingColumn_ = columnUnder(screen(), shown.headers.at(static_cast<std::size_t>(shown.currentColumn)));
    if (!typingColumn_ || !isTyped(*typingColumn_)) return "-";
    typingRow_ = tagIn(shown, shown.currentRow);
    std::tie(typingToken_, typingUnique_) = valueFor(*typingColumn_);
    station_.send(forms::keysOf(whole ? typingToken_ : typingToken_.substr(0, 1)));
    return "ok";
}

std::string ShapeStation::beginBeside() {
    const ControlSnapshot& shown = grid(view_);
    typingColumn_ = nullptr;
    const std::optional<BesideField>& beside = screen().beside;
    if (!beside || shown.currentRow < 0) return "-";
    typingRow_ = tagIn(shown, shown.currentRow);
    if (typingRow_.empty() || !beside->enter(station_)) return "-";
    besideColumn_ = {.header = beside->caption, .field = beside->field, .kind = Kind::text, .most = widestToken};
    typingColumn_ = &besideColumn_;
    std::tie(typingToken_, typingUnique_) = valueFor(besideColumn_);
    // The whole text is chosen first, so that the token takes its place.
    std::vector<Key> keys{forms::ctrl('A')};
    for (const Key key : forms::keysOf(typingToken_.substr(0, 1))) keys.push_back(key);
    station_.send(keys);
    return "ok";
}

std::string ShapeStation::typeOnBeside() {
    if (typingColumn_ != &besideColumn_) return "-";
    typingColumn_ = nullptr;
    const long long before = told();
    std::vector<Key> keys = forms::keysOf(typingToken_.substr(1));
    keys.push_back(screen().beside->leave);
    station_.pressAll(keys);
    put(typingRow_, besideColumn_, typingToken_, typingUnique_, told() != before);
    return "typed";
}

/// The rest of the token, Enter, another token and Enter, typed on at once as a cashier types ahead. Once the screen
/// has told that the row went or changed, none of it may land.
std::string ShapeStation::typeAhead() {
    if (!typingColumn_) return "-";
    const ControlSnapshot& shown = grid(view_);
    const auto [after, unique] = valueFor(*typingColumn_);
    const std::string next = rowAfter(shown);
    const long long before = told();
    station_.keys(typingToken_.substr(1) + "\n" + after + "\n");
    const bool wasTold = told() != before;
    // A short column's tokens come round again: one typed earlier may stand in a row by right.
    put(typingRow_, *typingColumn_, typingToken_, typingUnique_, wasTold);
    typedInto(typingRow_, *typingColumn_, typingToken_, wasTold);
    if (wasTold) {
        put(typingRow_, *typingColumn_, after, unique, true);
    } else {
        // Enter took the second token into another column of the row, or from the last column round to its first or
        // into the row drawn below, whose tag may be blank.
        for (const GridColumn& column : screen().columns) {
            if (!isTyped(column) || &column == typingColumn_) continue;
            put(typingRow_, column, after, false, false);
            put(next, column, after, false, false);
        }
    }
    typingColumn_ = nullptr;
    return wasTold ? "told" : "landed";
}

/// The tag of the row after the current one: drawn below it, or else the next in the grid's rows, off the page.
std::string ShapeStation::rowAfter(const ControlSnapshot& shown) {
    if (shown.currentRow + 1 < std::ssize(shown.rows)) return tagIn(shown, shown.currentRow + 1);
    const auto all = station_.pilot().allRows();
    const std::string current = tagIn(shown, shown.currentRow);
    for (std::size_t row = 0; row + 1 < all.size(); ++row) {
        if (drawnCells(screen(), shown.headers, all[row]).at(tagPlace(screen())) == current)
            return drawnCells(screen(), shown.headers, all[row + 1]).at(tagPlace(screen()));
    }
    return {};
}

/// F2 where it stands: the question stays open.
std::string ShapeStation::ask() {
    const ControlSnapshot& shown = grid(view_);
    if (shown.currentRow < 0) return "-";
    asked_ = cellsIn(shown, shown.currentRow);
    station_.send({screen().removalKey});
    if (station_.top().kind == Snapshot::Kind::message && station_.top().message == removalAsked) return "asked";
    station_.answer();
    asked_.clear();
    return "-";
}

std::string ShapeStation::confirm() {
    if (asked_.empty()) return "-";
    const bool answered = confirmRemoval(asked_);
    asked_.clear();
    return answered ? "ok" : "-";
}

/// Onto the row of that tag, in that column, as a user clicks onto it; through the rows from the first where it is
/// not on show.
bool ShapeStation::aim(const std::string& tag, const GridColumn& column) {
    for (int pass = 0; pass < 2; ++pass) {
        const Snapshot top = station_.top();
        const ControlSnapshot& shown = grid(top);
        if (shown.headers.empty()) return false;
        for (int row = 0; row < std::ssize(shown.rows); ++row) {
            if (tagIn(shown, row) == tag) return station_.clickCell(row, column.header);
        }
        if (pass > 0) return false;
        const auto all = station_.pilot().allRows();
        const auto place = std::ranges::find_if(all, [&](const std::vector<std::string>& cells) {
            return drawnCells(screen(), shown.headers, cells).at(tagPlace(screen())) == tag;
        });
        if (place == all.end()) return false;
        station_.press(Key::home);
        std::vector<Key> downs(static_cast<std::size_t>(place - all.begin()), Key::down);
        if (!downs.empty()) station_.pressAll(downs);
    }
    return false;
}

/// Deletes the row of that tag as it is on show: by its mark where it has one, else by F2.
std::string ShapeStation::remove(const std::string& tag) {
    const GridColumn* mark = nullptr;
    const GridColumn* asking = nullptr;
    for (const GridColumn& column : screen().columns) {
        if (column.kind == Kind::mark) mark = &column;
        if (column.deletes && !asking) asking = &column;
    }
    const GridColumn& onto = asking ? *asking : tagOf(screen());
    if (!aim(tag, onto)) return "-";
    const Snapshot top = station_.top();
    const ControlSnapshot& shown = grid(top);
    if (shown.currentRow < 0 || tagIn(shown, shown.currentRow) != tag) return "-";
    const std::vector<std::string> cells = cellsIn(shown, shown.currentRow);
    if (mark && (!asking || below(2) == 0)) {
        if (station_.clickCell(shown.currentRow, mark->header)) gone(cells);
        return "mark";
    }
    if (!asking) return "-";
    station_.send({screen().removalKey});
    if (!confirmRemoval(cells)) station_.answer();
    return "f2";
}

/// Types a value into a column of the row of that tag, as it is on show.
std::string ShapeStation::change(const std::string& tag) {
    std::vector<const GridColumn*> columns;
    for (const GridColumn& column : screen().columns) {
        if (isTyped(column)) columns.push_back(&column);
    }
    const GridColumn& column = *columns.at(below(columns.size()));
    if (!aim(tag, column)) return "-";
    const auto [value, unique] = valueFor(column);
    const long long before = told();
    station_.keys(value + "\n");
    put(tag, column, value, unique, told() != before);
    typedInto(tag, column, value, told() != before);
    return "ok";
}

/// A row of its own: the tag typed into it, and a value into another of its columns.
std::string ShapeStation::add(bool full) {
    if (!screen().add && !screen().addTagged) return "-";
    const GridColumn& tag = tagOf(screen());
    const auto [token, unique] = valueFor(tag);
    long long before = told();
    std::string aimed;
    if (screen().addTagged) {
        screen().addTagged(station_, token);
    } else {
        // What the screen told on the way to the new row went before the click that aims at it.
        screen().add(station_);
        // Told on the way, it may stand on a row that it did not add, such as one that bears no tag yet.
        if (told() != before) aimed = taglessRow;
        // Refused, as on a row that another station changed meanwhile, it stands where it stood: no new row.
        const Snapshot top = station_.top();
        const ControlSnapshot& shown = grid(top);
        if (shown.currentRow < 0 || !tagIn(shown, shown.currentRow).empty()) return "-";
        if (!station_.clickCurrent(tag.header)) return "-";
        before = told();
        station_.keys(token + "\n");
    }
    put(aimed, tag, token, unique, told() != before);
    added_.push_back({token, {}});
    std::vector<const GridColumn*> others;
    for (const GridColumn& column : screen().columns) {
        if (isTyped(column) && column.kind != Kind::tag) others.push_back(&column);
    }
    if (!others.empty() && (below(3) > 0 || full) && aim(token, *others.at(below(others.size())))) {
        const Snapshot top = station_.top();
        const ControlSnapshot& shown = grid(top);
        const GridColumn* column =
            shown.currentColumn < 0
                ? nullptr
                : columnUnder(screen(), shown.headers.at(static_cast<std::size_t>(shown.currentColumn)));
        if (column && isTyped(*column)) {
            const auto [value, alone] = valueFor(*column);
            const long long ahead = told();
            station_.keys(value);
            station_.send({Key::enter});
            station_.answer();
            put(token, *column, value, alone, told() != ahead);
        }
    }
    noteOwnRows();
    return "ok";
}

std::string ShapeStation::clear() {
    for (std::size_t left = station_.pilot().allRows().size(); left > 0;) {
        const Snapshot top = station_.top();
        const ControlSnapshot& shown = grid(top);
        if (shown.headers.empty()) return "-";
        const std::string tag =
            drawnCells(screen(), shown.headers, station_.pilot().allRows().front()).at(tagPlace(screen()));
        if (remove(tag) == "-") return "-";
        // A row that stays, as one that the screen keeps or draws of itself, leaves the grid with rows.
        const std::size_t now = station_.pilot().allRows().size();
        if (now >= left) return "-";
        left = now;
    }
    return "ok";
}

/// A token and Enter into a grid drawn with no rows: they go into a row of its own, which no other station began. The
/// token is put down for every column that it may land in, aimed at that row of its own, which bears no tag yet.
std::string ShapeStation::typeIntoEmpty() {
    const Snapshot top = station_.top();
    const ControlSnapshot* shown = gridOf(top);
    if (!shown || !shown->rows.empty() || shown->currentColumn < 0) return "-";
    // A column drawn otherwise than it is kept, as a number that the screen masks, is no place to begin a row.
    const GridColumn* first = columnUnder(screen(), shown->headers.at(static_cast<std::size_t>(shown->currentColumn)));
    if (!first || !isTyped(*first)) return "-";
    const std::string aimed = format("<new {}.{}>", station_.number(), ++begun_);
    const GridColumn& tag = tagOf(screen());
    const auto [token, unique] = valueFor(tag);
    const long long before = told();
    station_.keys(token + "\n");
    const bool wasTold = told() != before;
    for (const GridColumn& column : screen().columns) {
        if (isTyped(column)) put(aimed, column, token, unique && &column == &tag, wasTold);
    }
    if (wasTold) return "told";
    // A row of its own that bears no tag yet is one that the screen may drop when it leaves.
    const Snapshot now = station_.top();
    const ControlSnapshot& after = grid(now);
    for (int row = 0; row < std::ssize(after.rows); ++row) {
        if (tagIn(after, row).empty()) gone(cellsIn(after, row), true);
    }
    return "ok";
}

/// Types on into the cell where the cursor is, without looking: the user goes on with the row he was filling in.
std::string ShapeStation::typeOn() {
    if (added_.empty()) return "-";
    const Snapshot top = station_.top();
    const ControlSnapshot* shown = gridOf(top);
    if (!shown || shown->currentRow < 0 || shown->currentColumn < 0) return "-";
    const GridColumn* column = columnUnder(screen(), shown->headers.at(static_cast<std::size_t>(shown->currentColumn)));
    if (!column || !isTyped(*column) || column->kind == Kind::tag) return "-";
    // The row on show under the cursor, where its own Enter may have taken it.
    const std::string aimed = tagIn(*shown, shown->currentRow);
    const auto [value, unique] = valueFor(*column);
    const long long before = told();
    const long long removals = station_.removalsTold();
    station_.keys(value + "\n");
    put(aimed, *column, value, unique, told() != before);
    // Only another station's leaving or opening came between its own row and these keys.
    const auto own = std::ranges::find(added_, aimed, [](const auto& row) { return row.first; });
    if (station_.removalsTold() != removals && own != added_.end() && !own->second.empty()) {
        log_.lost.push_back({.screen = on_, .face = faceOf(own->second)});
        added_.erase(own);
        return "lost";
    }
    noteOwnRows();
    return "ok";
}

const GridColumn* ShapeStation::numberWhereItStands(const ControlSnapshot& shown) const {
    if (shown.currentRow < 0 || shown.currentColumn < 0) return nullptr;
    const GridColumn* column = columnUnder(screen(), shown.headers.at(static_cast<std::size_t>(shown.currentColumn)));
    return column && column->kind == Kind::number ? column : nullptr;
}

std::string ShapeStation::fill() {
    const ControlSnapshot& shown = grid(view_);
    const GridColumn* column = numberWhereItStands(shown);
    if (!column) return "-";
    const std::string aimed = tagIn(shown, shown.currentRow);
    const auto [value, unique] = valueFor(*column);
    const long long before = told();
    station_.keys(value + "\n");
    put(aimed, *column, value, unique, told() != before);
    typedInto(aimed, *column, value, told() != before);
    if (told() != before || !aim(aimed, *column)) return "-";
    view_ = station_.top();
    return "ok";
}

std::string ShapeStation::typeLetters() {
    const ControlSnapshot& shown = grid(view_);
    const GridColumn* column = numberWhereItStands(shown);
    if (!column) return "-";
    const std::string aimed = tagIn(shown, shown.currentRow);
    const auto numberIn = [&](const ControlSnapshot& grid, int row) {
        const auto place = std::ranges::find(grid.headers, column->header) - grid.headers.begin();
        return normalCell(*column, grid.rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(place)));
    };
    const std::string was = numberIn(shown, shown.currentRow);
    std::string letters;
    for (unsigned count = 1 + below(3); count > 0; --count) letters += static_cast<char>('A' + below(26));
    const long long before = told();
    station_.keys(letters + "\n");
    if (told() != before) return "told";
    // Nobody else acts meanwhile: the row stands as drawn, and shows its number still.
    const Snapshot top = station_.top();
    const ControlSnapshot& now = grid(top);
    for (int row = 0; row < std::ssize(now.rows); ++row) {
        if (tagIn(now, row) != aimed || numberIn(now, row) == was) continue;
        log_.faults.push_back(format("{}: \"{}\" typed into {} of \"{}\" made {} of {}", screen().id, letters,
                                     column->field, aimed, numberIn(now, row), was));
    }
    return "ok";
}

void ShapeStation::typedInto(const std::string& tag, const GridColumn& column, const std::string& value, bool told) {
    if (told || !screen().droppedAtLeaving) return;
    const std::string now = column.kind == Kind::tag ? value.substr(0, static_cast<std::size_t>(column.most)) : tag;
    if (std::ranges::find(added_, now, [](const auto& row) { return row.first; }) == added_.end())
        added_.push_back({now, {}});
    noteOwnRows();
}

void ShapeStation::noteOwnRows() {
    const Snapshot top = station_.top();
    const ControlSnapshot* shown = gridOf(top);
    if (!shown) return;
    for (int row = 0; row < std::ssize(shown->rows); ++row) {
        const std::string tag = tagIn(*shown, row);
        for (auto& [own, cells] : added_) {
            if (own == tag) cells = cellsIn(*shown, row);
        }
    }
}

/// Leaves, and writes down the rows that its leaving may drop: those it added as it last saw them, and the current
/// one as it is on show where the screen drops that too.
std::string ShapeStation::leave() {
    const Snapshot top = station_.top();
    const ControlSnapshot* shown = gridOf(top);
    if (on_ >= 0 && screen().droppedAtLeaving && shown) {
        for (const auto& [tag, cells] : added_) {
            // One that is no longer on show is no longer this station's to drop.
            bool onShow = false;
            for (int row = 0; row < std::ssize(shown->rows); ++row) onShow = onShow || tagIn(*shown, row) == tag;
            if (onShow && !cells.empty() && screen().droppedAtLeaving(cells)) gone(cells, true);
        }
        if (screen().dropsCurrentAtLeaving && shown->currentRow >= 0) {
            const std::vector<std::string> cells = cellsIn(*shown, shown->currentRow);
            if (screen().droppedAtLeaving(cells)) gone(cells, true);
        }
    }
    added_.clear();
    station_.leave();
    return "ok";
}

/// What a user does of his own at the same time: a row changed, deleted or added.
std::string ShapeStation::roam() {
    const Snapshot top = station_.top();
    const ControlSnapshot* shown = gridOf(top);
    if (!shown) return "-";
    std::vector<std::string> tags;
    for (int row = 0; row < std::ssize(shown->rows); ++row) {
        if (!tagIn(*shown, row).empty()) tags.push_back(tagIn(*shown, row));
    }
    const unsigned what = below(3);
    if (what == 2 || tags.empty()) return add();
    const std::string tag = tags.at(below(tags.size()));
    return what == 0 ? change(tag) : remove(tag);
}

void writeLog(const StationLog& log, const std::string& report) {
    std::ofstream out{report};
    out << log.refused << '\n';
    for (const Put& put : log.puts) {
        out << "put\t" << put.screen << '\t' << put.aimed << '\t' << put.field << '\t' << put.value << '\t'
            << put.nowhere << '\t' << put.unique << '\n';
    }
    for (const Gone& gone : log.gones)
        out << "gone\t" << gone.screen << '\t' << gone.face << '\t' << gone.leaving << '\n';
    for (const Gone& lost : log.lost) out << "lost\t" << lost.screen << '\t' << lost.face << '\n';
    for (const std::string& message : log.unknownMessages) out << "said\t" << message << '\n';
    for (const std::string& fault : log.faults) out << "fault\t" << fault << '\n';
}

}  // namespace

std::size_t tagPlace(const GridScreen& screen) {
    std::size_t place = 0;
    for (const GridColumn& column : screen.columns) {
        if (column.kind == Kind::tag) return place;
        if (column.kind != Kind::mark) ++place;
    }
    throw std::runtime_error{format("{} has no tag", screen.id)};
}

std::vector<std::string> storedCells(const GridScreen& screen, const tables::Row& row) {
    std::vector<std::string> cells;
    for (const GridColumn& column : screen.columns) {
        if (column.kind != Kind::mark) cells.push_back(normalCell(column, column.stored(row)));
    }
    return cells;
}

std::vector<std::string> drawnCells(const GridScreen& screen, const std::vector<std::string>& headers,
                                    const std::vector<std::string>& cells) {
    std::vector<std::string> drawn;
    for (const GridColumn& column : screen.columns) {
        if (column.kind == Kind::mark) continue;
        const auto place = std::ranges::find(headers, column.header);
        if (place == headers.end()) throw std::runtime_error{format("{} shows no {}", screen.id, column.header)};
        drawn.push_back(normalCell(column, cells.at(static_cast<std::size_t>(place - headers.begin()))));
    }
    return drawn;
}

std::string faceOf(const std::vector<std::string>& cells) {
    return join(cells, "|");
}

bool isBlankFace(const std::vector<std::string>& cells) {
    return std::ranges::all_of(cells, [](const std::string& cell) { return cell.empty() || cell == "0.00"; });
}

void serveConductor(const std::vector<GridScreen>& screens, const std::string& root, int number, unsigned seed,
                    std::FILE* commands, std::FILE* replies, const std::string& report) {
    ShapeStation station{screens, root, number, seed};
    std::fputs("ready\n", replies);
    std::fflush(replies);
    char* buffer = nullptr;
    std::size_t size = 0;
    try {
        while (::getline(&buffer, &size, commands) > 0) {
            std::string line{buffer};
            if (!line.empty() && line.back() == '\n') line.pop_back();
            if (line == "end") break;
            const std::string answer = station.obey(line);
            std::fputs((answer + "\n").c_str(), replies);
            std::fflush(replies);
        }
    } catch (const std::exception&) {
        // What it did up to there is judged all the same.
        writeLog(station.log(), report);
        throw;
    }
    std::free(buffer);
    writeLog(station.log(), report);
    std::fputs("done\n", replies);
    std::fflush(replies);
}

StationLog readLog(const std::string& report) {
    StationLog log;
    std::ifstream in{report};
    in >> log.refused;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> parts = split(line, '\t');
        if (parts.size() == 7 && parts[0] == "put") {
            log.puts.push_back({.screen = std::stoi(parts[1]),
                                .aimed = parts[2],
                                .field = parts[3],
                                .value = parts[4],
                                .nowhere = parts[5] == "1",
                                .unique = parts[6] == "1"});
        } else if (parts.size() == 4 && parts[0] == "gone") {
            log.gones.push_back({.screen = std::stoi(parts[1]), .face = parts[2], .leaving = parts[3] == "1"});
        } else if (parts.size() == 3 && parts[0] == "lost") {
            log.lost.push_back({.screen = std::stoi(parts[1]), .face = parts[2]});
        } else if (parts.size() == 2 && parts[0] == "said") {
            log.unknownMessages.push_back(parts[1]);
        } else if (parts.size() == 2 && parts[0] == "fault") {
            log.faults.push_back(parts[1]);
        }
    }
    return log;
}

}  // namespace orvak::soak
