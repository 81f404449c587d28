/*
 * Reads two account cards off the shop's screens, works out the same figures from the stored
 * titles and reports where the two disagree. The reading half goes through the cashier and fills
 * two Card values; the tables are opened for the comparison once the cashier has stopped. The
 * comparing half needs no screen, so it can also be handed cards made up by a caller. Both halves
 * share the two party codes, which must mean the same parties on the screens and in the tables.
 */
#include "year/account_cards.h"

#include "data/tables/apagar.h"
#include "data/tables/receber.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"

namespace orvak::year {
namespace {

using forms::Key;
using forms::Snapshot;

constexpr int morningHour = 6;
/// The customer whose sales on terms the counters make, and the supplier of the typed notes.
constexpr char customer[] = "0100001";
constexpr char supplier[] = "01001";
/// Keys and answers on the way back to the main screen; more is a screen gone astray.
constexpr int mostSteps = 10;

// The total stays unset when no control is found for the caption, and compare reports that apart
// from a wrong amount.
Card readCard(drive::Cashier& cashier, const std::string& id, const std::string& totalCaption) {
    cashier.expect(cashier.pilot().snapshot().id == id, "the account card " + id);
    Card card;
    const Snapshot top = cashier.pilot().snapshot();
    if (const forms::ControlSnapshot* total = top.find(totalCaption))
        card.openTotal = Decimal::parseLocal(total->value);
    card.titles = cashier.pilot().allRows().size();
    return card;
}

void backToTheMainScreen(drive::Cashier& cashier) {
    // The snapshot is taken afresh at every step because a key can bring up a question instead of
    // closing the screen. If Escape on the card raises a message, the next step answers it with
    // "Não", and the loop ends once the id is "DRAVO".
    for (int step = 0; step < mostSteps && cashier.pilot().snapshot().id != "DRAVO"; ++step) {
        if (cashier.pilot().snapshot().kind == Snapshot::Kind::message) {
            cashier.timed([&] { cashier.pilot().click("Não"); });
        } else {
            cashier.timed([&] { cashier.pilot().press({Key::escape}); });
        }
    }
    // The loop also ends when its steps run out, so arrival has to be checked here.
    cashier.expect(cashier.pilot().snapshot().id == "DRAVO", "the main screen after the card");
}

// Reads the card before leaving it, and ends on the main screen so that the next card can be
// opened from the menu.
Card openCard(drive::Cashier& cashier, const std::string& menu, const std::string& code, const std::string& id,
              const std::string& totalCaption) {
    cashier.timed([&] { cashier.pilot().menu(menu); });
    cashier.timedKeys(code + "\n");
    const Card card = readCard(cashier, id, totalCaption);
    backToTheMainScreen(cashier);
    return card;
}

/// The unpaid titles of a party, their count and sum.
template <typename Titles>
std::pair<std::size_t, Decimal> openTitles(const common::Station& station, const tables::TableDef& table,
                                           const std::string& party) {
    std::size_t count = 0;
    Decimal sum;
    for (const tables::Row& title : station.open(table).rows()) {
        if (trim(title[Titles::codigo]) != party) continue;
        // Paid titles are counted as well, because the grid lists them; the sum alone leaves them
        // out. An unpaid title of 10 and a paid one of 20 give {2, 10}.
        ++count;
        if (title[Titles::dt_pag].empty()) sum += title[Titles::valor];
    }
    return {count, sum};
}

// Names the columns that openTitles reads, so that one template serves both tables. The table is
// passed separately, so a caller must pair it with its own set of fields.
struct ReceivableFields {
    static constexpr auto codigo = data::receber::codigo;
    static constexpr auto dt_pag = data::receber::dt_pag;
    static constexpr auto valor = data::receber::valor;
};

struct PayableFields {
    static constexpr auto codigo = data::apagar::codigo;
    static constexpr auto dt_pag = data::apagar::dt_pag;
    static constexpr auto valor = data::apagar::valor;
};

void compare(const Card& card, std::pair<std::size_t, Decimal> titles, const std::string& whose,
             std::vector<std::string>& faults) {
    // A missing or wrong total does not end the comparison: the row count below is still checked,
    // and one card can give two lines.
    if (!card.openTotal) {
        faults.push_back("the account card of " + whose + " shows no open total");
    } else if (*card.openTotal != titles.second) {
        faults.push_back(format("the account card of {} shows {} open, but its titles make {}", whose,
                                card.openTotal->toString(2), titles.second.toString(2)));
    }
    // A party without titles is shown one blank line to type the first into.
    const std::size_t shown = titles.first == 0 ? 1 : titles.first;
    if (card.titles != shown) {
        faults.push_back(
            format("the account card of {} lists {} title(s), but {} are stored", whose, card.titles, titles.first));
    }
}

}  // namespace

std::vector<std::string> accountCardFaults(Shop& shop, Date morning) {
    drive::Cashier& cashier = shop.cashier();
    cashier.clock().set({morning, morningHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    const Card receivables =
        openCard(cashier, "Financeiro > Contas a Receber > Lançamento", customer, "movicli", "Valor a Receber:");
    const Card payables =
        openCard(cashier, "Financeiro > Contas a Pagar > Lançamento", supplier, "movpag", "Valor a Pagar:");
    cashier.stop();

    soak::Inspection inspection{shop.root()};
    return cardFaults(inspection.station(), receivables, payables);
}

std::vector<std::string> cardFaults(const common::Station& station, const Card& receivables, const Card& payables) {
    std::vector<std::string> faults;
    compare(receivables, openTitles<ReceivableFields>(station, data::receber::table, customer),
            "the customer " + std::string{customer}, faults);
    compare(payables, openTitles<PayableFields>(station, data::apagar::table, supplier),
            "the supplier " + std::string{supplier}, faults);
    return faults;
}

}  // namespace orvak::year
