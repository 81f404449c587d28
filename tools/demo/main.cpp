/*
 * Turns the command line into one `Request` and hands it to the installer, then prints where the
 * shop is and its passwords. Parsing stops at the first fault and returns it as text, so nothing
 * is installed from a command line that is only partly understood. Whether a sender, regime, state
 * or profile exists is not checked here: that is left to the installation, whose refusal is
 * thrown.
 */
#include <filesystem>
#include <iostream>
#include <optional>
#include <variant>

#include "demo/installation.h"
#include "platform/base/format.h"
#include "platform/base/program_main.h"
#include "platform/base/text.h"

namespace {

using namespace orvak;

constexpr std::string_view usage = R"(usage: orvak-demo ROOT [options]
Makes a ready installation under the folder ROOT. Start the program with ORVAK_ROOT=ROOT.

  --sender A|U|S|T|N   integration type (A)
  --regime 1|2|3       tax regime: 1 Simples Nacional, 3 normal (1)
  --uf XX              the company's state (ES)
  --products N         that many more products
  --sale-items N       past sales with that many items in all
  --date YYYY-MM-DD    the day that is open (today)
  --profile clothing   a clothing maker: a grade of sixteen sizes, references in three colours, raw materials and
                       their bills of materials
)";

struct Request {
    std::string root;
    demo::Firm firm;
    demo::Volume volume;
    // Starts as the present moment. `--date` replaces only the date, so the time of day stays that
    // of the start.
    DateTime now = SystemClock{}.now();
};

// Fills `count` before it judges the text, so the value counts only when the answer is true. Eight
// digits at most, up to 99999999, keep the number within an `int`.
bool readCount(const std::string& text, int& count) {
    constexpr std::size_t mostDigits = 8;
    count = static_cast<int>(leadingInteger(text));
    return allDigits(text) && text.size() <= mostDigits;
}

/// Takes one option and its value; what is wrong with them, or nothing.
std::optional<std::string> readOption(const std::string& name, const std::string& value, Request& request) {
    if (name == "--products" || name == "--sale-items") {
        int& count = name == "--products" ? request.volume.products : request.volume.saleItems;
        if (!readCount(value, count)) return format("{} takes a count, not \"{}\"", name, value);
    } else if (name == "--sender") {
        // Letters are accepted in either case here and for `--uf`, so `sp` becomes SP. The regime
        // and the profile are passed on as typed.
        request.firm.sender = upper(value);
    } else if (name == "--regime") {
        request.firm.regime = value;
    } else if (name == "--uf") {
        request.firm.uf = upper(value);
    } else if (name == "--profile") {
        request.firm.profile = value;
    } else if (name == "--date") {
        request.now.date = Date::fromIso(value);
        // Text that is no ISO date gives an empty date, which must not reach the installation as
        // its day.
        if (request.now.date.empty()) return format("--date takes YYYY-MM-DD, not \"{}\"", value);
    } else {
        return format("{} is not an option", name);
    }
    return std::nullopt;
}

/// The request, or what is wrong with the arguments (empty when only the usage is to be shown).
std::variant<Request, std::string> readArguments(const std::vector<std::string>& arguments) {
    Request request;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        // The first bare word is the root, before or after the options: `--uf sp shop` gives the
        // state SP and the root `shop`. A second bare word is treated as an option name and ends
        // in a fault.
        if (!argument->starts_with('-') && request.root.empty()) {
            request.root = *argument;
            continue;
        }
        const std::string& name = *argument;
        // Steps on to the value and tests for the end before reading it. An option given twice
        // keeps its last value.
        if (++argument == arguments.end()) return format("{} wants a value", name);
        if (auto fault = readOption(name, *argument, request)) return *fault;
    }
    if (request.root.empty()) return std::string{};
    return request;
}

void install(const Request& request) {
    // Throws on a refusal, so the passwords are shown only for an installation that was made.
    demo::installIn(request.root, request.firm, request.volume, request.now).orThrow();
    std::cout << format("Installed in {}\nUser password: {}\nSupervisor password: {}\n",
                        std::filesystem::absolute(request.root).string(), demo::userPassword, demo::supervisorPassword);
}

}  // namespace

int main(int argc, char** argv) {
    return runMain(argc, argv, usage, [&] {
        const auto arguments = readArguments({argv + 1, argv + argc});
        if (const auto* fault = std::get_if<std::string>(&arguments)) {
            // An empty fault means that no root was given; then the usage alone is shown, still
            // with exit code 2.
            if (!fault->empty()) std::cerr << "orvak-demo: " << *fault << '\n';
            std::cerr << usage;
            return 2;
        }
        install(std::get<Request>(arguments));
        return 0;
    });
}
