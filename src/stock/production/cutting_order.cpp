#include "stock/production/cutting_order.h"

#include "data/tables/envio.h"
#include "data/tables/gordem.h"
#include "data/tables/ntenvio.h"
#include "data/tables/receber.h"
#include "data/tables/transord.h"
#include "platform/base/text.h"
#include "stock/production/order_execution.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using tables::Row;

constexpr std::string_view generatedMark = "X";
constexpr char instalmentSeparator = '/';
/// The cutting order keeps the first eleven sizes of a line.
constexpr int cuttingSlots = 11;

void addLines(const common::Station& station, tables::Table& cutting, const std::string& number,
              const std::string& productionOrder) {
    for (const Row& line : station.open(envio::table).matching(envio::byLote, {number})) {
        // The reading of an order ends at its first line of another production order.
        if (trim(line[envio::ordem]) != trim(productionOrder)) return;
        if (cutting.contains(gordem::byRefCor, {line[envio::ref], line[envio::cor]})) continue;
        Row row = cutting.blank();
        row.set(gordem::ordem, productionOrder).set(gordem::ref, line[envio::ref]).set(gordem::cor, line[envio::cor]);
        row.set(gordem::tipo, line[envio::tipo]);
        for (int slot = 1; slot <= cuttingSlots; ++slot) row.set(gordem::tamN[slot], line[envio::tamN[slot]]);
        cutting.append(row);
    }
}

}  // namespace

bool hasReceivables(const common::Station& station, const std::string& number) {
    for (const Row& receivable : station.open(receber::table).from(receber::byNumero, {number})) {
        const std::string numero = receivable[receber::numero];
        if (!numero.starts_with(number)) return false;
        if (trim(numero.substr(0, numero.find(instalmentSeparator))) == number) return true;
    }
    return false;
}

Result<void> generateCuttingOrder(const common::Station& station, const std::string& productionOrder) {
    Result<tables::Table> cutting = station.file(gordem::table).openExclusive();
    if (!cutting) return cutting.error();
    Result<tables::Table> archive = station.file(transord::table).openExclusive();
    if (!archive) return archive.error();

    tables::Table headers = station.open(ntenvio::table);
    Result<std::vector<tables::LockedRow>> held =
        headers.lockAll(headers.matching(ntenvio::byOrdem, {productionOrder}));
    if (!held) return held.error();

    archive->appendAll(cutting->rows());
    cutting->clear();
    for (tables::LockedRow& header : *held) {
        header.set(ntenvio::gerado, generatedMark);
        header.commit();
        const std::string number = header[ntenvio::lote];
        if (!isExecuted(station, number) || hasReceivables(station, number)) continue;
        addLines(station, *cutting, number, productionOrder);
    }
    return {};
}

}  // namespace orvak::stock::production
