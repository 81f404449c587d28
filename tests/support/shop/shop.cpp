/*
 * Builds a shop for one test by copying a ready installation into a temporary folder and opening a
 * logged-in station on the copy. The helpers write and read the tables through that station, and
 * Shop keeps no rows of its own, so a test sees what is stored. restart() and terminal() open
 * further stations: the first on the same folders, the second with a company folder of its own and
 * the shop's network folder.
 */
#include "support/shop/shop.h"

#include <filesystem>

#include "common/access/permissions.h"
#include "common/installation/company_list.h"
#include "common/installation/preparation.h"
#include "common/numbering/sale_numbers.h"
#include "common/settings/installation_settings.h"
#include "common/stock/movement_sum.h"
#include "data/seeds.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/lote.h"
#include "data/tables/matprim.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::support {
namespace {

using tables::Row;
using tables::TableDef;

// Names the first key value alone, so the key must hold at least one value.
Error noSuchRow(const TableDef& table, const tables::KeyValues& key) {
    return {ErrorNumber::invalidArgument, format("{} has no row '{}'", table.name, key.values.front().text())};
}

void logIn(common::Station& station) {
    station.admit({demo::userName, demo::userCode}, common::Permissions{});
}

}  // namespace

// What a test put in `installed` wins over the fallback, so a test can replace one component and
// leave the others to the fallback.
Result<std::shared_ptr<os::Component>> Components::create(std::string_view progId) {
    if (const auto found = installed.find(progId); found != installed.end()) return found->second;
    if (fallback) return fallback->create(progId);
    return Error{ErrorNumber::componentNotInstalled, format("O componente {} não está instalado", progId)};
}

Shop::Shop(const demo::Firm& firm) : clock{{Date::fromIso(ORVAK_SHOP_DAY), 10, 30, 0}} {
    // The build makes the installation once; copying it takes a fraction of the time.
    std::filesystem::copy(ORVAK_SHOP_TEMPLATE, root.folder(), std::filesystem::copy_options::recursive);

    desktop.setTitle(std::string{common::versionTitle});
    // The list of companies is read from the copied files, so the copy has to come first, and the
    // template must hold at least one company.
    station_ = std::make_unique<common::Station>(devices(), common::listCompanies(files()).front());
    files().replace(station_->folders().company / "CONFIG.INI", common::deliveredSwitches());
    // The template already stands for the default firm, so configuring is left out for it. For
    // another firm, a refused value throws here and the test stops before it starts.
    if (firm != demo::Firm{}) demo::configure(*station_, firm).orThrow();
    logIn(*station_);
}

Shop::~Shop() = default;

void Shop::restart() {
    // The new station is complete before the assignment destroys the old one. References taken
    // earlier, ShopTest::station among them, still point to the old one, so after a restart go
    // through station() again.
    station_ = std::make_unique<common::Station>(devices(), common::listCompanies(files()).front());
    logIn(*station_);
}

common::Devices Shop::devices() {
    return {files(), clock, shell, components, &desktop};
}

std::unique_ptr<common::Station> Shop::terminal(const std::string& number) {
    return terminal(number, desktop);
}

std::unique_ptr<common::Station> Shop::terminal(const std::string& number, forms::Desktop& itsDesktop) {
    // Number "02" gives the folder C:\terminal02. The network folder is the shop's own, which is
    // how both stations come to work on the same tables.
    const common::Company company{station_->company().name, "C:\\terminal" + number, station_->folders().network};
    common::Devices itsDevices = devices();
    itsDevices.desktop = &itsDesktop;
    auto terminal = std::make_unique<common::Station>(itsDevices, company);
    prepareCompanyFolder(*terminal);
    terminal->change(data::config::table, [&](Row& row) {
        // The copy comes first because it would overwrite the number. The terminal thus has the
        // shop's settings as they are now, but for its own two fields; later changes to the shop's
        // settings are not carried over here.
        row.copyFrom(station_->config()).set(data::config::nterminal, number).set(data::config::computador, number);
    });
    prepareTables(*terminal);
    logIn(*terminal);
    return terminal;
}

