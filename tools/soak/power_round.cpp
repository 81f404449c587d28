#include <array>
#include <filesystem>
#include <functional>

#include "soak/rounds.h"

namespace orvak::soak {

Counts powerRound(const std::string& folder, int moments, unsigned seed, int jobs) {
    using Round = std::function<Counts(const std::string&, int, unsigned, Stop, int)>;
    // The families with the fewest moments come first: what one cannot take goes to those after it.
    const std::array<std::pair<const char*, Round>, 14> rounds{{
        {"numbering", numberingRound},
        {"closing", closingRound},
        {"purchase", purchaseRound},
        {"production", productionRound},
        {"direct-entry", directEntryRound},
        {"production-entry", productionEntryRound},
        {"remittance", remittanceRound},
        {"remote", remoteRound},
        {"fetch", fetchRound},
        {"transmission", transmissionRound},
        {"crash", crashRound},
        {"store-read", storeReadRound},
        {"store-closing", storeClosingRound},
        {"purge", purgeRound},
    }};
    Counts counts;
    long long left = moments;
    for (std::size_t at = 0; at < rounds.size(); ++at) {
        const auto& [name, round] = rounds[at];
        const std::string place = folder + "/" + name;
        std::filesystem::create_directories(place);
        const auto share = static_cast<int>(left / static_cast<long long>(rounds.size() - at));
        Counts found = round(place, share, seed, Stop::powerLoss, jobs);
        left -= found["power." + std::string{name} + ".points"];
        counts.merge(found);
    }
    // The families' jobs may hold fewer writes, whole and torn, than the moments asked for: that is a shortfall of
    // the round, which must not pass for a round of the size asked.
    counts["power.moments"] = moments - left;
    counts["power.untried.faults"] = left;
    return counts;
}

}  // namespace orvak::soak
