#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/station/profile.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"

// A label-printer layout is data: the set-up block that opens each format, how copies become labels, and the field
// records of one label in each column. The engine (engine.h) turns a queue into the stream.

namespace orvak::printing::labels {

/// What the labels show of a product. Texts are as stored, at their full widths.
struct Product {
    std::string codigo;  ///< 14
    std::string desc;    ///< 60
    std::string codexp;  ///< 14: the EAN-13 digits and room to spare
    std::string grupo;
    Decimal venda;   ///< cash or retail price
    Decimal prazo;   ///< term or wholesale price
    Decimal compra;  ///< cost
    // The memo texts of the food labels.
    std::string ingredien;
    std::string informacao;
    std::string contem;
    std::string alergico;
};

/// One row of the label queue `tmpeti`, with its product (blank when the code is not registered).
struct QueuedLabel {
    Decimal neti;        ///< copies
    std::string codigo;  ///< 14, as stored
    std::string desc;    ///< 30, the queue's own copy of the description
    std::string tam;     ///< size, 2
    std::string cor;     ///< colour, 2
    Decimal prazo;       ///< the price typed on the label list
    Date dataeti;        ///< date of manufacture
    // Kept with the row so that a product left in the queue keeps its own.
    Date expiry;
    std::string netWeight;
    std::string lot;
    /// The kitchen label's texts `campo01` to `campo28`.
    std::vector<std::string> texts;
    Product product;
};

/// What the operator chose and what the settings say, for one print.
struct Choices {
    /// `op`: 1 with price, 2 without, 3 with the factor price.
    int priceMode = 1;
    /// `oppreco`, with price mode 1: 1 retail, 2 wholesale.
    int priceChoice = 1;
    common::Profile profile{0};
    std::string heat;   ///< `config.mtempera`, three characters as stored
    std::string sbcod;  ///< `config.sbcod`, eight characters as stored
    Decimal mod3;       ///< the factor of the retail price
    std::string brand;  ///< `vmarca`, 15 characters
    std::string lot;    ///< `vlote`, 7 characters
    Date madeOn;        ///< `vfabem` of the bar-code label form
    /// To the layout's questions, in their order.
    std::vector<bool> answers;
};

/// One label of a format, as its records see it.
struct Label {
    const QueuedLabel& row;
    const Choices& choices;
    /// 0 for the first label of the format.
    std::size_t column;

    const Product& product() const { return row.product; }
    bool yes(std::size_t question = 0) const { return question < choices.answers.size() && choices.answers[question]; }
};

/// What a record carries; nothing leaves the record out.
using Data = std::function<std::optional<std::string>(const Label&)>;
using Condition = std::function<bool(const Label&)>;

/// A field record: its whole header in each column, and its data.
struct Record {
    std::vector<std::string> headers;
    Data data;
    /// When it is written at all.
    Condition when = nullptr;
};

/// The header of the first column, then the same header with each other column's place in its last four digits.
std::vector<std::string> across(std::string_view first, std::initializer_list<std::string_view> columns = {});

enum class Block {
    a,  ///< small labels, three across
    b,  ///< tags
    c,  ///< one label a format
};

enum class HeatRule {
    fixed,
    /// The setting as stored when it is not blank, else the layout's value.
    unlessSet,
    /// The same, trimmed.
    unlessSetTrimmed,
    /// The setting as stored, blank or not.
    setting,
    /// The setting trimmed: a blank one gives an empty line.
    settingTrimmed,
};

struct Heat {
    HeatRule rule = HeatRule::fixed;
    std::string_view value;
};

struct Setup {
    Block block = Block::a;
    Heat heat;
    /// Commands of the block that this layout writes otherwise: {"O0100", "O0000"}.
    std::vector<std::pair<std::string_view, std::string_view>> edits = {};
    bool heatAfterD11 = false;
};

enum class Copies {
    /// Each copy is one label; the labels fill the columns in turn, across queue rows.
    perLabel,
    /// One format per queue row, whose quantity line asks the printer for the copies.
    perQuantityLine,
    /// One label per queue row, whatever its copies.
    perRow,
};

/// What follows the label end "E".
enum class Ending {
    nothing,
    lineFeed,        ///< a step of LF and CR: E CR LF CR
    carriageReturn,  ///< E CR
};

enum class EmptyTest {
    /// Nothing is printed when the queue holds at most one row, and that has a blank code.
    blankRow,
    /// Nothing is printed when the first row's code is blank, however many follow.
    blankFirstRow,
    none,
};

enum class HandOff {
    batch,             ///< `IMPRESSAO.BAT` sends the print file to the printer
    batchWithoutCopy,  ///< `IMPRESSAO.BAT` runs, and the print file is left as it was
    port,              ///< straight to the printer device PRN
};

struct Layout {
    std::string_view name;
    Setup setup;
    std::size_t columns = 1;
    Copies copies = Copies::perLabel;
    /// The quantity line of the formats of `perLabel` and `perRow`.
    std::string_view quantity = "Q0001";
    Ending ending = Ending::nothing;
    EmptyTest emptyTest = EmptyTest::blankRow;
    /// Asked in this order, once, before the stream is written.
    std::vector<std::string_view> questions = {};
    /// Whether the questions are asked in the profile; where not, they count as answered No.
    bool (*asksIn)(common::Profile) = nullptr;
    /// The layout that prints instead when the first question is answered No.
    std::string_view onNo = {};
    /// Whether the questions come before the empty-queue test, and so are asked of an empty queue too.
    bool asksFirst = false;
    std::vector<Record> records;
    HandOff handOff = HandOff::batch;
};

}  // namespace orvak::printing::labels
