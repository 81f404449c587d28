#pragma once

#include <span>
#include <string_view>

#include "common/station/station.h"

namespace orvak::maintenance {

/// Something that the console's `DO` runs. It throws when it fails.
struct Procedure {
    std::string_view name;
    std::string_view purpose;
    void (*run)(common::Station&);
};

std::span<const Procedure> consoleProcedures();

}  // namespace orvak::maintenance
