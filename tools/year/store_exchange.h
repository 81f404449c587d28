#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "year/mailbox.h"
#include "year/shop_day.h"
#include "year/store_rows.h"

// A store's side of the head office: it closes its movement into the share at the month's end, and takes the head
// office's customers and products from there at the start of the next.
namespace orvak::year {

/// The box of the share in which the head office leaves its transmission for the stores.
inline constexpr char storesBox[] = "stores";

/// The names in a box of what was sent on `day`: what a store sent beside its closing archive, for the head office's
/// judge, and what the head office sent beside its transmission.
std::string sentOn(Date day);

/// What a store posts beside its closing archive: the closing's name, and its rows as they stood before it.
struct SentClosing {
    std::string terminal;
    std::string number;
    StoreRows rows;

    std::string text() const;
    static SentClosing of(std::string_view text);
};

/// What the head office posts beside its transmission: its finished products' prices and its customers' codes.
struct Transmitted {
    std::map<std::string, Decimal> prices;
    std::set<std::string> customers;

    std::string text() const;
    static Transmitted of(std::string_view text);
};

/// The store `name` sells each product that the head office sent at the head office's price, and knows each of its
/// customers. Answers a line for each that it does not.
std::vector<std::string> transmissionFaults(const common::Station& station, const Transmitted& sent,
                                            const std::string& name);

/// Lets the store under `root` take the head office's transmission from the share.
void receiveFromTheShare(const std::string& root);

/// The store's closing on the evening of `day`, at the support console's `FECHA`, which empties the movement. The
/// archive goes to the store's box of the share, and beside it its rows as they stood before. Answers what went
/// wrong, a line each.
std::vector<std::string> deliverTheClosing(Shop& store, const Mailbox& mailbox, Date day);

/// On the morning of `day`, the head office's transmission of `sent`, taken at Receber Transmissao, products and then
/// customers; the store then sells the head office's products at its prices and knows its customers. Answers what
/// went wrong, a line each.
std::vector<std::string> receiveTheTransmission(Shop& store, const Mailbox& mailbox, Date sent, Date day);

}  // namespace orvak::year
