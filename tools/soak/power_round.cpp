#include <array>
#include <filesystem>
#include <functional>

#include "soak/rounds.h"

namespace orvak::soak {

Counts powerRound(const std::string& folder, int moments, unsigned seed, int jobs) {
    using Round = std::function<Counts(const std::string&, int, unsigned, Stop, int)>;
    const std::array<std::pair<const char*, Round>, 8> rounds{{
        {"crash", crashRound},
        {"closing", closingRound},
        {"purchase", purchaseRound},
        {"production", productionRound},
        {"purge", purgeRound},
        {"store-read", storeReadRound},
        {"transmission", transmissionRound},
        {"remote", remoteRound},
    }};
    const int share = moments / static_cast<int>(rounds.size());
    // The sale road, first, also takes what does not divide.
    int points = moments - share * (static_cast<int>(rounds.size()) - 1);
    Counts counts;
    for (const auto& [name, round] : rounds) {
        const std::string place = folder + "/" + name;
        std::filesystem::create_directories(place);
        counts.merge(round(place, points, seed, Stop::powerLoss, jobs));
        points = share;
    }
    return counts;
}

}  // namespace orvak::soak
