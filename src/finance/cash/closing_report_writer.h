#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text/numbers.h"
#include "finance/cash/closing_figures.h"
#include "platform/print/line_writer.h"

// The writer of the day's cash closing report: the money in closing_report.cpp, the stock and the store's lists in
// closing_report_stock.cpp.
namespace orvak::finance::closing_report {

using common::crz;
using print::LineWriter;
using tables::Row;

constexpr std::size_t closingFileWidth = 60;
constexpr std::size_t dashWidth = 47;
constexpr int quantityWidth = 4;
constexpr int largeQuantityWidth = 9;
constexpr int moneyWidth = 9;
constexpr int closingCountWidth = 6;
/// The customer profile whose pending list names the customer.
constexpr int profileWithNames = 53;
// The dot-matrix printer's commands: condensed print on and off, bold on and off.
constexpr std::string_view condensed = "\x0F";
constexpr std::string_view bold =
    "\x1B"
    "E";
constexpr std::string_view plain =
    "\x1B"
    "F";
/// Wide and bold, then back to condensed and plain, around a heading.
constexpr std::string_view wideBold =
    "\x12\x1B"
    "E";
constexpr std::string_view condensedPlain =
    "\x0F\x1B"
    "F";
/// The report counts cancelled notes only for gaps that a day could plausibly leave.
constexpr long long mostCancelled = 14;

std::string dashes();

/// qty4, qty9
std::string qty(Decimal value, int width);

/// money9
std::string money9(Decimal value);

void lineWhenNotZero(LineWriter& out, Decimal amount, const std::string& label);

class Writer {
public:
    explicit Writer(const ClosingFigures& figures)
        : figures_{figures},
          money_{figures.money},
          store_{figures.store},
          kind_{figures.day.form.kind},
          isStore_{kind_ != ClosingKind::server} {}

    std::string write();

private:
    std::string describe(char letter) const { return figures_.description(letter); }
    void header();

    /// A letter's sales after its payment type's description.
    void described(char letter, std::size_t filler, std::string_view gap);

    /// The day's sales by letter. The store's layout differs in the width of some lines, and adds the letters L, I
    /// and K and every other payment type.
    void salesOfTheDay();
    void booklets();
    void chequeList();

    /// s2, with the booklets' post-dated cheques where they are counted.
    Decimal cheques() const { return money_.cheques() + store_.bookletPostDated; }
    void cashMovement();
    void discounts();
    void cashReceipts();
    void cashPayments();
    void notesOfTheDay();

    /// Two to a line; `between` stands after the first's code.
    void pairs(const std::vector<StockLine>& lines, std::string_view beforeFirstCode, std::string_view between);
    void entries();
    void transfersIn();
    void transfersOut();
    void priceChanges();
    void storeStockSummary();
    void stockSummary();

    /// Where the closings of the server and of the stores word the end of the stock summary apart.
    struct ExitLines {
        bool settledPendingShown;
        std::string_view transfersOutLabel;
        std::string_view balanceLabel;
    };

    /// The day's exits, the balance and the number of products, which end every stock summary.
    void stockExits(const ExitLines& lines);
    void sellers();
    void dueDates();
    void physicalCheck();
    void pendingNotes();
    std::string pendingName(const Row& note) const;
    void noteLists();
    void customers();
    void orderName(const ServiceOrder& order);
    void serviceOrders();

    const ClosingFigures& figures_;
    const MoneyFigures& money_;
    const StoreFigures& store_;
    ClosingKind kind_;
    bool isStore_;
    LineWriter out_;
};

}  // namespace orvak::finance::closing_report
