/*
 * Answers whether work may be posted to the day, from two sources: the journal folder of a closing
 * cut short, and the branch's row with its date, closing number and undo flag. The journal is
 * asked first, since it bars posting whatever the row says. Reopening and the next call of
 * mayPostToday work together through the row: the first sets the date back and the flag, the
 * second then finds the day open and leaves the closing number alone.
 */
#include "common/day/day_guards.h"

#include "common/day/day_fence.h"
#include "common/settings/switches.h"
#include "data/tables/entra.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/rede.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace orvak::common {
namespace {

namespace filial = data::filial;

// An empty or zero closing number returns without a question, so the caller then refuses without a
// message.
void offerToReopen(const Station& station, tables::Table& branches, const tables::Row& branch) {
    if (leadingInteger(branch[filial::fechanum]) <= 0) return;
    if (!station.ask("Fechamento de hoje ja foi feito\nDeseja abrir uma nova movimentação ", Proposed::no)) return;

    // Set from the row as it was shown, so that two terminals that both say yes go back one day and not two.
    station.succeeded(branches.update(branch, [&branch](tables::Row& row) {
        // A row dated 10/03 goes to 09/03, which is before today, so the next mayPostToday lets
        // the user through. The "S" stops restartClosingCount from clearing the number then.
        row.set(filial::dataf, branch[filial::dataf] - 1).set(filial::desfezfec, "S");
    }));
}

// Clears the closing number once the row's date is before today, unless the day was reopened. With
// the number already empty it returns before taking the lock.
void restartClosingCount(tables::Table& branches, const tables::Row& branch) {
    if (branch[filial::desfezfec] == "S" || branch[filial::fechanum].empty()) return;
    tables::LockedRow row = branches.lock(branch, tables::counterWait).value();
    row.clear(filial::fechanum);
    row.commit();
}

/// The refusals leave the key that takes the user to the menu bar.
bool refuse(const Station& station) {
    station.desktop().pushKey(forms::alt('R'));
    return false;
}

}  // namespace

bool dayClosingCutShort(const Station& station) {
    return dayClosingKeptIn(station.files(), station.folders().network);
}

Result<void> requireDayInPlace(const Station& station) {
    if (dayClosingCutShort(station)) return refusal(std::string{dayClosingCutShortMessage});
    return {};
}

// The table is opened before the question is asked: the other way round, a closing could begin
// between the answer and the opening. On a refusal the local table is not handed out.
Result<tables::Table> holdDayInPlace(const Station& station) {
    tables::Table atWork = station.open(data::rede::table);
    if (Result<void> inPlace = requireDayInPlace(station); !inPlace) return inPlace.error();
    return atWork;
}

bool mayPostToday(const Station& station) {
    // Stands before the switches are read, so it also holds where `mterm` is off.
    if (dayClosingCutShort(station)) {
        station.tell(dayClosingCutShortMessage);
        return refuse(station);
    }
    tables::Table branches = station.open(filial::table);
    const auto branch = branchRow(branches, station.emp());
    // Without a row for this branch there is no closing date to compare, and posting is allowed.
    if (!branch) return true;

    const bool severalClosings = station.switches().sistematrabalhacommaisdeumfechamento;
    // With today at 10/03, a row dated 09/03 passes; one dated 10/03 or later goes on to the
    // refusal below.
    if (!station.switches().mterm || branch->get(filial::dataf) < station.day()) {
        if (severalClosings) restartClosingCount(branches, *branch);
        return true;
    }

    if (severalClosings) {
        offerToReopen(station, branches, *branch);
    } else {
        station.tell("Fechamento de hoje ja foi feito\nnão é permitido lancamento hoje, so amanha");
    }
    // Reached after a yes as well: the row has changed by then, but this call still answers false.
    return refuse(station);
}

void requirePreviousDayClosed(const Station& station) {
    if (!station.switches().mterm) return;

    const auto sale = station.open(data::notasaid::table).rows().last();
    // Looks at the last row alone. An empty table gives no sale, and a sale dated today passes.
    if (sale && sale->get(data::notasaid::data) > station.day()) {
        station.tell(format(
            "Fechamento do dia anterior não foi feito a data do sistema dever\u00A0 ser alterada para fechar. Nota :{} "
            "Data:{}",
            sale->get(data::notasaid::nota), sale->get(data::notasaid::data).toString()));
        station.endProgram();
    }

    for (const tables::Row& entry : station.open(data::entra::table).rows()) {
        // Any date other than today stops the program, a later one as well as an earlier one.
        if (entry[data::entra::dataen] == station.day()) continue;
        station.tell(
            "Fechamento do dia anterior não foi feito existe entrada de mercadoria pendente a data do sistema "
            "dever\u00A0 ser alterada para fechar.     Data:" +
            entry[data::entra::dataen].toString());
        station.endProgram();
    }
}

}  // namespace orvak::common
