/*
 * Gathers the menus' actions and the console's procedures into one list, and opens whichever
 * target it is given. A procedure takes two steps: open only brings up the console, and the text
 * from statementOf must then be typed there.
 */
#include "monkey/targets.h"

#include "maintenance/console/console.h"
#include "menus/actions.h"
#include "menus/console_procedures.h"
#include "menus/launcher.h"
#include "startup/program.h"
#include "startup/wiring.h"

namespace orvak::monkey {

namespace {

using Road = Target::Road;

/// Before the name of a procedure among the targets.
constexpr std::string_view procedurePrefix = "DO ";

}  // namespace

std::vector<Target> allTargets() {
    std::vector<Target> targets{{"program", Road::program}, {"DRAVO", Road::mainScreen}};
    for (const menus::Action& action : menus::allActions()) {
        // An action without a function to open it is left out of the list.
        if (action.open) targets.push_back({std::string{action.name}, Road::action});
    }
    for (const maintenance::Procedure& procedure : menus::consoleProcedures()) {
        targets.push_back({std::string{procedurePrefix} + std::string{procedure.name}, Road::procedure});
    }
    return targets;
}

void open(const Target& target, common::Station& station, const common::Devices& devices) {
    // Returns before the wiring below is built on `station`, which this road does not use.
    if (target.road == Road::program) return startup::runProgram(devices);
    const startup::Wiring wiring{station};
    switch (target.road) {
        case Road::mainScreen:
            return wiring.runMainScreen();
        case Road::action:
            menus::Launcher{station}.launch(target.name);
            return;
        case Road::procedure:
            return maintenance::runConsole(station, menus::consoleProcedures());
        case Road::program:
            break;
    }
}

std::string statementOf(const Target& procedure) {
    // Cuts the prefix by length alone, so it holds only for procedures: "DO INDEXA" gives "do
    // INDEXA" and a newline for Enter.
    return "do " + procedure.name.substr(procedurePrefix.size()) + "\n";
}

}  // namespace orvak::monkey
