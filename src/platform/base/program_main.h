#pragma once

#include <functional>
#include <string_view>

// The frame of the main of every program that is started from a command line.
namespace orvak {

/// Runs a program's main. Where one of its arguments is `--help` or `-h`, it prints `usage` on the standard output and
/// succeeds, doing nothing else. Otherwise it answers what `body` does; whatever `body` throws ends the program with
/// the failure's message on the standard error, after the program's name, and status 1: no failure ends it uncaught.
int runMain(int argc, char** argv, std::string_view usage, const std::function<int()>& body);

/// The folder that a program is given first to write into; throws `usage` where there is none, or where it is an
/// option (`-x`, `--nenhuma`), which is no folder to write into.
std::string_view folderArgument(int argc, char** argv, std::string_view usage);

}  // namespace orvak
