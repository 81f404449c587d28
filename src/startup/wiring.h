#pragma once

#include "common/station/station.h"

namespace orvak::startup {

/// The one place where the folders are plugged into each other: the station's hooks and the keys of every screen.
/// The keys are bound for as long as the object lives.
class Wiring {
public:
    /// Plugs in the hooks and the support keys, which work before the login too.
    explicit Wiring(common::Station& station);
    Wiring(const Wiring&) = delete;
    Wiring& operator=(const Wiring&) = delete;
    ~Wiring();

    /// For a user who has logged in: binds the keys that open business screens, and works the main screen.
    void runMainScreen() const;

private:
    common::Station& station_;
};

}  // namespace orvak::startup
