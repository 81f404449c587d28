/*
 * Gives the support console a text answer for each remote job. The functions read the typed
 * answers by position, call the `remote` function of the matching job and put its result into
 * lines such as `GRAVANOTA: .T.`. The note fetches tell more than success or failure, so they map
 * several outcomes to text and may add the `bancook` line. `errorReport` is the exception: it
 * reaches no database and only lays out its arguments.
 */
#include "menus/remote_procedures.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "remote/link.h"
#include "remote/note_number.h"
#include "remote/notes.h"
#include "remote/titles.h"

namespace orvak::menus {
namespace {

using common::Station;
using maintenance::Answers;

std::string outcome(std::string_view name, bool done) {
    return format("{}: {}\n", name, done ? ".T." : ".F.");
}

/// `bancook` 2: the remote copy failed.
constexpr char failureFlag[] = "bancook: 2\n";

/// As the fetches always answered a connection that failed: true, the failure told by the flag alone.
std::string unreachable(std::string_view name) {
    return outcome(name, true) + failureFlag;
}

/// A fetch that names neither a note nor a party would read a whole remote table.
remote::TitleSelection selectionOf(const Answers& answers) {
    // Trimmed first, so answers of spaces alone count as empty. One of the two is enough: a blank
    // note with party `15` passes, and two blanks are refused before any connection is used.
    remote::TitleSelection which{.note = trim(answers.text(0)), .party = trim(answers.text(1))};
    if (which.note.empty() && which.party.empty()) throw refusal("Informe a nota ou o código");
    return which;
}

}  // namespace

std::string copyAllReceivables(Station& station, const Answers&) {
    std::string lines;
    // The callback adds to the local `lines`, so it must not be kept beyond this call. Titles
    // reported before a failure still appear, followed by `GRAVAREC: .F.`.
    const bool done = remote::copyAllReceivables(station, [&](const std::string& line) { lines += line + "\n"; });
    return lines + outcome("GRAVAREC", done);
}

std::string moveNote(Station& station, const Answers& answers) {
    return outcome("GRAVANOTA", remote::moveNote(station, trim(answers.text(0))));
}

std::string fetchNote(Station& station, const Answers& answers) {
    // The four outcomes give four texts: `.T.` for a note, `0` for no note, `.T.` with the flag
    // when unreachable, and `.F.` with the flag when failed. Only the flag tells the first from
    // the third.
    switch (remote::fetchNote(station, trim(answers.text(0)))) {
        case remote::Fetched::note:
            return outcome("BUSCANOTA", true);
        case remote::Fetched::noNote:
            return "BUSCANOTA: 0\n";
        case remote::Fetched::unreachable:
            return unreachable("BUSCANOTA");
        case remote::Fetched::failed:
            break;
    }
    return outcome("BUSCANOTA", false) + failureFlag;
}

std::string fetchPurchaseNote(Station& station, const Answers& answers) {
    const remote::FetchedPurchase found = remote::fetchPurchaseNote(station, trim(answers.text(0)));
    // Here a missing note gives the same answer as a failure, `.F.` with the flag, whereas
    // `fetchNote` answers `0` for it.
    switch (found.outcome) {
        case remote::Fetched::note:
            return format("Fornecedor: {}\nNota: {}\n", found.note.supplier, found.note.number) +
                   outcome("BUSCANOTAENTRA", true);
        case remote::Fetched::unreachable:
            return unreachable("BUSCANOTAENTRA");
        case remote::Fetched::noNote:
        case remote::Fetched::failed:
            break;
    }
    return outcome("BUSCANOTAENTRA", false) + failureFlag;
}

std::string fetchReceivables(Station& station, const Answers& answers) {
    return outcome("BUSCARECEBER", remote::fetchReceivables(station, selectionOf(answers)));
}

std::string fetchPayables(Station& station, const Answers& answers) {
    return outcome("BUSCAAPAGAR", remote::fetchPayables(station, selectionOf(answers)));
}

std::string takeRemoteNoteNumber(Station& station, const Answers&) {
    const auto number = remote::takeRemoteNoteNumber(station);
    // A number is shown alone on its line; the procedure's name appears only when no number was
    // obtained.
    return number ? format("Nota: {}\n", *number) : outcome("numerodenotanet", false);
}

std::string testRemoteConnections(Station& station, const Answers&) {
    std::string lines;
    const std::pair<std::string_view, std::string> databases[]{{"conexao de config", remote::copyDatabase(station)},
                                                               {"conexao de conect", remote::customerBase(station)},
                                                               {"remoto.titulos", remote::titlesDatabase(station)}};
    for (const auto& [name, connection] : databases) {
        // Each connection is tried in turn, and one that fails does not keep the later ones from
        // being tested. The text goes through `shownConnection`, because the full connection
        // string may carry a password.
        const bool answered = remote::answers(station, connection);
        lines += format("{}: {} ({})\n", name, remote::shownConnection(connection), answered ? "conectou" : "falhou");
    }
    return lines;
}

std::string errorReport(Station&, const Answers& answers) {
    // Answers 3 and 4 change places here: the program is asked for before the line number but
    // printed after it.
    return format(
        "Error number: {}\nError message: {}\nLine of code with error: {}\nLine number of error: {}\n"
        "Program with error: {}\n",
        answers.number(0).toInt64(), answers.text(1), answers.text(2), answers.number(4).toInt64(), answers.text(3));
}

}  // namespace orvak::menus
