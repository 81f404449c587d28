#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orvak {

/// A digest of bytes given piece by piece (BLAKE2b of 32 bytes), as 64 lower-case hexadecimal digits: the same bytes,
/// however they are cut, give the same digest, and any other bytes another. It tells a copy of a file again; it keeps
/// no secret.
class ContentDigest {
public:
    ContentDigest();
    ContentDigest(const ContentDigest&) = delete;
    ContentDigest& operator=(const ContentDigest&) = delete;
    ~ContentDigest();

    void add(std::string_view bytes);
    /// Ends it: nothing may be added after.
    std::string finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace orvak
