#include <filesystem>
#include <iostream>

#include "demo/installation.h"
#include "platform/base/format.h"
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
    DateTime now = SystemClock{}.now();
};

bool readCount(const std::string& text, int& count) {
    constexpr std::size_t mostDigits = 8;
    count = static_cast<int>(leadingInteger(text));
    return allDigits(text) && text.size() <= mostDigits;
}

bool readOption(const std::string& name, const std::string& value, Request& request) {
    if (name == "--products") return readCount(value, request.volume.products);
    if (name == "--sale-items") return readCount(value, request.volume.saleItems);
    if (name == "--sender") {
        request.firm.sender = upper(value);
    } else if (name == "--regime") {
        request.firm.regime = value;
    } else if (name == "--uf") {
        request.firm.uf = upper(value);
    } else if (name == "--profile") {
        request.firm.profile = value;
    } else if (name == "--date") {
        request.now.date = Date::fromIso(value);
    } else {
        return false;
    }
    return !request.now.date.empty();
}

std::optional<Request> readArguments(const std::vector<std::string>& arguments) {
    Request request;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (!argument->starts_with('-') && request.root.empty()) {
            request.root = *argument;
            continue;
        }
        const std::string& name = *argument;
        if (++argument == arguments.end() || !readOption(name, *argument, request)) return std::nullopt;
    }
    return request.root.empty() ? std::nullopt : std::optional{request};
}

void install(const Request& request) {
    demo::installIn(request.root, request.firm, request.volume, request.now).orThrow();
    std::cout << format("Installed in {}\nUser password: {}\nSupervisor password: {}\n",
                        std::filesystem::absolute(request.root).string(), demo::userPassword, demo::supervisorPassword);
}

}  // namespace

int main(int argc, char** argv) {
    const auto request = readArguments({argv + 1, argv + argc});
    if (!request) {
        std::cerr << usage;
        return 2;
    }
    try {
        install(*request);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "orvak-demo: " << error.what() << '\n';
        return 1;
    }
}
