#include "stock/production/order_lines.h"

#include <array>
#include <string_view>

#include "data/tables/envio.h"
#include "data/tables/ordpro.h"
#include "platform/base/text.h"

namespace orvak::stock::production {
namespace {

namespace envio = data::envio;

/// Fields of a stored line that the keeper leaves as they are: a new row keeps them blank.
constexpr std::array<std::string_view, 10> keptFields{"dt_idal", "obs",  "transp", "desconto", "total",
                                                      "ncm",     "totp", "csosn",  "pedido",   "marcado"};

/// What a line is, as the grid shows it: its reference, colour, and each size's label and quantity.
std::vector<tables::FieldSpec> lineFields() {
    std::vector<tables::FieldSpec> fields{envio::ref, envio::cor};
    for (int field = envio::qtdN.first(); field <= envio::qtdN.last(); ++field) fields.push_back(envio::qtdN[field]);
    for (int field = envio::tamN.first(); field <= envio::tamN.last(); ++field) fields.push_back(envio::tamN[field]);
    return fields;
}

/// The stored row of the line, locked only while it is as the grid row shows it: one that another terminal stored
/// where this one had none, or changed or removed since this one read or last stored it, is told. None when neither
/// this one nor any other has stored the line.
Result<std::optional<tables::LockedRow>> lockAsShown(tables::Table& stored, const std::optional<tables::Row>& found,
                                                     const tables::Row& shown) {
    if (shown.number() == 0) {
        if (found) return tables::changedSinceRead();
        return std::optional<tables::LockedRow>{};
    }
    static const std::vector<tables::FieldSpec> fields = lineFields();
    Result<tables::LockedRow> locked = stored.lockAsRead(shown, fields);
    if (!locked) return locked.error();
    return std::optional{*std::move(locked)};
}

const LineTarget orders{data::envio::table, data::envio::byLoteRefCor, false};
const LineTarget standAlone{data::ordpro::table, data::ordpro::byOrdemRef, true};

/// The stored row as the posting leaves it: the grid row's own values, the header's, and the typed sizes.
void fillStored(tables::Row& stored, const tables::Row& gridRow, const OrderHeader& header, const SizeLine& line,
                const std::string& emp) {
    tables::Row before = stored;
    stored.copyFrom(gridRow);
    for (std::string_view field : keptFields)
        if (stored.has(field)) stored.setValue(field, before.value(field));
    stored.set(envio::emp, emp).set(envio::lote, header.number).set(envio::ordem, header.productionOrder);
    stored.set(envio::ref, line.reference).set(envio::cor, line.colour);
    stored.set(envio::cliente, header.customer).set(envio::vendedor, header.seller);
    stored.set(envio::data, header.date).set(envio::datae, header.delivery).set(envio::modpag, header.priceMode);
    writeQuantities(stored, line);
}

}  // namespace

const LineTarget& orderLines() {
    return orders;
}

const LineTarget& standAloneLines() {
    return standAlone;
}

tables::Row* findLine(std::vector<tables::Row>& grid, const std::string& reference, const std::string& colour) {
    for (tables::Row& row : grid)
        if (trim(row[envio::ref]) == trim(reference) && trim(row[envio::cor]) == trim(colour)) return &row;
    return nullptr;
}

std::size_t openLine(const common::Station& station, std::vector<tables::Row>& grid, const tables::Row& blank,
                     const OrderHeader& header, const std::string& mode, SizeLine& line) {
    if (const tables::Row* kept = findLine(grid, line.reference, line.colour)) {
        station.tell("Referência e cor ja cadastrada sistema liberando para alteraçaão");
        const SizeLine stored = lineOf(*kept);
        line.quantities = stored.quantities;
        line.labels = stored.labels;
        line.price = stored.price;
        line.description = stored.description;
        return static_cast<std::size_t>(kept - grid.data());
    }
    tables::Row* row = findLine(grid, "", "");
    if (row == nullptr) row = &grid.emplace_back(blank);
    row->set(envio::emp, station.emp()).set(envio::lote, header.number).set(envio::ordem, header.productionOrder);
    row->set(envio::datae, header.delivery).set(envio::cliente, header.customer).set(envio::vendedor, header.seller);
    row->set(envio::data, header.date).set(envio::dt_alt, station.day()).set(envio::modpag, mode);
    writeLine(*row, line);
    return static_cast<std::size_t>(row - grid.data());
}

void postToGrid(std::vector<tables::Row>& grid, const SizeLine& line) {
    tables::Row* row = findLine(grid, line.reference, line.colour);
    if (row == nullptr) return;
    writeQuantities(*row, line);
}

OrderLineKeeper::OrderLineKeeper(const common::Station& station, const LineTarget& target)
    : station_{station}, target_{target} {}

tables::KeyValues OrderLineKeeper::keyOf(const OrderHeader& header, const std::string& reference,
                                         const std::string& colour) const {
    const std::string& order = target_.keyedByProductionOrder ? header.productionOrder : header.number;
    return {order, reference, colour};
}

Result<void> OrderLineKeeper::post(const OrderHeader& header, std::vector<tables::Row>& grid,
                                   const SizeLine& line) const {
    tables::Table stored = station_.open(target_.table);
    tables::Row* gridRow = findLine(grid, line.reference, line.colour);
    const tables::Row source = gridRow != nullptr ? *gridRow : stored.blank();

    const auto found = stored.find(target_.byLine, keyOf(header, line.reference, line.colour));
    Result<std::optional<tables::LockedRow>> locked = lockAsShown(stored, found, source);
    if (!locked) return locked.error();
    tables::RecordNumber written = 0;
    if (*locked) {
        fillStored(**locked, source, header, line, station_.emp());
        (*locked)->commit();
        written = (*locked)->number();
    } else {
        tables::Row added = stored.blank();
        fillStored(added, source, header, line, station_.emp());
        written = stored.append(added);
    }
    // The grid row is the line as this station last knew it stored: the next post holds to it.
    if (gridRow != nullptr) *gridRow = stored.read(written).value();
    postToGrid(grid, line);
    return {};
}

bool OrderLineKeeper::remove(const OrderHeader& header, std::vector<tables::Row>& grid, const std::string& reference,
                             const std::string& colour) const {
    if (!station_.ask("Confirma excluir registro", common::Proposed::no)) return false;

    tables::Table stored = station_.open(target_.table);
    tables::Row* row = findLine(grid, reference, colour);
    const auto found = stored.find(target_.byLine, keyOf(header, reference, colour));
    if (row != nullptr || found) {
        std::optional<tables::LockedRow> locked;
        if (row != nullptr) {
            Result<std::optional<tables::LockedRow>> shown = lockAsShown(stored, found, *row);
            if (!station_.succeeded(shown)) {
                if (!tables::isHeld(shown.error())) (void)takeAgain(header, grid, reference, colour);
                return false;
            }
            locked = *std::move(shown);
        } else {
            locked = station_.locked(stored.lock(*found));
            if (!locked) return false;
        }
        if (locked) locked->remove();
    }
    if (row != nullptr) grid.erase(grid.begin() + (row - grid.data()));
    if (grid.empty()) grid.push_back(stored.blank());
    return true;
}

std::optional<std::size_t> OrderLineKeeper::takeAgain(const OrderHeader& header, std::vector<tables::Row>& grid,
                                                      const std::string& reference, const std::string& colour) const {
    tables::Row* row = findLine(grid, reference, colour);
    if (row == nullptr) return std::nullopt;
    tables::Table stored = station_.open(target_.table);
    if (const auto now = stored.find(target_.byLine, keyOf(header, reference, colour))) {
        *row = *now;
    } else {
        // Its row went, and what the line had stored with it.
        tables::Row unstored = stored.blank();
        unstored.copyFrom(*row);
        SizeLine none = lineOf(unstored);
        none.quantities = {};
        writeQuantities(unstored, none);
        *row = unstored;
    }
    return static_cast<std::size_t>(row - grid.data());
}

bool postOrTakeAgain(const common::Station& station, const OrderLineKeeper& keeper, const OrderHeader& header,
                     forms::VectorRows<tables::Row>& rows, std::vector<tables::Row>& grid, SizeLine& line) {
    const Result<void> posted = keeper.post(header, grid, line);
    if (posted) return true;
    station.succeeded(posted);
    if (!tables::isChanged(posted.error()) && !tables::isMissing(posted.error())) return false;
    if (const std::optional<std::size_t> place = keeper.takeAgain(header, grid, line.reference, line.colour)) {
        line.quantities = lineOf(grid[*place]).quantities;
        rows.select(*place);
        rows.refuse(posted.error().message());
    }
    return false;
}

std::vector<tables::Row> OrderLineKeeper::linesOf(const std::string& key) const {
    tables::Table stored = station_.open(target_.table);
    const tables::IndexDef& byOrder = target_.keyedByProductionOrder ? data::ordpro::byOrdem : data::envio::byLote;
    return stored.matching(byOrder, {key}).toVector();
}

}  // namespace orvak::stock::production
