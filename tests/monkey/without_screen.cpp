/*
 * Holds the list of targets that are expected to open no screen, each with its reason, and answers
 * two questions about it. One looks a target up in the list, the other holds the whole list
 * against the targets that exist now. The lookup does not notice a line whose target is gone, so
 * the second check is what keeps the list from going stale. Names must be spelled as allTargets
 * builds them: an action's as it is, a console procedure's with "DO " before it.
 */
#include "monkey/without_screen.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>

#include "monkey/targets.h"

namespace orvak::monkey {
namespace {

/// A target that, on the demonstration company, runs to its end or stops at a message without opening a screen.
struct WithoutScreen {
    // Compared letter by letter, case included: "indexa" is the action and "DO INDEXA" the
    // procedure, each with a line of its own.
    std::string_view target;
    // Words for people to read; nothing here decides by them.
    std::string_view why;
};

// Any other target must open a screen; one of these that opens one has changed, and its line goes.
constexpr std::array withoutScreen{
    // Actions.
    WithoutScreen{"CENTRAL", "the help desk's address is not set"},
    WithoutScreen{"acesso1", "starts the remote support program, outside"},
    WithoutScreen{"acremoto", "the support's address is not set"},
    WithoutScreen{"bemabarra", "prints the sample labels straight away"},
    WithoutScreen{"cancela", "no closing on the server to undo"},
    WithoutScreen{"closeAndQuit", "ends the program"},
    WithoutScreen{"confatv", "contingency cannot start without its settings"},
    WithoutScreen{"cozinha", "the food-label module is not installed"},
    WithoutScreen{"confdtv", "tells that contingency ended, and the user signs in again"},
    WithoutScreen{"indexa", "reindexes, with progress only"},
    WithoutScreen{"preRemittanceByCode", "no pending entries to list"},
    WithoutScreen{"preRemittanceByReference", "no pending grid to list"},
    WithoutScreen{"quit", "ends the program"},
    // Procedures of the console, most of them jobs that only write or tell.
    WithoutScreen{"DO ACESSO2", "the support's address is not set"},
    WithoutScreen{"DO AT_NTDT", "a job on the notes' dates"},
    WithoutScreen{"DO AT_SALDO", "a job on the products' balances"},
    WithoutScreen{"DO AT_ZERA", "asks whether to zero the stock, and does"},
    WithoutScreen{"DO BAIXAAUTO", "a job on the overdue receivables"},
    WithoutScreen{"DO BAIXATXT", "the update's address is not set"},
    WithoutScreen{"DO BAIXAVERSAO", "the update's address is not set"},
    WithoutScreen{"DO BUSCACOMP", "shows the distribution service's answer and keeps its notes"},
    WithoutScreen{"DO CENTRAL1", "the support's address is not set"},
    WithoutScreen{"DO CHAMAR_URL", "the support's address is not set"},
    WithoutScreen{"DO CONECTOR", "tells what the data source answers"},
    WithoutScreen{"DO CREADBF", "a job that prepares the tables"},
    WithoutScreen{"DO DATA", "prints the business date on the console"},
    WithoutScreen{"DO DESCOMPNOTA", "no saved distribution answer to unpack"},
    WithoutScreen{"DO EMAIL", "no mail server set"},
    WithoutScreen{"DO EMAIL_OLD", "no mail server set"},
    WithoutScreen{"DO ENVIACBRVRD", "mails the backup only from the support's own branch"},
    WithoutScreen{"DO ENVIACBRVRD1", "mails the backup only from the support's own branch"},
    WithoutScreen{"DO ENVIAREMAIL", "hands the test mail to the monitor, whose answer is not read"},
    WithoutScreen{"DO ENVIASERASA", "the credit bureau's address is not set"},
    WithoutScreen{"DO ESTCODXM", "prints the next short product code on the console"},
    WithoutScreen{"DO FE_CAIXA2", "closes the day and tells so"},
    WithoutScreen{"DO FINDDATA", "the credit bureau's test query is not set"},
    WithoutScreen{"DO FORMPDF", "no PEDIDO.PDF in the company folder"},
    WithoutScreen{"DO F_ICLI", "a job on the customers, with progress only"},
    WithoutScreen{"DO F_IVEN", "a job on the sales"},
    WithoutScreen{"DO F_VERREC", "a job on the receivables"},
    WithoutScreen{"DO GRAVAREC", "no remote database"},
    WithoutScreen{"DO INDEXA", "a job that reindexes"},
    WithoutScreen{"DO INDEXAMOV", "a job that packs and reindexes, then tells so"},
    WithoutScreen{"DO MANDAPRAMIM", "mails the backup only from the support's own branch"},
    WithoutScreen{"DO MUDAATRIBUTO", "takes the marks off the tables and prints so on the console"},
    WithoutScreen{"DO NUMERODENOTANET", "no remote database"},
    WithoutScreen{"DO RECDISQUETE", "no transmission file to read"},
    WithoutScreen{"DO RECREMDISQUETE", "no remittance file to read"},
    WithoutScreen{"DO RECRIAUNI", "a procedure that does nothing"},
    WithoutScreen{"DO RECSALDOFIL", "no branches' balances file to read"},
    WithoutScreen{"DO RELESTOQUE", "no other store's stock table beside this one"},
    WithoutScreen{"DO TESTABANCO", "no remote database"},
    WithoutScreen{"DO TESTEUNIMAK", "prints on the console whether UniNFe answers"},
    WithoutScreen{"DO VERETORNO", "no error files to show"},
    WithoutScreen{"DO VER_SALDO", "prints the check's answer on the console"},
};

}  // namespace

// Views of string literals come back, so the answer stays valid for as long as the program runs.
// For "DO INDEXA" it is "a job that reindexes".
std::optional<std::string_view> whyWithoutScreen(std::string_view target) {
    // Walks the list from the top and stops at the first match, so a second line for the same
    // target would have no effect on the answer.
    const auto found = std::ranges::find(withoutScreen, target, &WithoutScreen::target);
    // A misspelt or unknown name ends here too, and reads like a target that must open a screen.
    if (found == withoutScreen.end()) return std::nullopt;
    return found->why;
}

// Names come back in the order of the list, and an empty result means that every line still has
// its target. If the console lost its procedure INDEXAMOV, "DO INDEXAMOV" would be returned.
std::vector<std::string_view> unknownWithoutScreen() {
    // std::less<> lets contains take the list's string_view as it is, without making a std::string
    // for each lookup.
    std::set<std::string, std::less<>> names;
    // The names are copied, for the vector from allTargets lives only as long as this loop.
    for (const Target& target : allTargets()) names.insert(target.name);
    std::vector<std::string_view> unknown;
    for (const WithoutScreen& listed : withoutScreen) {
        // What is kept is the view from the list, not one into `names`, which is gone when the
        // function returns.
        if (!names.contains(listed.target)) unknown.push_back(listed.target);
    }
    return unknown;
}

}  // namespace orvak::monkey
