#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "drive/cashier.h"
#include "platform/forms/autopilot.h"
#include "platform/tables/table.h"

// A station that works grid screens through the program's own keys and clicks, as the grid rounds drive it, and what
// each round must know of a grid screen to work it and to judge what came of it.
namespace orvak::soak {

class GridStation;

/// A column of a grid screen, as the rounds that work every grid screen see it.
struct GridColumn {
    enum class Kind {
        /// Tells one row from another: the rounds type a text into it that no other row holds.
        tag,
        /// Typed into.
        text,
        number,
        /// A mark whose Space or click deletes the row unasked.
        mark,
        /// Shown only.
        shown,
    };
    std::string header;
    /// The table's field, which tells the column apart on every screen of its table.
    std::string_view field = {};
    Kind kind = Kind::shown;
    /// The cell of a stored row, as the judges compare it; none for a mark.
    std::function<std::string(const tables::Row&)> stored;
    /// How much may be typed: a text's width, a number's highest value.
    int most = 0;
    /// F2 in it asks "Confirma excluir registro".
    bool deletes = false;
};

/// A field beside a grid that edits the grid's current row, as the memo below it of the reference on show.
struct BesideField {
    /// Its caption, by which the station finds it.
    std::string caption;
    /// The table's field that it writes.
    std::string_view field;
    /// Its value in a stored row, as the judges compare it.
    std::function<std::string(const tables::Row&)> stored;
    /// Goes into it, from the row on show, for that row: false where the station did not get there.
    std::function<bool(GridStation&)> enter;
    /// Stores what was typed there and leaves it.
    forms::Key leave = forms::Key::escape;
};

/// One grid screen: how a station reaches it and works it, and what of a row a deletion must have seen.
struct GridScreen {
    std::string id;
    const tables::TableDef* table;
    std::function<void(GridStation&)> open;
    /// Types into the row on show; `number` tells the station apart, `act` the act. Told that the row went or changed
    /// meanwhile, the station types no more of the act.
    std::function<void(GridStation&, int number, long long act)> type;
    /// Deletes the row on show, asking where the screen asks. False when nothing went, refused or not there.
    std::function<bool(GridStation&)> remove;
    /// Adds a row, where the screen lets the user; nothing where it does not.
    std::function<void(GridStation&)> add;
    /// What the grid shows of a row that a deletion must have seen, from the cells of its current row.
    std::function<std::string(const std::vector<std::string>&)> shown;
    /// The same of a stored row, or nothing for one that holds nothing to lose.
    std::function<std::optional<std::string>(const tables::Row&)> stored;
    /// The text that `type` types whole into a row: no part of one may land anywhere.
    const tables::TextField* typed = nullptr;

    // What the round over every grid screen needs besides.

    /// The columns that it works and judges, the tag among them.
    std::vector<GridColumn> columns = {};
    /// The rows of the table that the screen shows; every row where it is not given.
    std::function<bool(const tables::Row&)> belongs = {};
    /// The key that deletes the row on show, asking first, in a column that `deletes`.
    forms::Key removalKey = forms::Key::f2;
    /// Gives the table rows of its own to work, where the screen cannot add them and the installation has none.
    std::function<void(common::Station&)> seed = {};
    /// Adds a row that bears the tag, where adding a row is more than `add` and typing into it.
    std::function<void(GridStation&, const std::string& tag)> addTagged = {};
    /// Of a row that the user added, from its cells as `columns` compare them: whether leaving the screen drops it.
    std::function<bool(const std::vector<std::string>&)> droppedAtLeaving = {};
    /// The tags of rows that the screen makes of itself, such as a first row where the table has none.
    std::vector<std::string> madeItself = {};
    /// The screen packs its table when it has it to itself, so that rows come to stand under other numbers.
    bool packs = false;
    /// Leaving drops the current row too, as it is on show, when `droppedAtLeaving` holds of it.
    bool dropsCurrentAtLeaving = false;
    /// Other messages that the screen may give, each with the button that the user answers.
    std::vector<std::pair<std::string, std::string>> answers = {};
    /// Why the screen is described by hand rather than learnt from the menus: the set-up or the ways that it needs.
    std::string_view byHand = {};
    /// A field beside the grid that edits its current row, where the screen has one.
    std::optional<BesideField> beside = {};
};

/// What one station did. A deletion that went through is written down with the row as the station saw it.
struct Deeds {
    long long acts = 0;
    long long typed = 0;
    long long deleted = 0;
    long long added = 0;
    long long refused = 0;
    /// `table|what the grid showed`, one a deletion.
    std::vector<std::string> deletions;
};

/// The text that station `number` types in its act `act`.
std::string typedText(int number, long long act);

/// The grid's current row as the station shows it, and its place on the page.
std::pair<int, std::vector<std::string>> currentRow(const forms::Snapshot& top);
/// The first grid of the screen, or none.
const forms::ControlSnapshot* gridOf(const forms::Snapshot& top);

class GridStation {
public:
    GridStation(const std::string& root, int number, unsigned seed);

