#pragma once

#include "common/station/station.h"

namespace orvak::startup {

/// The whole program: splash, choice of the company, preparation of its folders, opening of the day, login and main
/// screen. Every way out is `Desktop::endProgram`.
[[noreturn]] void runProgram(const common::Devices& devices);

}  // namespace orvak::startup
