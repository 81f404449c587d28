#pragma once

#include <cstddef>
#include <functional>
#include <utility>

// Work shared out among a few threads, for the reports that go through a hundred thousand lines.
namespace orvak::reports {

/// How many threads a report may share its work among: the processor's, up to four.
int reportThreads();

/// Runs `work(0)` to `work(count - 1)` at once, `work(0)` on this thread, and rethrows the first failure once all
/// have stopped.
void inParallel(int count, const std::function<void(int share)>& work);

/// The first of `items` that share `share` of `shares` takes, and the end of its run: runs of nearly equal length,
/// end to end, in order.
std::pair<std::size_t, std::size_t> shareOf(std::size_t items, int share, int shares);

}  // namespace orvak::reports
