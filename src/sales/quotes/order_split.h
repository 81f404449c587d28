#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"

// `desmemb`: some lines of a stored order move to a new order, whose number is the first six characters of the old
// one followed by a digit from 1 to 9. Stock, receivables and documents stay as they are.
namespace orvak::quotes {

/// One line of the order as the split shows it (the station's `fiscal`).
struct SplitLine {
    tables::Row line;
    /// The user's mark: any character.
    std::string mark;

    bool isMarked() const;
    /// Quantity times unit price, less for a line that brings goods back.
    Decimal value() const;
};

/// A stored order, held for as long as this lives.
class OrderSplit {
public:
    /// The order of that number, locked. Fails with `tables::isMissing` when there is none, and with "Nota em uso em
    /// Outro Terminal" when another terminal holds it.
    static Result<OrderSplit> load(const common::Station& station, std::string_view number);

    const tables::Row& header() const { return *header_; }
    const std::string& customer() const { return customer_; }
    std::vector<SplitLine>& lines() { return lines_; }
    const std::vector<SplitLine>& lines() const { return lines_; }

    /// An invoiced order is split only where it was issued.
    bool isInvoiced() const;
    /// Whose goods went out on approval: its first payment type is "P".
    bool isPending() const;
    /// Marks the order as pending; refused while a store closing cut short waits to be put back.
    Result<void> markPending();

    /// Moves the marked lines to a new order, and answers its number. Refused, changing nothing, when no line is
    /// marked, when the number cannot take a digit, when all nine are taken, or when another terminal holds a line.
    Result<std::string> split();

private:
    OrderSplit(const common::Station& station, tables::LockedRow header);
    Result<std::vector<tables::LockedRow>> holdMarkedLines() const;
    Result<std::string> reserveNumber(Decimal value, const std::string& seller,
                                      const std::vector<tables::LockedRow>& moving) const;
    tables::Row newHeader(const std::string& number, Decimal value, const std::string& seller) const;

    const common::Station* station_;
    std::optional<tables::LockedRow> header_;
    std::string customer_;
    std::vector<SplitLine> lines_;
};

/// The sums that the screen shows.
struct SplitSums {
    Decimal quantity;
    Decimal value;
};
SplitSums sumOf(const std::vector<SplitLine>& lines, bool markedOnly);

}  // namespace orvak::quotes
