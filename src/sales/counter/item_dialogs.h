#pragma once

#include <string>

#include "common/station/station.h"

// What is asked while an item is keyed. Each dialog proposes the values that it is given, and leaves the answers there.
namespace orvak::counter {

/// `preco`: cannot be left without a price above zero, unless the product's code begins with "0000".
void askPrice(common::Station& station, std::string_view code, Decimal& price, std::string& unit);
/// `preco1`: the same in cents, and for every product.
void askPlainPrice(common::Station& station, Decimal& price, std::string& unit);
/// `mudesc`: describes and prices a service.
void askService(common::Station& station, std::string& description, std::string& unit, Decimal& price);

/// `ipi`: the value follows from the rate and the item's `total`, and may then be changed.
void askIpi(common::Station& station, Decimal total, Decimal& rate, Decimal& value);

/// `lotedev`
void askReturnedLot(common::Station& station, std::string& lot);

/// `memcup`, `memcup1`: an extra line of text for the item.
void askCouponText(common::Station& station, std::string& text);
void askNoteItemText(common::Station& station, std::string& text);

/// `vei`: for the firms that sell vehicles, edits the row of `veicprod` for that product and sale, if there is one.
void editVehicle(common::Station& station, std::string_view nota, std::string_view code);

}  // namespace orvak::counter
