#include "lookups/groups.h"

#include "common/access/register_rights.h"
#include "common/settings/switches.h"
#include "data/tables/grupo.h"
#include "data/tables/subgrupo.h"
#include "lookups/engine/grid_register.h"
#include "lookups/engine/pick_list.h"
#include "platform/base/text.h"

namespace orvak::lookups {
namespace {

using namespace data;
using common::Station;
using tables::Row;

enum class Use { choosing, upkeep };

/// `atvform`: what `tabsgp` is when a subgroup field opens it. It lasts the whole run, whichever screen set it last.
struct SubgroupListUse {
    Use use = Use::choosing;
};

/// Serves both tables, whose code and description have the same names. Rows without a code go only while no other
/// station has the table open: a row that another station added is without its code until it is typed there.
tables::Table openWithoutBlankCodes(const Station& station, const tables::TableDef& definition,
                                    std::string_view seedDescription) {
    if (auto alone = station.file(definition).openExclusive()) {
        for (const Row& row : alone->matching(grupo::byNumero, "")) alone->remove(row).orThrow();
    }
    tables::Table table = station.open(definition);
    if (table.empty()) table.append(table.blank().set(grupo::desc, seedDescription));
    return table;
}

Column codeColumn(std::string header, Use use) {
    Column code{std::move(header), grupo::numero};
    if (use == Use::upkeep) code.deletes();
    return code;
}

/// Choosing, the list edits the register too, but only for whom its own entries are open.
bool changeable(const Station& station, Use use, common::Register target) {
    return use == Use::upkeep || common::mayWork(station, target);
}

Choice work(GridRegister& screen, Use use) {
    if (use == Use::upkeep) {
        screen.run();
        return std::nullopt;
    }
    screen.rows().last();
    return screen.pick();
}

Choice showGroups(Station& station, const tables::Table& groups, Use use) {
    GridRegister screen{station,
                        TableRows{groups, &grupo::byNumero},
                        {.id = "tabgrp",
                         .heading = "Tabela de Grupo",
                         .columns = {codeColumn("Grupo", use),
                                     Column{"Descrição", grupo::desc}.upper().deletes(),
                                     Column{"Indice", grupo::indice}.deletes(),
                                     {"Etiqueta", grupo::etq}},
                         .changeable = changeable(station, use, common::Register::groups)}};
    return work(screen, use);
}

Choice showSubgroups(Station& station, const tables::Table& subgroups, Use use) {
    GridRegister screen{
        station,
        TableRows{subgroups, &subgrupo::byNumero},
        {.id = "tabsgp",
         .heading = "Tabela de SubGrupo",
         .columns = {codeColumn("SubGrupo", use), Column{"Descriçaõ", subgrupo::desc}.upper().deletes()},
         .changeable = changeable(station, use, common::Register::subgroups)}};
    auto& box = screen.form().text("Localizar Subgrupo", subgrupo::desc.width);
    box.onLeave([&] {
        const std::string text = trim(box.value());
        screen.rows().findFirst([&](const Row& row) { return !text.empty() && contains(row[subgrupo::desc], text); });
        return forms::Verdict::goTo(screen.grid());
    });
    return work(screen, use);
}

}  // namespace

Choice pickGroup(Station& station) {
    return showGroups(station, station.open(grupo::table), Use::choosing);
}

void editGroups(Station& station) {
    station.kept<SubgroupListUse>().use = Use::upkeep;
    showGroups(station, openWithoutBlankCodes(station, grupo::table, "."), Use::upkeep);
}

Choice pickOrEditSubgroup(Station& station) {
    return showSubgroups(station, station.open(subgrupo::table), station.kept<SubgroupListUse>().use);
}

void editSubgroups(Station& station) {
    station.kept<SubgroupListUse>().use = Use::upkeep;
    showSubgroups(station, openWithoutBlankCodes(station, subgrupo::table, ""), Use::upkeep);
}

void letSubgroupListChoose(Station& station) {
    station.kept<SubgroupListUse>().use = Use::choosing;
}

Choice pickSubgroup(Station& station) {
    return pick(station, TableRows{station.open(subgrupo::table), &subgrupo::byNumero},
                {.id = "tabsg1",
                 .heading = "Tabela de Mercadoria - Subgrupo",
                 .columns = {{"Código", subgrupo::numero}, {"Descrição", subgrupo::desc}},
                 .start = Start::last,
                 .search = goodsSearch(station.switches().tipoprocura, equalTo(subgrupo::desc))});
}

}  // namespace orvak::lookups
