/*
 * Looks again at short intervals instead of watching: each wait sleeps for its limit or for 15 ms,
 * whichever is shorter, so no ring is needed to end it.
 */
#include "peers/doorbell.h"

#include <algorithm>
#include <thread>

// Here the waits are simply short.
namespace orvak::peers {

Doorbell::Doorbell() = default;
Doorbell::~Doorbell() = default;

void Doorbell::watch(const std::string&) const {}

void Doorbell::wait(std::chrono::milliseconds limit) const {
    std::this_thread::sleep_for(std::min(limit, std::chrono::milliseconds{15}));
}

void Doorbell::ringForGood() const {}

}  // namespace orvak::peers
