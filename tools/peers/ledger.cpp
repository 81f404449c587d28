#include "peers/ledger.h"

#include <algorithm>
#include <array>

#include "platform/base/text.h"

namespace orvak::peers {
namespace {

constexpr const char* modeFile = "mode.txt";
constexpr const char* requestsFile = "requests.txt";
constexpr const char* printedFile = "printed.txt";
constexpr const char* mailedFile = "mailed.txt";
constexpr const char* receivedFolder = "received";
constexpr const char* cardsFile = "cards.txt";

using CardState = CardTransaction::State;
// Used in both directions, to write a state and to read it back. It must hold every State, because
// noteCard does not check that its search found one.
constexpr std::array<std::pair<CardState, std::string_view>, 4> cardStates{{
    {CardState::declined, "declined"},
    {CardState::pending, "pending"},
    {CardState::confirmed, "confirmed"},
    {CardState::undone, "undone"},
}};

}  // namespace

Ledger::Ledger(os::FileSystem files) : files_{std::move(files)} {
    files_.makeFolder(home_ / receivedFolder);
}

Mode Ledger::mode() const {
    // A missing file or an unknown name counts as normal. The text is trimmed, so a mode written
    // by hand with a line break still works.
    return modeNamed(trim(files_.tryRead(home_ / modeFile).valueOr(""))).value_or(Mode::normal);
}

void Ledger::setMode(Mode mode) const {
    files_.replace(home_ / modeFile, nameOf(mode));
}

std::vector<std::string> Ledger::requests() const {
    return lines(requestsFile);
}

std::vector<ReceivedXml> Ledger::documents() const {
    std::vector<ReceivedXml> all;
    for (const os::Path& file : files_.list(home_ / receivedFolder / "*")) {
        all.push_back({file.name(), files_.read(file)});
    }
    return all;
}

std::vector<std::string> Ledger::printed() const {
    return lines(printedFile);
}

std::vector<Mail> Ledger::mails() const {
    std::vector<Mail> all;
    for (const std::string& line : lines(mailedFile)) {
        const std::vector<std::string> parts = split(line, '\t');
        // The address comes first and the attachments follow, parted by tabs. There is always a
        // first part, because lines drops empty lines.
        all.push_back({parts.front(), {parts.begin() + 1, parts.end()}});
    }
    return all;
}

std::vector<CardTransaction> Ledger::cards() const {
    std::vector<CardTransaction> all;
    for (const std::string& line : lines(cardsFile)) {
        const std::vector<std::string> parts = split(line, '\t');
        const auto named = std::ranges::find(cardStates, parts.back(), &std::pair<CardState, std::string_view>::second);
        // A line with no tab, too many parts or an unknown state is passed over.
        if (parts.size() != 2 || named == cardStates.end()) continue;
        const auto known = std::ranges::find(all, parts.front(), &CardTransaction::number);
        if (known == all.end()) {
            all.push_back({parts.front(), named->first});
        } else {
            // A later line changes the state but not the place: 12 pending, 13 pending, 12
            // confirmed gives 12 confirmed, then 13 pending.
            known->state = named->first;
        }
    }
    return all;
}

void Ledger::noteRequest(std::string_view request) const {
    addLine(requestsFile, request);
}

void Ledger::noteDocument(std::string_view name, std::string_view xml) const {
    const os::Path folder = home_ / receivedFolder;
    // The number is one more than the files already there, so the third document becomes
    // 00003-name. Equal names do not overwrite each other, and sorting by name gives the order of
    // arrival.
    files_.write(folder / format("{:05}-{}", files_.list(folder / "*").size() + 1, name), xml);
}

void Ledger::notePrint(std::string_view key) const {
    addLine(printedFile, key);
}

void Ledger::noteMail(std::string_view to, const std::vector<os::Path>& attachments) const {
    // All checks come before the line is added, so a refused mail leaves no trace in the ledger.
    if (!contains(to, "@")) throw refusal(format("Destinatario invalido: '{}'", to));
    std::string line{to};
    for (const os::Path& file : attachments) {
        if (!files_.isFile(file)) throw refusal(format("Anexo {} nao encontrado", file));
        line += '\t' + file.name();
    }
    addLine(mailedFile, line);
}

void Ledger::noteCard(const CardTransaction& transaction) const {
    const auto named = std::ranges::find(cardStates, transaction.state, &std::pair<CardState, std::string_view>::first);
    addLine(cardsFile, format("{}\t{}", transaction.number, named->second));
}

void Ledger::addLine(const char* file, std::string_view line) const {
    // Line breaks inside the text become spaces, so one call adds one line. The folder sender
    // relies on this when it counts requests to number its batches.
    files_.append(home_ / file, join(splitLines(line), " ") + '\n');
}

std::vector<std::string> Ledger::lines(const char* file) const {
    std::vector<std::string> all = splitLines(files_.tryRead(home_ / file).valueOr(""));
    std::erase(all, "");
    return all;
}

}  // namespace orvak::peers
