#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "platform/os/shell.h"

namespace orvak::monkey {

/// Something that a user opens: the whole program from its start, the main screen, a menu entry, button or hot key's
/// action, or a procedure of the support console.
struct Target {
    enum class Road { program, mainScreen, action, procedure };

    std::string name;
    Road road = Road::action;
};

/// Everything that a user can open, the program and its main screen first, then the actions that this version has,
/// then the console's procedures.
std::vector<Target> allTargets();

/// The support console's screen, on which a procedure is run by typing its statement.
inline constexpr std::string_view consoleScreen = "janelacomando";

/// Opens the target on the station as the user would, and returns when its first screen closes. The program itself
/// makes a station of its own from `devices`. A procedure opens the console, where `statementOf` runs it.
void open(const Target& target, common::Station& station, const common::Devices& devices);

/// What the technician types on the console to run the procedure: "do NAME" and Enter.
std::string statementOf(const Target& procedure);

}  // namespace orvak::monkey
