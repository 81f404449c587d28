#include <fstream>
#include <iostream>
#include <thread>

#include "data/tables/cliente.h"
#include "data/tables/mensagem.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "platform/tables/table.h"
#include "registers/customers/customer_rules.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/rounds.h"
#include "soak/terminal.h"

namespace orvak::soak {
namespace {

using data::cliente::vcredito;
using tables::Row;

constexpr std::array stations{2, 3};
constexpr std::string_view customerCode = "0100002";
/// How long a station may look at the customer before it saves: long enough for the other to save meanwhile.
constexpr int mostMicrosecondsOnScreen = 3000;

/// What one station reports of its saves.
struct Saves {
    long long saved = 0;
    long long refused = 0;
};

/// Finds the customer, changes his mother's name and adds one to his limit, and saves, as the person's screen would:
/// `saves` times that the save went through. A save refused because the other station saved first, or holds the row,
/// is begun again from the customer as he now is.
void saveAll(const std::string& root, int number, int saves, unsigned seed, const std::string& report) {
    Terminal terminal{drivesAt(root), number};
    common::Station& station = terminal.station();
    std::mt19937 random{seed + static_cast<unsigned>(number)};
    Saves done;
    while (done.saved < saves) {
        registers::RecordDraft draft = registers::customerDraft(station);
        draft.set(data::cliente::codigo, customerCode);
        const Row found = draft.stored().value();
        draft.load(found);
        draft.set(data::cliente::pf_fil, format("MAE {} {}", number, done.saved));
        draft.set(vcredito, found[vcredito] + 1);
        std::this_thread::sleep_for(std::chrono::microseconds{random() % mostMicrosecondsOnScreen});

        const auto target = draft.saveTarget();
        const auto saved = target && *target ? registers::changeCustomer(station, draft, **target)
                                             : Result<Row>{target ? refusal("the customer is gone") : target.error()};
        if (saved) {
            ++done.saved;
        } else if (tables::isChanged(saved.error()) || tables::isHeld(saved.error())) {
            ++done.refused;
        } else {
            saved.orThrow();
        }
    }
    std::ofstream{report} << done.saved << ' ' << done.refused << '\n';
}

Saves readSaves(const std::string& report) {
    Saves saves;
    std::ifstream{report} >> saves.saved >> saves.refused;
    return saves;
}

void judge(Inspection& inspection, const Decimal& before, const Saves& saves) {
    common::Station& station = inspection.station();
    const Row customer = station.open(data::cliente::table).find(data::cliente::byCodigo, customerCode).value();
    // Each save added one to what it read: a save written over another's would leave the limit short.
    if (customer[vcredito] != before + saves.saved) {
        inspection.faults.push_back(format("{} saves took the limit from {} to {}", saves.saved, before.toString(),
                                           customer[vcredito].toString()));
    }
    long long lines = 0;
    for (const Row& line : station.open(data::mensagem::table).rows()) {
        if (line[data::mensagem::mensagem].starts_with(", Cliente Alterado -> " + std::string{customerCode})) ++lines;
    }
    if (lines != saves.saved) {
        inspection.faults.push_back(format("{} saves left {} lines in the audit log", saves.saved, lines));
    }
}

}  // namespace

Counts saveRound(const std::string& folder, int saves, unsigned seed) {
    const std::string root = folder + "/shop";
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Decimal before;
    {
        Inspection setUp{root};
        before =
            setUp.station().open(data::cliente::table).find(data::cliente::byCodigo, customerCode).value()[vcredito];
    }

    std::vector<int> children;
    for (const int number : stations) {
        children.push_back(
            startChild([&, number] { saveAll(root, number, saves, seed, format("{}/saves{}", folder, number)); }));
    }
    const int failed = failuresOf(children);

    Saves total;
    for (const int number : stations) {
        const Saves one = readSaves(format("{}/saves{}", folder, number));
        total.saved += one.saved;
        total.refused += one.refused;
    }
    Inspection inspection{root};
    if (failed > 0) inspection.faults.push_back(format("{} stations stopped short", failed));
    judge(inspection, before, total);
    inspection.checkTables();
    for (const std::string& fault : inspection.faults) std::cerr << fault << '\n';

    return {{"saves.saved", total.saved},
            {"saves.refused", total.refused},
            {"saves.faults", static_cast<long long>(inspection.faults.size())}};
}

}  // namespace orvak::soak
