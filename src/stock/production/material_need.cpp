/*
 * Works out how much raw material a production order takes and lays it out as printable text.
 * summedLines gathers and merges the order's lines, explodeNeeds multiplies their pieces by the
 * bills into a map of materials, and NeedReport prints those whose need is not zero. An empty
 * optional means that the user stopped the work, while an empty string means that nothing is
 * needed; callers must keep the two apart.
 */
#include "stock/production/material_need.h"

#include <algorithm>
#include <array>
#include <map>

#include "common/printer/hand_off.h"
#include "common/settings/switches.h"
#include "common/stock/garment_code.h"
#include "data/tables/composi.h"
#include "data/tables/empresa.h"
#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "data/tables/matprim.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/print/control_codes.h"
#include "platform/print/placed_text.h"
#include "stock/production/size_lines.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using tables::Row;

/// A line in the default colour takes in the bills of every colour of its reference and size.
constexpr std::string_view defaultColour = "SO";
// The header fills rows 0 to 7, so materials take rows 8 to 54, which makes 47 on a page.
constexpr int firstMaterialRow = 8;
/// A material that would fall here or further down goes to the next page.
constexpr int lastRow = 55;
constexpr std::string_view amountPicture = " 999,999.999";
const std::string frame = "+" + std::string(86, '-') + "+";

/// A run of the production order's lines of one reference and colour, added together.
struct SummedLine {
    Row first;
    std::string colour;
    std::array<Decimal, sizeSlots> pieces{};
};

/// The production order's lines added together, with the lowest and highest lot among all of them.
struct OrderLines {
    std::vector<SummedLine> summed;
    std::string lowestLot = "999999";
    std::string highestLot = "000000";
};

// The balance is the stock figure read when the map is built; it is only printed and is not
// subtracted from the need.
struct Material {
    Row row;
    Decimal balance;
    Decimal need;
};

// Merges only neighbours after the sort by reference. Lines of one reference coloured AZ, AZ and
// blank give two entries, AZ and SO. A colour that comes back after another one starts a second
// entry, which leaves the needs unchanged because explodeNeeds adds them up.
OrderLines summedLines(const common::Station& station, const std::string& productionOrder) {
    OrderLines order;
    std::vector<Row> lines;
    for (const Row& line : station.open(envio::table).rows()) {
        if (trim(line[envio::ordem]) != trim(productionOrder)) continue;
        lines.push_back(line);
        // Lots are compared as padded text, which matches their numeric order while they are
        // zero-filled: "000010" comes before "000012". The starting values give way to the first
        // lot found.
        order.lowestLot = std::min(order.lowestLot, line.padded(envio::lote));
        order.highestLot = std::max(order.highestLot, line.padded(envio::lote));
    }
    // The sort must be stable: lines of the same reference keep their stored order, and the
    // report's date is taken from the first line that results.
    std::ranges::stable_sort(lines, {}, [](const Row& line) { return line.padded(envio::ref); });

    std::vector<SummedLine>& summed = order.summed;
    for (const Row& line : lines) {
        const std::string colour = isBlank(line[envio::cor]) ? std::string{defaultColour} : line[envio::cor];
        if (summed.empty() || summed.back().first[envio::ref] != line[envio::ref] || summed.back().colour != colour)
            summed.push_back({line, colour});
        // Every slot counts: the execution sells the sixteen.
        for (int slot = 1; slot <= sizeSlots; ++slot) summed.back().pieces[slot - 1] += line[envio::qtdN[slot]];
    }
    return order;
}

