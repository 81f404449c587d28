/*
 * Gives command-line programs a common frame: a request for help prints the usage and returns 0
 * before the body runs, and exceptions from the body become one line on standard error and status
 * 1.
 */
#include "platform/base/program_main.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace orvak {
namespace {

bool asksForHelp(int argc, char** argv) {
    for (int at = 1; at < argc; ++at) {
        const std::string_view argument{argv[at]};
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

std::string programName(int argc, char** argv) {
    // The argument list may be empty, so the name has a fallback.
    if (argc < 1 || argv[0] == nullptr) return "orvak";
    return std::filesystem::path{argv[0]}.filename().string();
}

}  // namespace

int runMain(int argc, char** argv, std::string_view usage, const std::function<int()>& body) {
    if (asksForHelp(argc, argv)) {
        std::cout << usage;
        if (!usage.ends_with('\n')) std::cout << '\n';
        return 0;
    }
    try {
        return body();
    } catch (const std::exception& failure) {
        std::cerr << programName(argc, argv) << ": " << failure.what() << '\n';
    } catch (...) {
        std::cerr << programName(argc, argv) << ": falha sem descrição\n";
    }
    return 1;
}

std::string_view folderArgument(int argc, char** argv, std::string_view usage) {
    // A leading dash marks an option, not a folder. Called inside the body given to runMain, this
    // throw prints the usage as the error.
    if (argc < 2 || argv[1] == nullptr || std::string_view{argv[1]}.starts_with('-'))
        throw std::runtime_error{std::string{usage}};
    // The view points into argv itself, so nothing is copied.
    return argv[1];
}

}  // namespace orvak
