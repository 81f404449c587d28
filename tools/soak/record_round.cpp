#include <algorithm>

#include "data/tables/cliente.h"
#include "data/tables/mensagem.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "registers/customers/customer_rules.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/rounds.h"
#include "support/basics/table_ends.h"

namespace orvak::soak {
namespace {

using data::cliente::codigo;
using data::cliente::nm_cli;
using data::cliente::pf_fil;
using tables::Row;

/// The demonstration's customer that is changed and then deleted, and the one that is added.
constexpr std::string_view changed = "0100002";
constexpr std::string_view changedMother = "MAE DA ALTERACAO";
constexpr std::string_view addedName = "CLIENTE DA INCLUSAO";

/// What the audit log says of each save, and what the job reports of it.
constexpr std::string_view changeLine = ", Cliente Alterado -> 0100002";
constexpr std::string_view additionLine = ", Cliente Incluido -> ";
constexpr std::string_view deletionLine = "Usuario GERENTE, Cliente Excluido-> 0100002";

struct Places {
    std::string pristine;
};

void prepare(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
}

Row storedCustomer(const common::Station& station) {
    return station.open(data::cliente::table).find(data::cliente::byCodigo, {std::string{changed}}).value();
}

/// The three saves of the customer screens, each with its audit line: 0100002 changed, a customer added, and 0100002
/// deleted with the supervisor's word.
void saveCustomers(common::Station& station, const DoneBook& done) {
    registers::settleCustomerSave(station);
    {
        registers::RecordDraft draft = registers::customerDraft(station);
        const Row stored = storedCustomer(station);
        draft.load(stored);
        draft.set(pf_fil, std::string{changedMother});
        registers::changeCustomer(station, draft, stored).orThrow();
        done.record("changed");
    }
    {
        registers::RecordDraft draft = registers::customerDraft(station);
        draft.set(nm_cli, std::string{addedName});
        registers::addCustomer(station, draft).orThrow();
        done.record("added");
    }
    registers::RecordDraft draft = registers::customerDraft(station);
    const Row stored = storedCustomer(station);
    draft.load(stored);
    registers::removeCustomer(station, draft, stored, "GERENTE", true).orThrow();
    done.record("removed");
}

/// Each save after the restart stands with its audit line, or neither is there; a save reported done is there.
std::vector<std::string> judge(const Places& places, const std::string& work, const std::vector<std::string>& done) {
    Inspection inspection{work};
    inspection.checkTables(places.pristine);
    common::Station& station = inspection.station();
    registers::settleCustomerSave(station);
    std::vector<std::string> log;
    for (const Row& line : station.open(data::mensagem::table).rows()) log.push_back(line[data::mensagem::mensagem]);
    const auto lines = [&](std::string_view start) {
        return std::ranges::count_if(log, [&](const std::string& line) { return line.starts_with(start); });
    };
    const tables::Table customers = station.open(data::cliente::table);
    const std::optional<Row> kept = customers.find(data::cliente::byCodigo, {std::string{changed}});
    const auto added =
        std::ranges::count_if(customers.rows(), [](const Row& customer) { return customer[nm_cli] == addedName; });

    const bool changeSeen = lines(changeLine) == 1;
    const bool additionSeen = lines(additionLine) == 1;
    const bool deletionSeen = lines(deletionLine) == 1;
    std::vector<std::string>& faults = inspection.faults;
    const auto expect = [&](bool sound, std::string_view fault) {
        if (!sound) faults.push_back(std::string{fault});
    };
    expect(lines(changeLine) <= 1 && lines(additionLine) <= 1 && lines(deletionLine) <= 1, "an audit line twice");
    expect(deletionSeen != kept.has_value(), "0100002's deletion and its audit line part");
    expect(!kept || changeSeen == ((*kept)[pf_fil] == changedMother), "0100002's change and its audit line part");
    expect(additionSeen == (added == 1) && added <= 1, "the addition and its audit line part");
    expect(!deletionSeen || (changeSeen && additionSeen), "a save stands without the one before it");
    for (const tables::TableDef* table : {&data::cliente::table, &data::mensagem::table}) {
        // Other programs read a table to its end mark: a row that died before its count is one to them.
        expect(support::endsAtItsCount(station.files().read(station.file(*table).path())),
               "a row past the count of a customer table");
    }
    for (const auto& [reported, seen] :
         {std::pair{"changed", changeSeen}, std::pair{"added", additionSeen}, std::pair{"removed", deletionSeen}}) {
        if (DoneBook::holds(done, reported) && !seen)
            faults.push_back(format("the save reported {} is lost", reported));
    }
    return faults;
}

}  // namespace

Counts recordRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/pristine"};
    return killFromPristine({"records", folder, saveCustomers, {}, stop, jobs}, places, prepare, judge, points, seed);
}

}  // namespace orvak::soak
