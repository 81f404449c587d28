#pragma once

#include <chrono>
#include <string>

namespace orvak::peers {

/// Lets a thread sleep until a file arrives in one of some folders.
class Doorbell {
public:
    Doorbell();
    Doorbell(const Doorbell&) = delete;
    Doorbell& operator=(const Doorbell&) = delete;
    ~Doorbell();

    /// `folder` is a native name. Watching one twice does no harm.
    void watch(const std::string& folder) const;
    /// May also return for no reason.
    void wait(std::chrono::milliseconds limit) const;
    /// Ends this and every later wait. Any thread may call it.
    void ringForGood() const;

private:
    int changes_ = -1;
    int ring_ = -1;
};

}  // namespace orvak::peers
