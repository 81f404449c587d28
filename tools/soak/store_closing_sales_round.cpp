#include <algorithm>
#include <random>
#include <set>

#include "common/day/day_guards.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "exchange/closing/store_closing.h"
#include "platform/base/text.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/rounds.h"
#include "soak/store_closing_day.h"
#include "soak/terminal.h"

namespace orvak::soak {
namespace {

using tables::Row;
namespace notasaid = data::notasaid;

/// The terminal number of the station that sells while the first PC closes the day.
constexpr int secondStation = 2;

/// One NFC-e sale at the second station, or why it was refused.
Result<std::string> trySelling(common::Station& station, std::mt19937& random) {
    try {
        Sold sold;
        return sellOne(station, random, sold);
    } catch (const Error& error) {
        return error;
    }
}

/// The note as the second station left it, with whether its lines and its title are there.
struct StoredNote {
    std::optional<Row> header;
    bool lines = false;
    bool title = false;
};

StoredNote storedNote(const common::Station& station, const std::string& nota) {
    return {.header = station.open(notasaid::table).find(notasaid::byNota, nota),
            .lines = !station.open(data::saida::table).matching(data::saida::byNotaCliente, nota).empty(),
            .title = std::ranges::any_of(station.open(data::receber::table).rows(),
                                         [&](const Row& title) { return title[data::receber::pedido] == nota; })};
}

std::vector<std::string> numbersGivenTwice(const common::Station& station) {
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (const Row& header : station.open(notasaid::table).rows()) {
        if (!seen.insert(header[notasaid::nota]).second) {
            faults.push_back("the sale number " + header[notasaid::nota] + " is in two notes");
        }
    }
    return faults;
}

/// The second station sells after the closing was stopped, the first PC starts again and puts the day back, and the
/// second sells once more: it was refused with the message for a closing cut short, or its note is still there, whole
/// and with the fiscal number that it was given; and the sale after the put-back takes a number of its own.
std::vector<std::string> judge(const Slot& slot, unsigned seed) {
    std::vector<std::string> faults;
    Terminal second{drivesAt(slot.work), secondStation};
    std::mt19937 random{seed + static_cast<unsigned>(slot.number)};
    const Result<std::string> meanwhile = trySelling(second.station(), random);
    StoredNote issued;
    if (meanwhile) {
        issued = storedNote(second.station(), *meanwhile);
    } else if (meanwhile.error().message() != common::dayClosingCutShortMessage) {
        faults.push_back("the second station's sale failed: " + meanwhile.error().message());
    }

    Inspection inspection{slot.work};
    common::Station& first = inspection.station();
    static_cast<void>(exchange::recoverStoreClosing(first));
    if (common::dayClosingCutShort(first)) faults.push_back("the restart does not put back the closing cut short");
    if (meanwhile) {
        const StoredNote found = storedNote(first, *meanwhile);
        const auto fiscalNumber = [](const StoredNote& note) {
            return note.header ? (*note.header)[notasaid::nnfce] + " " + (*note.header)[notasaid::chavenf] : "";
        };
        if (!found.header || fiscalNumber(found) != fiscalNumber(issued) || found.lines != issued.lines ||
            found.title != issued.title) {
            faults.push_back("the put-back loses the note " + *meanwhile +
                             " that the second station issued after the cut");
        }
    }

    const Result<std::string> after = trySelling(second.station(), random);
    if (!after) {
        faults.push_back("the second station cannot sell after the put-back: " + after.error().message());
    } else if (meanwhile && *after == *meanwhile) {
        faults.push_back("the sale number " + *after + " is given twice");
    }
    inspection.checkFiscalNumbers();
    faults.insert(faults.end(), inspection.faults.begin(), inspection.faults.end());
    const std::vector<std::string> twice = numbersGivenTwice(first);
    faults.insert(faults.end(), twice.begin(), twice.end());
    return faults;
}

}  // namespace

Counts storeClosingSalesRound(const std::string& folder, int points, unsigned seed, int jobs) {
    prepareClosingDay(folder + "/pristine");
    KillRound round{.name = "store-closing-sales",
                    .folder = folder,
                    .work = [](common::Station& station,
                               const DoneBook&) { exchange::runStoreClosing(station, closingOf(station)).orThrow(); },
                    .judge = [seed](const Slot& slot, const std::vector<std::string>&) { return judge(slot, seed); },
                    .jobs = jobs};
    return killAtWrites(round, points, seed);
}

}  // namespace orvak::soak
