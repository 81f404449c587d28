/*
 * Collects rows from remittance, entry and grid tables and hands them to one shared preview.
 * Shared and own remittances and pending entries are shown as stored, while the grid is first
 * turned into entry lines, one for each size with a quantity and a matching product. These lines
 * live only in memory. The guards look at the tables and speak to the user; the listings read the
 * files again and do not depend on a guard's result.
 */
#include "menus/jobs/remittance_listings.h"

#include <algorithm>

#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/remessa.h"
#include "exchange/stores/remittance_report.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/print/listing.h"
#include "platform/print/output.h"

namespace orvak::menus {
namespace {

namespace envio = data::envio;
namespace estoque = data::estoque;
namespace remessa = data::remessa;
using common::Station;
using tables::Row;

constexpr std::string_view nothingToProcess = "Não existe arquivo a ser Processado";
constexpr int narrowestCode = 13;

// The workstation's `computador` starts the file name, which keeps stations apart in the one
// company folder: PC1 with "entra.dbf" gives PC1entra.dbf.
tables::TableFile workTable(const Station& station, const std::string& suffix) {
    return {station.files(),
            os::entryIn(station.folders().company, station.config()[data::config::computador] + suffix).value()};
}

tables::TableFile pendingEntries(const Station& station) {
    return workTable(station, "entra.dbf");
}

tables::TableFile pendingGrid(const Station& station) {
    return workTable(station, "ENVIO.dbf");
}

tables::TableFile ownRemittances(const Station& station) {
    return station.file(remessa::table, station.folders().company);
}

// A file that is not there counts as an empty one, so a listing called without its guard gets no
// rows instead of failing to open.
std::vector<Row> rowsOf(const tables::TableFile& file) {
    std::vector<Row> rows;
    if (!file.exists()) return rows;
    for (const Row& row : file.open().rows()) rows.push_back(row);
    return rows;
}

bool isThere(const Station& station, const tables::TableFile& file) {
    if (!file.exists()) station.tell(nothingToProcess);
    return file.exists();
}

// Measures the table as it is on disk, since its `codigo` may be narrower than the codes built
// here. A table without that column has no room either.
bool hasRoomForCodes(const Station& station, const tables::TableDef& table) {
    const tables::Table opened = station.open(table);
    const tables::Column* code = opened.layout().find(remessa::codigo);
    return code && code->width >= narrowestCode;
}

bool hasQuantity(const Row& gridRow) {
    return std::ranges::any_of(envio::qtdN, [&](const tables::NumberField& size) { return gridRow[size] != 0; });
}

/// Reference, size and colour.
std::string productCode(const Row& gridRow, int size) {
    // A reference of exactly five characters without a space is used whole; others are padded to
    // four. So 12345 in size P starts the code with "12345P ", and 123 with "123 P ", the colour
    // following in both.
    constexpr std::size_t longReference = 5;
    const std::string reference = gridRow[envio::ref];
    const bool whole = length(reference) == longReference && !contains(reference, " ");
    return (whole ? reference : padRight(reference, longReference - 1)) + padRight(gridRow[envio::tamN[size]], 2) +
           gridRow.padded(envio::cor);
}

std::vector<Row> linesOfGrid(const Station& station) {
    const tables::Table products = station.open(estoque::table);
    std::vector<Row> lines;
    for (const Row& gridRow : rowsOf(pendingGrid(station))) {
        for (int size = envio::qtdN.first(); size <= envio::qtdN.last(); ++size) {
            // Zero and negative quantities make no line.
            if (gridRow[envio::qtdN[size]] <= 0) continue;
            const std::string code = productCode(gridRow, size);
            // The built code need only be the beginning of a product's code, and the first match
            // in code order supplies description and prices. The line keeps the built code, not
            // the product's.
            const auto product = products.startingWith(estoque::byCodigo, code).first();
            if (!product) continue;

            Row& line = lines.emplace_back(data::entra::table);
            line.set(data::entra::codigo, code).set(data::entra::desc, product->get(estoque::desc));
            line.set(data::entra::quant_e, gridRow[envio::qtdN[size]]).set(data::entra::dataen, station.day());
            line.set(data::entra::venda, product->get(estoque::venda));
            line.set(data::entra::prazo, product->get(estoque::prazo));
        }
    }
    return lines;
}

}  // namespace

void listSharedRemittances(Station& station) {
    exchange::previewRemittance(station, "Remessa para Loja", rowsOf(station.file(remessa::table)));
}

bool hasOwnRemittances(Station& station) {
    return isThere(station, ownRemittances(station));
}

void listOwnRemittances(Station& station) {
    exchange::previewRemittance(station, "Remessa para Loja", rowsOf(ownRemittances(station)));
}

bool hasPendingEntries(Station& station) {
    return isThere(station, pendingEntries(station));
}

void listPendingEntries(Station& station) {
    exchange::previewRemittance(station, "Pré-Remessa para Loja", rowsOf(pendingEntries(station)));
}

bool hasPendingGrid(Station& station) {
    if (!hasRoomForCodes(station, data::entra::table)) {
        station.tell("Arquivo de entrada com campo codigo menor que o permitido");
        return false;
    }
    const std::vector<Row> grid = rowsOf(pendingGrid(station));
    // A single row without quantities counts as an empty grid, but two or more rows pass whatever
    // they hold.
    if (grid.size() > 1 || std::ranges::any_of(grid, hasQuantity)) {
        if (hasRoomForCodes(station, remessa::table)) return true;
        station.tell("Arquivo Remessa Invalido");
    }
    // Reached for an empty grid, and also after the message about a narrow `remessa`.
    station.desktop().pushKey(forms::alt('R'));
    return false;
}

void listPendingGrid(Station& station) {
    exchange::previewRemittance(station, "Pré-Remessa para Loja", linesOfGrid(station));
}

}  // namespace orvak::menus
