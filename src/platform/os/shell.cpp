#include "platform/os/shell.h"

#include <algorithm>
#include <system_error>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/native_shell.h"

namespace orvak::os {
namespace {

/// Makes a native call; its failure is answered as `what` with the system's reason.
template <typename Call, typename Answer = std::invoke_result_t<Call>>
Result<Answer> askSystem(ErrorNumber number, std::string_view what, Call call) {
    try {
        if constexpr (std::is_void_v<Answer>) {
            call();
            return {};
        } else {
            return call();
        }
    } catch (const std::system_error& failure) {
        return Error{number, format("{} ({})", what, failure.what())};
    }
}

auto attemptToOpen(std::string_view target, auto call) {
    return askSystem(ErrorNumber::cannotStartProgram, format("Não foi possível abrir {}", target), call);
}

Error notFound(const Path& path) {
    return {ErrorNumber::fileNotFound, format("Arquivo não encontrado: {}", path.text())};
}

/// The name by which the system knows a printer port; nothing for what would be an ordinary file.
std::optional<std::string> printerPort(std::string_view given) {
    const Path share{given};
    if (share.drive().starts_with('\\') && share.names().empty()) return share.drive();
    std::string port = upper(trim(given));
    if (port.ends_with(':')) port.pop_back();
    if (port == "PRN") return "LPT1";
    const bool numbered = matchesWildcard("LPT?", port) || matchesWildcard("COM?*", port);
    return numbered && allDigits(port.substr(3)) ? std::optional{port} : std::nullopt;
}

class SystemShell final : public Shell {
public:
    explicit SystemShell(FileSystem files) : files_{std::move(files)} {}

    Result<void> start(const Command& command) override {
        return attemptToOpen(command.program.text(), [&] { native::start(launchOf(command)); });
    }

    Result<int> run(const Command& command) override {
        return attemptToOpen(command.program.text(), [&] { return native::run(launchOf(command)); });
    }

    Result<void> startBatch(const Path& file) override {
        const Path path = files_.absolute(file);
        if (!files_.isFile(path)) return notFound(path);
        return attemptToOpen(path.text(),
                             [&] { native::startBatch(files_.nativePath(path), files_.nativePath(path.parent())); });
    }

    bool isRunning(std::string_view program) override { return native::isRunning(program); }

    Result<void> openDocument(const Path& document) override {
        if (!files_.exists(document)) return notFound(document);
        return attemptToOpen(document.text(), [&] { native::show(files_.nativePath(document)); });
    }

    Result<void> openUrl(std::string_view url) override {
        const std::string address = (lower(trim(url)).starts_with("www.") ? "http://" : "") + trim(url);
        const std::string scheme = lower(address.substr(0, address.find(':') + 1));
        if (!isOneOf(scheme, {"http:", "https:", "mailto:"})) {
            return Error{ErrorNumber::invalidArgument, format("Endereço inválido: {}", url)};
        }
        return attemptToOpen(address, [&] { native::show(address); });
    }

    Result<void> sendToPrinter(std::string_view port, std::string_view bytes) override {
        const std::optional<std::string> name = printerPort(port);
        if (!name) return Error{ErrorNumber::invalidArgument, format("Porta de impressora inválida: {}", port)};
        return askSystem(ErrorNumber::printerNotReady, format("A impressora em {} não está pronta", *name),
                         [&] { native::sendToPrinter(*name, bytes); });
    }

    Result<void> shutDown(ShutDown how) override {
        return askSystem(ErrorNumber::cannotStartProgram, "Não foi possível desligar o computador",
                         [&] { native::shutDown(how); });
    }

    bool isOnline() override { return native::isOnline(); }
    std::string computerName() override { return native::computerName(); }
    std::string userName() override { return native::userName(); }

private:
    native::Launch launchOf(const Command& command) const {
        // Windows would hand a batch file's arguments to the command interpreter.
        if (isOneOf(lower(files_.absolute(command.program).extension()), {".bat", ".cmd"})) {
            throw std::system_error{std::make_error_code(std::errc::executable_format_error)};
        }
        const bool leftToSystem = command.program.text() == command.program.name() && !files_.isFile(command.program);
        return {.program = leftToSystem ? command.program.text() : files_.nativePath(command.program),
                .arguments = command.arguments,
                .folder = files_.nativePath(command.folder),
                .hidden = command.hidden};
    }

    FileSystem files_;
};

}  // namespace

std::unique_ptr<Shell> systemShell(FileSystem files) {
    return std::make_unique<SystemShell>(std::move(files));
}

}  // namespace orvak::os
