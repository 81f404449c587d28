/*
 * Sleeps in poll on two descriptors: an inotify queue, which reports files closed after writing or
 * moved into a watched folder, and an eventfd that ends the waiting. The eventfd is never read, so
 * one ring makes every later wait return at once.
 */
#include "peers/doorbell.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace orvak::peers {

Doorbell::Doorbell() : changes_{inotify_init1(IN_NONBLOCK | IN_CLOEXEC)}, ring_{eventfd(0, EFD_CLOEXEC)} {}

Doorbell::~Doorbell() {
    close(changes_);
    close(ring_);
}

void Doorbell::watch(const std::string& folder) const {
    inotify_add_watch(changes_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
}

void Doorbell::wait(std::chrono::milliseconds limit) const {
    // A user has only so many notification queues; without one, look often.
    constexpr int blindLimit = 10;
    pollfd sources[] = {{changes_, POLLIN, 0}, {ring_, POLLIN, 0}};
    poll(sources, std::size(sources), changes_ < 0 ? blindLimit : static_cast<int>(limit.count()));
    // Emptied because a queue with events left in it would end the next wait at once. The
    // descriptor does not block, so the loop stops when nothing is left.
    char events[4096];
    while (read(changes_, events, sizeof events) > 0) continue;
}

void Doorbell::ringForGood() const {
    eventfd_write(ring_, 1);
}

}  // namespace orvak::peers
