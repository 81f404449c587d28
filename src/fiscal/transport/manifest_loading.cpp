/*
 * Gathers into one Manifest what lies spread over the rows of the control number, the config and
 * filial records, and the vehicle and driver registers. loadManifest reads the rows first, because
 * the first of them names the vehicle and the driver that are then looked up. Nothing is refused
 * here: a missing register entry gives a blank Vehicle or Driver, and buildManifest answers that
 * with an error.
 */
#include "fiscal/transport/manifest_loading.h"

#include "common/station/station.h"
#include "data/tables/config.h"
#include "data/tables/filial.h"
#include "data/tables/mdfeidoc.h"
#include "data/tables/mdferodo.h"
#include "data/tables/motorista.h"
#include "fiscal/documents/loading.h"
#include "fiscal/transport/document_rows.h"
#include "platform/base/text.h"

namespace orvak::transport {

using tables::Row;
namespace md = data::mdfeidoc;

namespace {}  // namespace

Vehicle loadVehicle(const common::Station& station, std::string_view cint) {
    using namespace data::mdferodo;
    // The column needs its full name here, since the parameter `cint` hides the one that the using
    // directive brings in.
    const auto row = firstWith(station, table, data::mdferodo::cint, trim(cint));
    if (!row) return {};
    return {.cint = (*row)[data::mdferodo::cint],
            .placa = (*row)[placa],
            .tara = (*row)[tara],
            .rntrc = (*row)[rntrc],
            .capkg = (*row)[capkg],
            .capm3 = (*row)[capm3],
            .tprod = (*row)[tprod],
            .tpcar = (*row)[tpcar],
            .uf = (*row)[uf],
            .ciot = (*row)[ciot]};
}

Driver loadDriver(const common::Station& station, std::string_view cpf) {
    const auto row = firstWith(station, data::motorista::table, data::motorista::cpf, trim(cpf));
    if (!row) return {};
    return {.cpf = (*row)[data::motorista::cpf], .name = (*row)[data::motorista::xnome]};
}

Manifest loadManifest(const common::Station& station, std::string_view control, const documents::AccessKey& key,
                      const DateTime& at, const Trip& trip) {
    const std::vector<Row> rows = rowsOf(station, manifestBook(), control);
    // Without rows, an unfilled row of the same table stands in, so the reads below need no test
    // of their own and the documents stay empty.
    const Row first = rows.empty() ? Row{md::table} : rows.front();
    const Row config = station.config();
    // Vehicle, driver, count, value and weight come from the first row alone; later rows add only
    // documents. A blank unit goes out as "01", while a stored "02" is kept.
    Manifest manifest{.key = key,
                      .issued = at,
                      .emitter = documents::loadEmitter(station),
                      .emitterTown = emitterTown(station),
                      .email = station.filial()[data::filial::email],
                      .tpamb = config[data::config::tpamb],
                      .tpemit = config[data::config::tpemit],
                      .vehicle = loadVehicle(station, first[md::cint]),
                      .driver = loadDriver(station, first[md::cpfmotor]),
                      .count = first[md::qnfe],
                      .cargoValue = first[md::vcarga],
                      .unit = isBlank(first[md::cunid]) ? "01" : first[md::cunid],
                      .weight = first[md::qcarga],
                      .trip = trip};
    // One entry for each row, in row order and unmerged: two rows for one town give two entries,
    // which buildManifest groups.
    for (const Row& row : rows) {
        manifest.documents.push_back({.key = row[md::chaveref],
                                      .town = row[md::cmundescar],
                                      .townName = row[md::xmundescar],
                                      .state = row[md::uf]});
    }
    return manifest;
}

}  // namespace orvak::transport
