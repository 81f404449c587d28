#pragma once

#include <map>
#include <string>
#include <vector>

#include "year/mailbox.h"
#include "year/shop_day.h"
#include "year/store_rows.h"
#include "year/year.h"

// The head office's side of the stores: it keeps a company of each store, reads there the closings that the stores
// put into the share, and sends the stores its customers and products through the share.
namespace orvak::year {

/// Gives the head office under `officeRoot` a company of each store, listed at the start beside its own and made from
/// its own as it stands now, before any store has sold: what the stores' readings add to it is then exactly what the
/// stores did. Each reads the closings from the store's box of the share, and the head office transmits into its own.
void openStoreFolders(const std::string& officeRoot, const std::vector<std::string>& stores);

/// The head office's readings of the stores' closings, which remembers all that each store has sent.
class StoreReadings {
public:
    explicit StoreReadings(std::vector<std::string> stores) : stores_{std::move(stores)} {}

    /// On the morning of `day`, each store's closing of `closedOn`, waited for in the share and read at "Ler
    /// Fechamento no Servidor" in that store's company; the company then holds exactly what the store has sent in all
    /// its closings. Answers what went wrong, a line each, and adds what it did to `counts`.
    std::vector<std::string> readTheStores(Shop& office, const Mailbox& mailbox, Date closedOn, Date day,
                                           Counts& counts);

private:
    std::vector<std::string> stores_;
    std::map<std::string, StoreRows> sent_;
};

/// On the morning of `day`, with the prices of its references raised at Aumento de Preço, the head office transmits
/// its customers and products at "Transmitir p/ Terminal", and puts the archive for the stores into the share as the
/// transmission of `closedOn`. Answers what went wrong, a line each.
std::vector<std::string> transmitToTheStores(Shop& office, const Mailbox& mailbox, Date closedOn, Date day);

/// Every product of a reference in `raised` sells at the reference's new price at the head office, and some price was
/// raised at all. Answers a line for each product that does not.
std::vector<std::string> priceFaults(const common::Station& office, const std::map<std::string, Decimal>& raised);

}  // namespace orvak::year