    /// Opens one of the screens, looks at it a while, and types into the current row, deletes it, adds one or leaves.
    void act(const std::vector<GridScreen>& screens);

    const Deeds& deeds() const { return deeds_; }
    Deeds& deeds() { return deeds_; }
    int number() const { return number_; }
    std::mt19937& random() { return random_; }

    forms::Snapshot top() { return cashier_.pilot().snapshot(); }
    forms::Autopilot& pilot() { return cashier_.pilot(); }
    void expect(bool holds, const std::string& what) const { cashier_.expect(holds, what); }
    unsigned randomValue();

    /// The screen whose messages it answers: its own, besides those every grid screen gives.
    void workOn(const GridScreen* screen) { screen_ = screen; }
    /// Messages that no screen is known to give are answered with Enter and kept here, rather than stopping the
    /// station.
    void bearUnknownMessages() { bearsUnknown_ = true; }
    const std::vector<std::string>& unknownMessages() const { return unknown_; }
    /// How many times the screen told that a row had gone.
    long long removalsTold() const { return removalsTold_; }

    void menu(std::string_view path);
    void press(forms::Key key);
    /// Every key reaches the screen before the program sees the first, as from a user who types on; then answers.
    /// True when the screen refused a row as another station left it.
    bool pressAll(const std::vector<forms::Key>& keys);
    /// The same, leaving what the screen then asks or tells on show.
    void send(const std::vector<forms::Key>& keys);
    /// True when the screen refused what was typed, as a row that another station took out or changed meanwhile.
    bool keys(const std::string& text);
    void click(const std::string& caption);
    /// A click on that column of that row on show. False when the screen refused what the click did.
    bool clickCell(int row, const std::string& header);
    /// A click on that column of the current row. False when there is none, or the screen refused what the click did.
    bool clickCurrent(const std::string& header);
    /// F2, then "Sim" to "Confirma excluir registro". True when the deletion was refused: F2 on a row that went or
    /// changed since it was drawn asks nothing and tells so.
    bool deleteAsked();

    /// Answers what the screen asks: the receipt is not printed. True when a row was refused as another station left
    /// it.
    bool answer();
    /// Esc back through the screen, those that led to it and the menus to the main screen.
    void leave();

private:
    void removeShown(const GridScreen& screen);

    drive::Cashier cashier_;
    int number_;
    std::mt19937 random_;
    Deeds deeds_;
    const GridScreen* screen_ = nullptr;
    bool bearsUnknown_ = false;
    std::vector<std::string> unknown_;
    long long removalsTold_ = 0;
};

/// F2 on the row on show, answered as the screen asks; false when nothing went.
bool deleteAsked(GridStation& station);
/// Down on the last row, which adds one.
void addBelowTheLast(GridStation& station);
/// The first two cells of a row, as `first|second`.
std::string firstTwoCells(const std::vector<std::string>& cells);

/// The day's cash receipts and payments.
std::vector<GridScreen> cashScreens();
/// "Cadastro > Vendedor".
std::vector<GridScreen> sellerScreens();
/// A customer's cheques, from his account card.
std::vector<GridScreen> chequeScreens();
/// The grid screens that need more than the menus give them: rows to stand on, a customer typed first, or ways of
/// their own that typing into them does not show (rows dropped at leaving, a mark that deletes, another key).
std::vector<GridScreen> gridScreensByHand();

/// What opening every entry of the main menu found.
struct FoundScreens {
    /// Every grid screen to work: those learnt from the menus, and those of the hand list in place of the ones of
    /// their ids and besides.
    std::vector<GridScreen> screens;
    /// The entries opened.
    int entries = 0;
    /// A line for each screen whose grid takes typing: how it was taken, or why it was not.
    std::vector<std::string> notes;
};
/// Opens every entry of the main menu on a station over the installation at `root`, which it changes as it likes, and
/// learns each screen whose grid takes typing: the table that it works, the field that each column writes, and which
/// columns ask to delete the row at F2.
FoundScreens findGridScreens(const std::string& root, const std::vector<GridScreen>& byHand);

}  // namespace orvak::soak
