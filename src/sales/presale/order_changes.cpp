#include "sales/presale/order_changes.h"

#include "common/day/day_guards.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "sales/sale/holding.h"
#include "sales/sale/titles.h"

namespace orvak::presale {
namespace {

namespace nt = data::notasaid;
namespace receber = data::receber;
namespace saida = data::saida;
using common::Station;
using tables::LockedRow;
using HeldRows = Result<std::vector<LockedRow>>;

/// Where an order keeps one of its parties, and how the titles that name him are found.
struct Party {
    tables::TextField inHeader;
    tables::TextField inLine;
    tables::TextField inTitle;
    HeldRows (*holdTitles)(const Station&, std::string_view number);
};

/// Also those that have been given a number of their own.
HeldRows holdTitlesNaming(const Station& station, std::string_view number) {
    tables::Table titles = station.open(receber::table);
    std::vector<LockedRow> held;
    for (const tables::Row& title : titles.rows()) {
        if (title[receber::pedido] != number) continue;
        auto locked = titles.lock(title);
        if (!locked) return locked.error();
        held.push_back(std::move(*locked));
    }
    return held;
}

void write(LockedRow& row, const tables::TextField& field, std::string_view code) {
    row.set(field, code);
    row.commit();
}

Result<void> change(const Station& station, std::string_view number, const Party& party, std::string_view code) {
    auto header = sale::holding(station.open(nt::table).lock(nt::byNota, number));
    if (!header) return header.error();
    // With the sale's header held, a day in place now stays so until the sale and its titles are written.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;
    tables::Table lineTable = station.open(saida::table);
    auto lines = sale::holding(lineTable.lockAll(lineTable.matching(saida::byNota, number)));
    if (!lines) return lines.error();
    auto titles = sale::holding(party.holdTitles(station, number));
    if (!titles) return titles.error();

    write(*header, party.inHeader, code);
    for (LockedRow& line : *lines) write(line, party.inLine, code);
    for (LockedRow& title : *titles) write(title, party.inTitle, code);
    return {};
}

}  // namespace

Result<void> changeSeller(const Station& station, std::string_view number, std::string_view seller) {
    return change(station, number, {nt::vendedor, saida::vendedor, receber::vend, sale::holdTitles}, seller);
}

Result<void> changeCustomer(const Station& station, std::string_view number, std::string_view customer) {
    return change(station, number, {nt::cliente, saida::cliente, receber::codigo, holdTitlesNaming}, customer);
}

}  // namespace orvak::presale
