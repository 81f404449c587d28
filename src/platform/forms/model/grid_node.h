#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/model/field_node.h"
#include "platform/forms/row_source.h"

namespace orvak::forms::detail {

/// A grid: the page of rows on show, the current cell and the typing in it. Its children are its columns.
class GridNode : public Node {
public:
    struct Row {
        RowSource::Bookmark bookmark = 0;
        /// One for each column; empty for a hidden one.
        std::vector<std::string> cells;
        Tone tone = Tone::normal;
        std::optional<Colour> ground;
    };

    GridNode(Screen& screen, Node* parent, RowSource& source) : Node{screen, parent, Kind::grid}, source_{source} {}

    FieldNode& column(std::size_t index) const { return static_cast<FieldNode&>(*children.at(index)); }
    std::size_t currentColumn() const { return column_; }
    void chooseColumn(const Node& column);
    bool hasRow() const { return source_.position().has_value(); }
    std::optional<RowSource::Bookmark> position() const { return source_.position(); }
    bool isTyping() const { return typing_; }
    /// Starts typing in the current cell with `value`.
    void typeOver(const Value& value);

    /// Reads the rows on show. The source ends where it stood.
    void readPage();
    /// Runs `onCurrentRow` where the row under the cursor is another, shows other cells or, as its source tells, holds
    /// other values than when last told, as the last reading found it: true when so, for the fields beside the grid to
    /// be read again.
    bool tellCurrentRow();
    RowSource& source() const { return source_; }
    std::vector<Row> readAll();
    /// For the wheel and the scroll bar, which work without the focus.
    void scrollBy(int rows);
    void scrollTo(double fraction);
    /// The mouse pointer has left the heading of that column.
    void leaveHeading(std::size_t index);

    bool takesFocus() const override { return !children.empty(); }
    Node& innermost() override { return column(column_); }
    void entered() override;
    void departed(Key key) override;
    bool cancelTyping() override;
    std::optional<std::string> takeNotice() override;
    void lookBefore(Key key) override;
    bool dropsKey(Key key) override;
    bool storeFor(Key key, const Node& owner) override;
    Verdict tryLeave(Key key, bool checked) override;
    bool press(Key key) override;
    void click(const Click& click) override;

    bool editable = false;
    Action onAppend;
    Action onChoose;
    Action onRowChange;
    Action onCurrentRow;
    std::function<Tone()> rowTone;
    std::function<std::optional<Colour>()> rowGround;
    /// How many rows fit; the view keeps it true.
    int pageSize = 10;
    /// The columns that the grid's width shows whole; the view keeps it true.
    std::vector<std::size_t> columnsInSight;
    /// The columns in which a cell of the page is too narrow for its text and shows it cut; the view keeps it true.
    std::vector<std::size_t> columnsCutShort;
    /// For each place of a row on the page, from the top, whether a window kept above lies over it; empty where none
    /// does. The view keeps it true, and the current row is kept out of those places; only the first rows of the source
    /// may stay under a window over the top of the grid, as a page never begins with empty places.
    std::vector<bool> rowsCovered;

    /// As of the last reading. `currentRow` is -1 when there is none.
    std::vector<Row> page;
    int currentRow = -1;
    std::optional<double> fraction;
    bool moreAbove = false;
    bool moreBelow = false;

private:
    Row readRow();
    std::vector<RowSource::Bookmark> walk(RowSource::Bookmark from, int step, int most);
    int preferredOffset(RowSource::Bookmark bookmark) const;
    bool isInSight(int place) const;
    /// The place in sight nearest to `place`, that one itself where none is.
    int nearestInSight(int place) const;
    /// The lowest place in sight from `from` down to `to`; `from` where none is.
    int lowestInSight(int from, int to) const;
    /// The current row went while the page was read: to the next row, or the last, and the page is read again.
    void standOffRowGoneDuringRead(const std::vector<RowSource::Bookmark>& after);
    /// The current row went while no key was being typed over it, and the grid, which has the focus, stands now on
    /// another: the next key is told and goes nowhere, and the grid waits for the user to aim again.
    void loseAimAtGoneRow();

    /// The row drawn where a move key, or an Enter that goes down a row, lands from the current row; nothing for other
    /// keys, or where none was drawn there: PgUp, PgDn, Home and End land on a row drawn only where the page shows the
    /// first or the last row. Past the end of the rows drawn, it is the current row where another has come there since.
    std::optional<RowSource::Bookmark> drawnLanding(Key key);
    /// Where the source's own step for the move key would take the current row.
    std::optional<RowSource::Bookmark> stepOfSource(Key key);
    /// Whether the source holds a row before or after the current one.
    bool rowPutBeyond(int step);
    /// What tells that the row drawn has gone or changed since; nothing while it stands as drawn.
    std::optional<std::string> whatBecameOf(RowSource::Bookmark row);
    /// Stands on the row that the key being served was aimed at, where `lookAtRowAimedAt` found one: false where none.
    bool landOnAimedRow();
    /// Whether the row that the last reading drew under the cursor is gone.
    bool drawnRowWent();
    /// Tells where the row drawn under the cursor went and the source stands off it, with no reading between.
    void lookAtDrawnRowLeft();
    /// Tells where the row that the key moves to went or changed since it was drawn, so that the key goes nowhere.
    void lookAtRowAimedAt(Key key);
    /// Whether the current row is the one that the last reading drew under the cursor.
    bool standsOnDrawnRow() const;
    /// Whether no row is current and the page was drawn with none: a step finds no row that the user saw.
    bool findsNoRowSeen() const;
    /// Whether the row is on the page as last drawn.
    bool isDrawn(RowSource::Bookmark row) const;
    /// Whether Enter on the current row leaves an editable grid: it has no row, or one with nothing in it yet.
    bool isOnEmptyRow() const;
    bool mayEdit() const { return editable && column(column_).isWritable(); }
    bool pressInCell(Key key);
    bool navigate(Key key);
    Verdict leaveCell(Key key, bool checked);
    /// Leaves the current cell, lets `move` find the next one, and enters that. False when the cell was not left.
    bool changeCell(Key key, const Action& move);
    void enterCell(bool newRow);
    bool moveRows(int count);
    std::optional<std::size_t> enterableColumn(std::size_t start, int step) const;
    void advance();

    RowSource& source_;
    std::size_t column_ = 0;
    bool typing_ = false;
    /// The row that the typing belongs to.
    std::optional<RowSource::Bookmark> typingRow_;
    /// What tells the user that the row that he was typing over or clicked has gone, and his act with it, until he is
    /// told.
    std::optional<std::string> notice_;
    /// False from a notice until the user aims again, at a row with a move key or a click, or at the grid as the focus
    /// comes into it: till then the keys typed on, blind, act on no row.
    bool aimed_ = true;
    /// `notice_` tells of a row that went while the user only stood on it, and waits for his next key.
    bool goneUntold_ = false;
    /// The row drawn where the key being served moves to: the source's own step might reach another, put in between
    /// or after it since it was drawn.
    std::optional<RowSource::Bookmark> aimedRow_;
    /// Where on the page the current row goes when it comes from outside it.
    std::optional<int> arrival_;
    /// The row under the cursor, and its cells, when `onCurrentRow` last ran; none before it first ran.
    struct ToldRow {
        std::optional<RowSource::Bookmark> bookmark;
        std::vector<std::string> cells;
        bool operator==(const ToldRow&) const = default;
    };
    std::optional<ToldRow> toldRow_;
};

}  // namespace orvak::forms::detail
