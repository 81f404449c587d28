#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

// A production order of finished products kept in the quote tables (`proposta`, under a number of seven
// characters). Closing it prints it, copies its lines into the sale items, adds a consumption line there for every
// row of each product's bill of materials, raises the products' stock, lowers the components' and marks the order
// transferred; a transferred order can only be printed again.
namespace orvak::stock::production {

/// An order line holds at most this much (`proposta.quantidade`).
inline const Decimal largestOrderQuantity = Decimal::parse("9999.999").value();

struct MaterialsOrder {
    std::string number;              ///< seven characters
    std::string customer;            ///< of the order's first stored line; blank for a new order
    std::string priceMode = "V";     ///< `vmod`
    bool closed = false;             ///< `PEDIDOIMPRESSO`
    std::vector<tables::Row> lines;  ///< the stored lines, in the table's key order
    int lastItem = 0;                ///< the highest item number used in this opening
};

/// The order of that number as stored: its lines, customer, price mode and whether it is closed.
MaterialsOrder openMaterialsOrder(const common::Station& station, const std::string& number);

/// Keeps the quote header of the order's number, when there is one, on the house customer (`vcodcli`).
void claimQuoteHeader(const common::Station& station, const MaterialsOrder& order);

/// Stores a line of `quantity` pieces of `product` at `price` under the next item number, and adds it to the quote
/// header's total. A quantity that the line cannot hold is refused, and nothing is stored.
Result<void> storeMaterialsItem(const common::Station& station, MaterialsOrder& order, const tables::Row& product,
                                Decimal quantity, Decimal price);

/// Prints the order and moves it into the sale items and stock, each stock row locked first: a row held elsewhere
/// fails the close, which has written nothing. Only the rows that the close writes move stock. A blank number is
/// refused. A crash half-way is taken back by `recoverMaterialsOrderClose`.
Result<void> closeMaterialsOrder(common::Station& station, MaterialsOrder& order);

/// Takes back a close that a crash cut short before the order was marked transferred.
void recoverMaterialsOrderClose(common::Station& station);

/// Prints a closed order again; nothing is written.
Result<void> reprintMaterialsOrder(const common::Station& station, const MaterialsOrder& order);

}  // namespace orvak::stock::production
