#include "reports/frame/in_parallel.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

namespace orvak::reports {
namespace {

/// More threads than this gain little, since the work waits on memory.
constexpr unsigned mostThreads = 4;

}  // namespace

int reportThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, mostThreads));
}

void inParallel(int count, const std::function<void(int share)>& work) {
    std::vector<std::future<void>> others;
    for (int share = 1; share < count; ++share) others.push_back(std::async(std::launch::async, work, share));
    // A failure here leaves through the futures, each of which waits for its share to stop.
    work(0);
    for (std::future<void>& other : others) other.get();
}

std::pair<std::size_t, std::size_t> shareOf(std::size_t items, int share, int shares) {
    const auto placeOf = [&](int place) {
        return items * static_cast<std::size_t>(place) / static_cast<std::size_t>(shares);
    };
    return {placeOf(share), placeOf(share + 1)};
}

}  // namespace orvak::reports
