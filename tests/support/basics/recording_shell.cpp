/*
 * Appends each request to its list, then lets one common function tell the listener and give the
 * prepared result. Starting a program is running it with the exit code dropped. Absent programs
 * are turned away before that common step.
 */
#include "support/basics/recording_shell.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::support {
namespace {

std::string lineOf(const os::Command& command) {
    std::string line = command.program.text();
    for (const std::string& argument : command.arguments) line += ' ' + argument;
    return line;
}

}  // namespace

std::vector<std::string> RecordingShell::commandLines() const {
    std::vector<std::string> lines;
    lines.reserve(programs.size());
    for (const os::Command& command : programs) lines.push_back(lineOf(command));
    return lines;
}

// A program that ended with a non-zero code did start, so only an error from `run` counts.
Result<void> RecordingShell::start(const os::Command& command) {
    if (const Result<int> ended = run(command); !ended) return ended.error();
    return {};
}

Result<int> RecordingShell::run(const os::Command& command) {
    programs.push_back(command);
    // Leaves before `answer`, so `onRequest` hears nothing of an absent program and its error
    // takes precedence over `failure`.
    if (std::ranges::any_of(absent,
                            [&](const std::string& name) { return equalIgnoringCase(name, command.program.text()); })) {
        return Error(ErrorNumber::cannotStartProgram, format("Não foi possível abrir {}", command.program.text()));
    }
    if (const Result<void> started = answer("program", lineOf(command)); !started) return started.error();
    // Without `onProgram` a program ends with 0.
    return onProgram ? onProgram(command) : 0;
}

Result<void> RecordingShell::startBatch(const os::Path& file) {
    batches.push_back(file);
    return answer("batch", file.text());
}

// A question, not a request: it is neither recorded nor subject to `failure`.
bool RecordingShell::isRunning(std::string_view program) {
    return std::ranges::any_of(running, [&](const std::string& name) { return equalIgnoringCase(name, program); });
}

Result<void> RecordingShell::openDocument(const os::Path& document) {
    documents.push_back(document);
    return answer("document", document.text());
}

Result<void> RecordingShell::openUrl(std::string_view url) {
    urls.emplace_back(url);
    return answer("url", url);
}

// The listener gets the port alone; the bytes are found in `printerJobs`.
Result<void> RecordingShell::sendToPrinter(std::string_view port, std::string_view bytes) {
    printerJobs.push_back({std::string{port}, std::string{bytes}});
    return answer("printer", port);
}

Result<void> RecordingShell::shutDown(os::ShutDown how) {
    shutDowns.push_back(how);
    return answer("computer", how.restart ? "restart" : "shut down");
}

// The listener is called before `failure` is read, so it can still make this very request fail.
Result<void> RecordingShell::answer(std::string_view kind, std::string_view subject) const {
    if (onRequest) onRequest(format("{} {}", kind, subject));
    if (failure) return *failure;
    return {};
}

}  // namespace orvak::support