void Shop::store(const TableDef& table, const Row& row) {
    tables::Table stored = station_->open(table);
    // The code field and index of estoque serve for customers and suppliers too, so a table stored
    // this way must have a code column and index that they fit.
    if (const auto old = stored.find(data::estoque::byCodigo, row[data::estoque::codigo])) {
        stored.update(*old, [&row](Row& changed) { changed.copyFrom(row); }).orThrow();
    } else {
        stored.append(row);
    }
}

void Shop::product(const std::string& code, const demo::Product& product) {
    store(data::estoque::table, demo::productRow(*station_, code, product));
}

void Shop::customer(const std::string& code, const demo::Party& party) {
    store(data::cliente::table, demo::customerRow(*station_, code, party));
}

void Shop::supplier(const std::string& code, const demo::Party& party) {
    store(data::forneced::table, demo::supplierRow(*station_, code, party));
}

std::string Shop::sale(const demo::Sale& sale) {
    // The number is taken before the rows are made, since header, items and title are all built
    // with it.
    std::string nota = common::takeSaleNumber(*station_).value();
    const demo::SaleRows rows = demo::SaleWriter{*station_}.rowsOf(nota, sale);
    station_->open(data::notasaid::table).append(rows.header);
    station_->open(data::saida::table).appendAll(rows.items);
    station_->open(data::receber::table).append(rows.title);
    return nota;
}

void Shop::add(const TableDef& table, std::string_view rows) {
    // Makes the file if it is not there yet, so a test can fill a table that the installation
    // lacks.
    station_->file(table).openOrCreate().appendAll(data::parseRows(table, rows));
}

void Shop::empty(const TableDef& table) {
    station_->file(table).create();
}

void Shop::set(const TableDef& table, const tables::FieldSpec& field, const tables::Value& value) {
    station_->change(table, [&](Row& row) { row.setValue(field, value); });
}

void Shop::set(const TableDef& table, const tables::IndexDef& index, const tables::KeyValues& key,
               const tables::FieldSpec& field, const tables::Value& value) {
    tables::Table stored = station_->open(table);
    // A key without rows throws, so that a mistyped key does not pass as a change that was made.
    if (!stored.contains(index, key)) throw noSuchRow(table, key);
    stored.updateAll(stored.matching(index, key), [&](Row& row) { row.setValue(field, value); }).orThrow();
}

void Shop::setWhere(const TableDef& table, const tables::FieldSpec& match, const tables::Value& value,
                    const tables::FieldSpec& field, const tables::Value& changed) {
    tables::Table stored = station_->open(table);
    // Compares text with the padding trimmed, so a stored "5102  " matches "5102".
    const auto matches = [&](const Row& row) { return trim(row.value(match).text()) == trim(value.text()); };
    if (std::ranges::none_of(stored.rows(), matches)) throw noSuchRow(table, {value});
    // The update visits every row and the callback picks out the matching ones. It tests a row
    // before changing it, so `match` and `field` may be the same column.
    stored
        .updateAll(stored.rows(),
                   [&](Row& row) {
                       if (matches(row)) row.setValue(field, changed);
                   })
        .orThrow();
}

void Shop::config(const tables::FieldSpec& field, const tables::Value& value) {
    set(data::config::table, field, value);
}

void Shop::profile(int number) {
    config(data::config::mrelf, number);
}

void Shop::setting(std::string_view key, std::string_view value) {
    common::writeSetting(files(), key, value);
}

tables::LockedRow Shop::hold(const TableDef& table, const tables::IndexDef& index, const tables::KeyValues& key) {
    // The table opened here is gone when the call returns; the answer alone keeps the row held, so
    // the caller must store it.
    return station_->open(table).lock(index, key).value();
}

