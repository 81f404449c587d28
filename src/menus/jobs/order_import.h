#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"

// An order that arrives as a text file, all of it for one customer. It touches neither stock nor receivables.
namespace orvak::menus {

struct OrderLine {
    std::string cnpj;
    std::string vend;  ///< the seller
    std::string codigo;
    Decimal quantidade;
    Decimal preco;
};

/// An order line takes some seventy characters: this holds over a hundred thousand, where an order has tens. A larger
/// file is no order, and is refused by name before it is read.
inline constexpr std::uint64_t largestOrderFile = 8 << 20;

/// Lines of five fields between commas; text may stand between asterisks, and prices have a decimal point.
/// A missing field is blank or zero, text longer than its field is cut, and blank lines are passed over. A line with
/// more fields, an asterisk that it does not close, a byte that is no text (NUL, a control character), a product code
/// of more than fourteen characters, a quantity that is not a whole number of ten digits at most or a price not one of
/// thirteen positions with two decimals at most, refuses the file, naming the line and the field.
Result<std::vector<OrderLine>> parseOrderLines(std::string_view text);

/// The first row of `cliente`, by code, whose CNPJ begins with that of the last line.
/// Refused when there are no lines or when the customer is not registered.
Result<tables::Row> customerOfOrder(const common::Station& station, std::span<const OrderLine> lines);

/// Stores the lines as an order, whole or not at all, and answers its number. Refused, taking no number and writing
/// nothing, as `customerOfOrder` is, and when an amount does not fit.
Result<std::string> importOrder(const common::Station& station, std::span<const OrderLine> lines);

/// Takes back an import that a crash cut short before its header, or lets one stand whose header is in.
void recoverOrderImport(const common::Station& station);

}  // namespace orvak::menus