/// The need of every registered raw material, by code; nothing when the user stops it with Esc.
std::optional<std::map<std::string, Material>> explodeNeeds(const common::Station& station,
                                                            const std::vector<SummedLine>& lines) {
    std::map<std::string, Material> materials;
    for (const Row& row : station.open(matprim::table).rows())
        materials.emplace(row.padded(matprim::codigo), Material{row, row[matprim::quant], {}});

    const tables::Table families = station.open(familia::table);
    const tables::Table bills = station.open(composi::table);
    const bool withoutColour = station.switches().msemcor;
    forms::Progress progress = station.desktop().progress("Aguarde", static_cast<std::int64_t>(lines.size()));
    for (const SummedLine& line : lines) {
        // Esc is looked for before each summed line, and stopping drops the needs added so far, so
        // no partial report is made.
        if (progress.cancelled()) return std::nullopt;
        progress.advance();
        const std::string reference = line.first[envio::ref];
        // The message is only a notice: the line is still exploded, and its bills count towards
        // the needs.
        if (!families.contains(familia::byCodigo, reference)) {
            station.tell("Referencia nao Cadastrada Numero:" + line.first.padded(envio::ref) +
                         "Pedido:" + line.first.padded(envio::lote));
        }
        // Without a colour of its own the line searches by reference and size alone, so the prefix
        // "1001P " finds both 1001P AZ and 1001P VM. The size label is passed padded because its
        // trailing blank keeps 1001PPAZ out of that search.
        const bool ownColour = line.colour != defaultColour && !withoutColour;
        for (int slot = 1; slot <= sizeSlots; ++slot) {
            const std::string code = common::garmentCode(reference, line.first.padded(envio::tamN[slot]),
                                                         ownColour ? line.colour : "", !ownColour);
            for (const Row& bill : bills.startingWith(composi::byCodigoCodBaixa, {code})) {
                // The map's keys are codes padded to the width of matprim's codigo, so the bill's
                // code is padded likewise or it would not match.
                const auto material = materials.find(padRight(bill[composi::cod_baixa], matprim::codigo.width));
                // A material that is not registered is left out.
                if (material != materials.end()) material->second.need += bill[composi::quant] * line.pieces[slot - 1];
            }
        }
    }
    return materials;
}

// Keeps references to the station, the order number and the lines, so it must not outlive them;
// materialNeedText uses it within one expression. row_ starts at lastRow so that the first needed
// material brings out the header.
class NeedReport {
public:
    NeedReport(const common::Station& station, const std::string& productionOrder, const OrderLines& lines)
        : station_{station}, productionOrder_{productionOrder}, lines_{lines} {}

    std::string write(const std::map<std::string, Material>& materials);

private:
    void writeHeader();

    const common::Station& station_;
    const std::string& productionOrder_;
    const OrderLines& lines_;
    print::PlacedText out_;
    int row_ = lastRow;
    bool started_ = false;
};

void NeedReport::writeHeader() {
    // The page is ejected only between pages, so the text neither begins nor ends with an eject
    // from here.
    if (started_) out_.eject();
    started_ = true;
    const Date date = lines_.summed.empty() ? Date{} : lines_.summed.front().first[envio::data];
    out_.at(0, 0, print::control::condensedOff, station_.empresa().padded(empresa::nome), " Filial:", station_.emp(),
            print::control::condensed);
    out_.at(1, 0, frame);
    out_.at(2, 0, "|      Relatorio de Consumo de Materia Prima Necessaria para Producao                  |");
    out_.at(3, 0, frame);
    out_.at(4, 0, "| PEDIDOS:", lines_.lowestLot, " A ", lines_.highestLot, "     Ordem   ",
            padRight(productionOrder_, envio::ordem.width), std::string(16, ' '), "Data:", date.toString(),
            "              |");
    out_.at(5, 0, frame);
    out_.at(6, 0, "|CODIGO                DESCRICAO                         SALDO     NECESS.      UNID.  |");
    out_.at(7, 0, frame);
    row_ = firstMaterialRow;
}

std::string NeedReport::write(const std::map<std::string, Material>& materials) {
    for (const auto& [code, material] : materials) {
        // Skipped before the header is considered, so a map without needs leaves started_ false
        // and the text empty. The rest come out in ascending code order, as the map holds them.
        if (material.need.isZero()) continue;
        if (row_ >= lastRow) writeHeader();
        out_.at(row_, 1, code);
        out_.at(row_, 16, padRight(left(material.row[matprim::desc], 33), 33), "  ",
                formatNumber(material.balance, amountPicture));
        out_.at(row_, 66, formatNumber(material.need, amountPicture));
        out_.at(row_, 82, left(material.row[matprim::emb], 5));
        ++row_;
    }
    return started_ ? out_.text() : std::string{};
}

}  // namespace

std::optional<std::string> materialNeedText(const common::Station& station, const std::string& productionOrder) {
    const OrderLines lines = summedLines(station, productionOrder);
    const std::optional<std::map<std::string, Material>> materials = explodeNeeds(station, lines.summed);
    if (!materials) return std::nullopt;
    return NeedReport{station, productionOrder, lines}.write(*materials);
}

void printMaterialNeed(const common::Station& station, const std::string& productionOrder) {
    const std::optional<std::string> text = materialNeedText(station, productionOrder);
    // Only Esc ends here; an empty report is still saved and shown.
    if (!text) return;
    common::savePrintFile(station, *text);
    common::openInWordPad(station);
    if (station.ask("Confirma Impressao")) common::startPrintBatch(station);
}

}  // namespace orvak::stock::production