tables::LockedRow Shop::hold(const TableDef& table) {
    return station_->open(table).lockFirst().value();
}

Row Shop::row(const TableDef& table, const tables::IndexDef& index, const tables::KeyValues& key) const {
    auto found = station_->open(table).find(index, key);
    if (!found) throw noSuchRow(table, key);
    return std::move(*found);
}

std::vector<Row> Shop::rows(const TableDef& table) const {
    return station_->open(table).rows().toVector();
}

Row Shop::header(const std::string& nota) const {
    return row(data::notasaid::table, data::notasaid::byNota, nota);
}

void Shop::entriesForBalances() {
    namespace entra = data::entra;
    // Lots first: a lot's entry moves its product too.
    for (const tables::TableDef* goods : {&data::lote::table, &data::estoque::table, &data::matprim::table}) {
        // A shop need not have all three tables; one without a file has no balances to explain.
        if (!station_->file(*goods).exists()) continue;
        const common::MovementBalance& balance = *common::movementBalanceOf(*goods);
        // Made anew for each table, after the entries of the table before were appended, so the
        // sums for products can take in those just written for lots.
        common::BalancesFromMovements movements{[&](const TableDef& table) { return station_->open(table); }};
        tables::Table entries = station_->open(balance.ledger.entries);
        std::vector<Row> missing;
        for (const Row& row : station_->open(*goods).rows()) {
            if (balance.isLot && row[data::lote::lote].empty()) continue;
            // What the movements do not yet explain. With no movements, a lot of 30 gets an entry
            // of 30; its product, with a balance of 100, then has 30 explained and gets 70. The
            // difference is negative when the movements exceed the balance.
            const Decimal quantity = row[balance.field] - movements.of(balance, row);
            if (quantity.isZero()) continue;
            Row entry = entries.blank();
            // A lot's entry takes the company from the station, the others from their own row.
            entry.set(entra::emp, balance.isLot ? station_->emp() : row[data::estoque::emp]);
            entry.set(entra::codigo, row[data::estoque::codigo]).set(entra::n_fiscal, "INICIAL");
            if (balance.isLot) entry.set(entra::lote, row[data::lote::lote]);
            missing.push_back(entry.set(entra::quant_e, quantity).set(entra::dataen, station_->day()));
        }
        // Appended after the loop, so the entries do not change while the sums for this table are
        // being taken.
        entries.appendAll(missing);
    }
}

Decimal Shop::stockOf(const std::string& product) const {
    return row(data::estoque::table, data::estoque::byCodigo, product)[data::estoque::quant];
}

}  // namespace orvak::support

namespace orvak::support {

std::vector<os::Path> Shop::ownFolderNames() {
    const os::Path data = station_->folders().company;
    const os::Path link = "C:\\ATALHO";
    // Makes the link once, so the function can be called again in the same test.
    if (!files().exists(link)) root.link(link, data);
    // Spelled with a way up and back, which no join may hold.
    const os::Path upAndBack{data.text() + "\\..\\" + data.name()};
    // For a data folder C:\orvak\loja, the second name is C:\ORVAK\LOJA\. and the third
    // C:\orvak\loja\..\loja: other spellings of one folder, which a plain comparison of text would
    // take for different ones.
    return {data,
            os::Path{upper(data.text()) + "\\."},
            upAndBack,
            station_->folders().program,
            os::Path{data.drive() + "\\"},
            link};
}

std::map<std::string, std::size_t> Shop::dataDigests() {
    std::map<std::string, std::size_t> digests;
    for (const os::Path& file : files().list(station_->folders().company / "*.*")) {
        // The test ignores case and looks at the start of the name, so CONFIG.INI is left out
        // along with the table's files. The digests come from std::hash, so compare them within
        // one run and do not store them.
        if (!lower(file.name()).starts_with("config."))
            digests[file.name()] = std::hash<std::string>{}(files().read(file));
    }
    return digests;
}

}  // namespace orvak::support
