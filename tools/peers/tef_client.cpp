/*
 * Answers card-payment requests that arrive as a file and settles their transactions in the
 * ledger. serve() takes a request once its closing line is there, notes it, removes the file and
 * writes a status, followed by a response when the operation starts a transaction. An approved
 * transaction is noted as pending under a number drawn from the ledger, and a later CNF or NCN has
 * to bring back that number with its finalisation data.
 */
#include "peers/tef_client.h"

#include <map>

#include "platform/base/text.h"

namespace orvak::peers {
namespace {

using State = CardTransaction::State;

constexpr const char* requestFolder = "C:\\TEF_DIAL\\REQ";
constexpr const char* requestFile = "C:\\TEF_DIAL\\REQ\\INTPOS.001";
constexpr const char* responseFile = "C:\\TEF_DIAL\\RESP\\INTPOS.001";
constexpr const char* statusFile = "C:\\TEF_DIAL\\RESP\\INTPOS.STS";
constexpr const char* closingLine = "999-999 = 0";
// The prefix "000-000 = " is 10 characters long, so a value starts at index 10.
constexpr std::size_t valueColumn = 10;
constexpr std::size_t numberDigits = 6;

/// Values by their three-digit codes.
using Fields = std::map<std::string, std::string>;

// line("029", "x", 2) gives "029-002 = x" and CR LF.
std::string line(std::string_view code, std::string_view value, int sequence = 0) {
    return format("{}-{:03} = {}\r\n", code, sequence, value);
}

/// One field a line, "000-000 = value", lines parted by CR LF, and the closing line last with nothing after it.
bool isWellFormed(std::string_view request) {
    if (!request.ends_with(closingLine)) return false;
    const std::vector<std::string> lines = split(request, '\n');
    for (std::size_t index = 0; index < lines.size(); ++index) {
        std::string_view text = lines[index];
        const bool last = index + 1 == lines.size();
        if (!last && !text.ends_with('\r')) return false;
        if (!last) text.remove_suffix(1);
        // The length is tested first, as the tests after it look at positions up to 9.
        if (text.size() < valueColumn || text.substr(valueColumn - 3, 3) != " = " || text[3] != '-') return false;
        if (!allDigits(text.substr(0, 3)) || !allDigits(text.substr(4, 3))) return false;
    }
    return true;
}

/// What the finalisation data (027) of a transaction holds, by which its confirmation must name it.
std::string finalisationOf(std::string_view number) {
    return format("FIM{}", number);
}

class TefClient final : public Watcher {
public:
    explicit TefClient(World& world) : world_{world} { world_.files.makeFolder(os::Path{responseFile}.parent()); }

    std::vector<os::Path> folders() const override { return {requestFolder}; }

    void serve() override {
        const std::string request = world_.files.tryRead(requestFile).valueOr("");
        // Until the closing line is there the file may be half written, so it stays for a later
        // call.
        if (!contains(request, closingLine)) return;
        Fields fields;
        // The sequence part is dropped, and emplace() keeps the first line of a repeated code.
        for (const std::string& text : splitLines(request)) fields.emplace(left(text, 3), mid(text, valueColumn));
        const bool silent = world_.is(Mode::silent);
        // Noted before the file goes, because a caller that waits for its removal then expects the
        // ledger to have the request.
        world_.ledger.noteRequest(isWellFormed(request) ? request : "malformed: " + request);
        world_.files.remove(requestFile);
        // A malformed request is noted and removed like a good one, but gets neither status nor
        // response.
        if (silent || !isWellFormed(request)) return;

        // The ledger is settled before the status is written, so that whoever reads the status sees it settled.
        const std::string operation = fields["000"];
        if (isOneOf(operation, {"CNF", "NCN"})) {
            settle(fields, operation == "CNF" ? State::confirmed : State::undone);
        }
        const std::string heading = line("000", fields["000"]) + line("001", fields["001"]);
        world_.put(statusFile, heading + closingLine);
        if (!isOneOf(operation, {"CRT", "CHQ", "CNC", "ADM"})) return;
        world_.reply(responseFile, heading + outcome(fields) + closingLine + "\r\n", Errand::change);
    }

private:
    std::string outcome(Fields& request) const {
        // Worked out before noteCard() runs: with no cards in the ledger the number is 000001.
        const std::string number = zeroPadded(world_.ledger.cards().size() + 1, numberDigits);
        // A declined transaction takes a number too, but has no 027 line, and settle() passes it
        // over as it is not pending.
        if (world_.is(Mode::reject)) {
            world_.ledger.noteCard({number, State::declined});
            return line("009", "51") + line("012", number) + line("028", "0") + line("030", "TRANSACAO NEGADA");
        }

        world_.ledger.noteCard({number, State::pending});
        const std::string receipt[] = {"SEM VALOR FISCAL", "OPERACAO " + request["000"], "NSU " + number,
                                       "VALOR: " + request["003"]};
        std::string text = line("002", request["002"]) + line("003", request["003"]) + line("009", "0");
        text += line("010", "VISANET") + line("012", number) + line("027", finalisationOf(number));
        // Tells how many 029 lines follow. The size comes from the array, so the two stay in step:
        // here 4 lines, numbered 001 to 004.
        text += line("028", std::to_string(std::size(receipt)));
        int sequence = 0;
        for (const std::string& printed : receipt) text += line("029", '"' + printed + '"', ++sequence);
        return text;
    }

    /// A confirmation or an undoing counts only for the pending transaction that it names whole.
    void settle(Fields& request, State state) const {
        for (const CardTransaction& transaction : world_.ledger.cards()) {
            const bool named =
                request["012"] == transaction.number && request["027"] == finalisationOf(transaction.number);
            // Without the test for pending, an NCN sent after a CNF would undo a confirmed
            // transaction.
            if (named && transaction.state == State::pending) world_.ledger.noteCard({transaction.number, state});
        }
    }

    World& world_;
};

}  // namespace

std::unique_ptr<Watcher> tefClient(World& world) {
    return std::make_unique<TefClient>(world);
}

}  // namespace orvak::peers
