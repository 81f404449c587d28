#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace orvak::support {

/// The native name of something in this checkout: `sourcePath("resources/CONFIG.INI")`.
std::string sourcePath(std::string_view relative = {});

/// The same for the folder `shared` beside the checkout, which holds the tax authority's schemas.
/// Start a test that needs it with `ORVAK_REQUIRE_SHARED()`.
std::string sharedPath(std::string_view relative = {});
bool hasSharedFolder();

/// Whether the variable `CI` says that this is a continuous-integration run, where no test may be skipped.
bool underCi();

}  // namespace orvak::support

/// Ends the test unless `condition` holds: as skipped, or as failed under CI.
#define ORVAK_REQUIRE(condition, missing)                                    \
    do {                                                                     \
        if (condition) break;                                                \
        if (::orvak::support::underCi()) FAIL() << "Missing: " << (missing); \
        GTEST_SKIP() << "Skipped for want of " << (missing);                 \
    } while (false)

#define ORVAK_REQUIRE_SHARED() ORVAK_REQUIRE(::orvak::support::hasSharedFolder(), ::orvak::support::sharedPath())
