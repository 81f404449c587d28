#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "soak/rounds.h"

// The journaled acts that move a product, each as its screen works it, which the put-back round stops at every write.
namespace orvak::soak {

/// A journaled act that moves a product, as its screen works it.
struct PutBackAct {
    std::string name;
    std::string_view product;
    /// What the act works on, made once in the prepared installation.
    void (*prepare)(common::Station&);
    void (*work)(common::Station&);
    /// The put-back that the act's station runs as it starts.
    void (*putBack)(common::Station&);
    /// The demo installation that the act works in.
    std::string_view profile = {};
    /// Other products that the act moves in the same write, which the second station leaves alone.
    std::vector<std::string_view> alsoMoved = {};
    /// Whether the row that the act writes last, which makes it stand, is in; none where the balances tell it all.
    bool (*standsBy)(const common::Station&) = nullptr;
    /// Whether another station can work the same act at once, writing rows of the very same values.
    bool repeatable = false;
};

/// Every act, in the order the round tries them.
const std::vector<PutBackAct>& putBackActs();
/// The counts of `round` over every act, each given a folder of its own under `folder`.
Counts overEveryAct(const std::string& folder,
                    const std::function<Counts(const PutBackAct& act, const std::string& place)>& round);

/// The product's balance.
Decimal productBalance(const common::Station& station, std::string_view product);
/// A direct entry of the quantity into the product, as "Gerencial > Entrada de Produto em Estoque" makes it.
void enterProduct(common::Station& station, Decimal quantity, std::string_view product);
/// A line of the product rung up at the station's NFC-e counter, whose sale is left open.
void ringUpLine(common::Station& station, std::string_view product, Decimal quantity);

}  // namespace orvak::soak
