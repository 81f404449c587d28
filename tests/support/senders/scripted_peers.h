#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fiscal/senders/exchange/attendant.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/automation.h"
#include "platform/os/file_system.h"

// Peers that do only what a test tells them to, one step at each look of a wait. No time passes.
namespace orvak::support {

/// An operator who reads every message, and presses Esc when a wait without a limit leads nowhere.
class ScriptedAttendant final : public senders::Attendant {
public:
    std::vector<std::string> told;
    std::vector<std::string> asked;
    std::vector<std::string> screens;
    std::string statusLine;
    /// For the next questions; when they run out, No.
    std::deque<bool> answers;
    /// Runs at each look.
    std::function<void()> peers = [] {};
    /// Runs at each message and question.
    std::function<void()> onMessage = [] {};
    /// Whether Esc is pressed at every look.
    bool holdsEscape = false;
    int escapes = 0;

    void tell(const std::string& text, const senders::Title&) override {
        told.push_back(text);
        onMessage();
    }
    bool confirm(const std::string& question, senders::Preset) override {
        asked.push_back(question);
        onMessage();
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void status(const std::string& text) override { statusLine = text; }
    void notice(const std::string& text) override { told.push_back(text); }
    void awaitKey(const std::string& text) override { asked.push_back(text); }
    void showDuring(const std::string& id, const std::string&, const std::function<void()>& work) override {
        screens.push_back(id);
        work();
    }

private:
    static constexpr std::chrono::milliseconds look{100};
    static constexpr int patience = 100;

    senders::Waited poll(const std::function<bool()>& done, senders::Limit limit) override {
        for (auto looks = limit ? *limit / look + 1 : patience; looks > 0; --looks) {
            peers();
            if (holdsEscape) break;
            if (done()) return senders::Waited::done;
        }
        if (limit && !holdsEscape) return senders::Waited::timedOut;
        ++escapes;
        return senders::Waited::cancelled;
    }
};

/// Takes command files as the ACBr Monitor does.
class ScriptedMonitor {
public:
    explicit ScriptedMonitor(const os::FileSystem& files) : files_{files} { files_.makeFolder(folder); }

    const os::Path folder = "C:\\ACBrMonitorPLUS";
    std::vector<std::string> commands;
    /// The reply by command word; an empty one is not written. Other commands are accepted.
    std::map<std::string, std::function<std::string()>> script;
    /// How a reply's text becomes the bytes of its file.
    std::function<std::string(const std::string&)> encode = [](const std::string& text) { return toWindows1252(text); };

    void answer(const std::string& word, const std::string& reply) {
        script[word] = [reply] { return reply; };
    }
    std::vector<std::string> words() const {
        std::vector<std::string> taken;
        taken.reserve(commands.size());
        for (const std::string& command : commands) taken.push_back(split(command, '(').front());
        return taken;
    }
    void step() {
        take("ENTNFE.TXT", "SAINFE.TXT");
        take("ENT.TXT", "SAI.TXT");
    }

private:
    void take(const char* commandFile, const char* replyFile) {
        if (!files_.isFile(folder / commandFile)) return;
        commands.push_back(fromWindows1252(files_.read(folder / commandFile)));
        files_.remove(folder / commandFile);
        const auto scripted = script.find(words().back());
        const std::string reply = scripted == script.end() ? "OK: \r\n" : scripted->second();
        if (!reply.empty()) files_.write(folder / replyFile, encode(reply));
    }

    os::FileSystem files_;
};

/// A component that remembers its calls, as "name(one|two)", and answers from a script.
class ScriptedComponent final : public os::Component {
public:
    using Arguments = std::vector<os::Variant>;

    std::vector<std::string> calls;
    std::map<std::string, std::string, std::less<>> properties;
    std::map<std::string, std::function<os::Variant(Arguments&)>, std::less<>> script;

    void answer(const std::string& member, const std::string& reply) {
        script[member] = [reply](Arguments&) { return reply; };
    }
    std::vector<std::string> callsOf(const std::string& member) const {
        std::vector<std::string> found = calls;
        std::erase_if(found, [&](const std::string& call) { return !call.starts_with(member + "("); });
        return found;
    }

    os::Variant get(std::string_view property) override { return call(property); }
    void set(std::string_view property, const os::Variant& value) override {
        properties[std::string{property}] = value.text();
    }
    os::Variant callByReference(std::string_view method, Arguments& arguments) override {
        std::vector<std::string> texts;
        for (const os::Variant& argument : arguments) texts.push_back(argument.text());
        calls.push_back(format("{}({})", method, join(texts, "|")));
        const auto scripted = script.find(method);
        return scripted == script.end() ? os::Variant{} : scripted->second(arguments);
    }
};

inline const std::string someProtocol = "132260000000777";
/// What the monitor draws: a PDF is taken once its end-of-file mark is written.
inline const std::string somePdf = "%PDF-1.4\n%%EOF\n";

/// An answer of the authority with one status, such as a query's.
inline std::string answerXml(int status, const std::string& reason, const std::string& more = {}) {
    return format("<ret><cStat>{}</cStat><xMotivo>{}</xMotivo>{}</ret>", status, reason, more);
}

/// One that gives a batch's status and then a note's or an event's.
inline std::string batchXml(int status, const std::string& reason, const std::string& protocol = {}) {
    return answerXml(104, "Lote processado",
                     answerXml(status, reason, protocol.empty() ? "" : format("<nProt>{}</nProt>", protocol)));
}

/// A note's own protocol, as the authority's answers give one for each note they speak of.
inline std::string protocolXml(const std::string& key, int status, const std::string& reason,
                               const std::string& protocol = {}) {
    return format(
        "<protNFe versao=\"4.00\"><infProt Id=\"ID{}\"><chNFe>{}</chNFe>{}<cStat>{}</cStat>"
        "<xMotivo>{}</xMotivo></infProt></protNFe>",
        protocol, key, protocol.empty() ? "" : format("<nProt>{}</nProt>", protocol), status, reason);
}

/// A processed batch's answer that lists those protocols, in that order.
inline std::string listedXml(const std::vector<std::string>& protocols) {
    std::string listed;
    for (const std::string& each : protocols) listed += each;
    return answerXml(104, "Lote processado", listed);
}

/// The answer to a query that finds the note authorised.
inline std::string authorisedXml() {
    return answerXml(100, "Autorizado", format("<digVal>B</digVal><nProt>{}</nProt>", someProtocol));
}

}  // namespace orvak::support
