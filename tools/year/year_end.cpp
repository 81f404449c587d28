/*
 * Purges a year's movement through the program's own menu and judges the result from the tables.
 * The same reading of balances, dated lines and archive rows is taken before and after, and the
 * two are compared. A last inspection of the balances adds its faults to the same list. The first
 * reading must come before the menu run, since it can't be taken again once the lines have moved.
 */
#include "year/year_end.h"

#include <map>

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "maintenance/purge/movement_purge.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"

namespace orvak::year {
namespace {

namespace d = data;

/// The opening-balance line that the purge leaves in place of what it took.
constexpr std::string_view openingLine = "ENCE";
constexpr int openingHour = 8;

long long archivedRows(const common::Station& station) {
    long long rows = 0;
    const os::Path archive = maintenance::purge::archiveFolder(station);
    for (const tables::TableDef* table : {&d::entra::table, &d::saida::table}) {
        const tables::TableFile file = station.file(*table).at(archive / station.file(*table).path().name());
        // A table with no archive file yet adds nothing, so the count starts from zero before a
        // first purge.
        if (file.exists()) rows += file.open().rows().count();
    }
    return rows;
}

/// Maintenance > Esvazia Movimentos > Entrada/Saidas, the limit, and yes; the program is ended after.
void purgeThroughTheMenu(Shop& shop, Date limit, Date day) {
    drive::Cashier& cashier = shop.cashier();
    cashier.clock().set({day, openingHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    cashier.timed([&] { cashier.pilot().menu("Manutenção > Esvazia Movimentos > Entrada/Saidas"); });
    cashier.expect(cashier.pilot().snapshot().id == "geral", "the purge's screen");
    // The limit is typed as eight digits, day first and padded with zeros: 5 January 2027 goes in
    // as 05012027.
    cashier.timedKeys(format("{:02}{:02}{:04}\n", limit.day(), limit.month(), limit.year()));
    cashier.timedKeys("S\n");
    cashier.expect(cashier.pilot().snapshot().id == "DRAVO", "the main screen after the purge");
    cashier.stop();
}

}  // namespace

Movement movementOf(const std::string& root, Date limit) {
    soak::Inspection inspection{root};
    const common::Station& station = inspection.station();
    Movement movement;
    for (const tables::Row& product : station.open(d::estoque::table).rows()) {
        movement.balances[trim(product[d::estoque::codigo])] = product[d::estoque::quant];
    }
    for (const tables::Row& entry : station.open(d::entra::table).rows()) {
        const Date day = entry[d::entra::dataen];
        // The limit's own day counts; a line without a date does not.
        if (!day.empty() && day <= limit) ++movement.upToLimit;
    }
    for (const tables::Row& line : station.open(d::saida::table).rows()) {
        const Date day = line[d::saida::datal];
        // The purge leaves its opening line in this table, so one dated on the limit would
        // otherwise be reported as a line that stayed behind.
        if (!day.empty() && day <= limit && line[d::saida::nota] != openingLine) ++movement.upToLimit;
    }
    movement.archived = archivedRows(station);
    return movement;
}

std::vector<std::string> purgeFaults(const Movement& before, const Movement& after, Date limit) {
    std::vector<std::string> faults;
    if (after.upToLimit != 0) {
        faults.push_back(format("{} line(s) up to {} stayed behind", after.upToLimit, limit.toString()));
    }
    // The archive may already hold rows, so its growth is what counts: from 3 rows to 5 is 2. Only
    // a shortfall is a fault, because archivedRows counts rows whatever their date or number.
    const long long archived = after.archived - before.archived;
    if (archived < before.upToLimit) {
        faults.push_back(format("{} line(s) up to {} were purged, but only {} reached the archive", before.upToLimit,
                                limit.toString(), archived));
    }
    // Walks the earlier balances, so a product found only afterwards raises no fault here.
    for (const auto& [code, balance] : before.balances) {
        const auto kept = after.balances.find(code);
        if (kept == after.balances.end() || kept->second != balance) {
            faults.push_back(format("the purge changed the balance of {} from {}", code, balance.toString()));
        }
    }
    return faults;
}

Purge purgeTheYear(Shop& shop, Date limit, Date yearEnd) {
    const Movement before = movementOf(shop.root(), limit);
    purgeThroughTheMenu(shop, limit, yearEnd + 1);
    const Movement after = movementOf(shop.root(), limit);

    Purge purge;
    purge.archived = after.archived - before.archived;
    purge.faults = purgeFaults(before, after, limit);
    soak::Inspection inspection{shop.root()};
    inspection.checkBalances();
    // The prefix tells these apart from the faults found by comparing the two readings.
    for (std::string& fault : inspection.faults) purge.faults.push_back("after the purge: " + fault);
    return purge;
}

}  // namespace orvak::year
