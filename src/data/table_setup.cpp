#include "data/table_setup.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/master_tables.h"
#include "data/printer_registers.h"
#include "data/printer_serial.h"
#include "data/seeds.h"
#include "data/side_copies.h"
#include "data/tables/blc400.h"
#include "data/tables/catalogue.h"
#include "data/tables/cfopestor.h"
#include "data/tables/cfopnfdf.h"
#include "data/tables/cnpjest.h"
#include "data/tables/conect.h"
#include "data/tables/config.h"
#include "data/tables/email.h"
#include "data/tables/estoque.h"
#include "data/tables/matprim.h"
#include "data/writes_aside.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/odbc/connection.h"
#include "platform/os/folder_names.h"

namespace orvak::data {
namespace {

using tables::FieldSpec;
using tables::Folder;
using tables::Layout;
using tables::Row;
using tables::Table;
using tables::TableDef;
using tables::TableFile;
using When = tables::RebuildRule::When;

bool isSpedTable(const TableDef& table) {
    return table.name.starts_with("bl");
}

bool isWorkTable(const TableDef& table) {
    return table.rebuild.when == When::always && table.rebuild.empty;
}

/// False for the tables that come into being some other way, or whose absence means something.
bool isMadeAtStart(const TableDef& table) {
    if (table.folder == Folder::program || table.perWorkstation) return false;
    if (hasMaster(table)) return isOneOf(table.name, {"errod", "ufaliq"});
    // A cutting control keeps its plan and its lots in files named after its order. The food labels are a module that
    // is installed by putting its table in the network folder: its absence switches the screen off.
    return !isOneOf(table.name, {"outroest", "graplan", "clote", "cozinha"}) && !isPrinterRegister(table);
}

bool isMadeByTerminals(const TableDef& table) {
    if (table.folder == Folder::company) return table.name != "ufaliq";
    return isOneOf(table.name, {"tabuni", "abertura", "filial", "tbpag", "admcar", "bande"});
}

bool isOutdated(const Layout& layout, const tables::RebuildRule& rule) {
    const auto isMissing = [&](const FieldSpec& field) { return !layout.has(field); };
    const auto isNarrow = [&](const FieldSpec& field) {
        return isMissing(field) || layout.find(field)->width < field.width;
    };
    switch (rule.when) {
        case When::never:
            return false;
        case When::always:
            return true;
        case When::without:
            return std::ranges::any_of(rule.fields, isMissing);
        case When::under:
            return layout.fieldCount() < rule.fieldCount;
        case When::narrower:
            return std::ranges::any_of(rule.fields, isNarrow);
    }
    return false;
}

void seedIfEmpty(const TableFile& file) {
    Table table = file.open();
    if (table.empty()) table.appendAll(firstRows(*file.definition()));
}

/// The tables that this station's start sets up.
bool isSetUpHere(const TableFolders& folders, const TableDef& table) {
    if (!isMadeAtStart(table)) return false;
    if (isSpedTable(table)) return folders.isServer();
    return folders.isServer() || isMadeByTerminals(table);
}

/// Those of them that it makes anew or rebuilds to their layout each time.
bool isMadeAnewHere(const TableFolders& folders, const TableDef& table) {
    return table.rebuild.when == When::always && isSetUpHere(folders, table);
}

/// Whether the name leads to another file than its own: it is a link, or another name of a file of ours kept there
/// under another name. A backup's copy under the same name is the same table, kept as ever.
bool leadsToAnotherFile(const os::FileSystem& files, os::FolderNames& names, const os::Path& name) {
    // Asked first, since they are cheap and answer for nearly every name at nearly every start: most indexes and memos
    // of the work tables are missing.
    if (!names.mayHold(name) || files.isPlainFile(name)) return false;
    if (files.resolved(name) != files.resolved(name.parent()) / name.name()) return true;
    const std::optional<os::Path> other = files.keptFileReachedAs(name);
    return other && !equalIgnoringCase(other->name(), name.name());
}

/// Where a name of the start's tables leads to another file, that name has nothing of its own there. An index name
/// goes, to be built at first use; a table that the start makes anew (its own name or its memo's) is given a file of
/// its own and made anew with its first rows. This comes before the tables are set up, so the file that the name led
/// to, one of our tables perhaps, is then written under its own name as ever and the start goes on.
void separateNamesThatLeadElsewhere(const TableFolders& folders) {
    const os::FileSystem& files = folders.files;
    // Only the names already judged are written meanwhile.
    os::FolderNames names{files};
    const auto leadsElsewhere = [&](const os::Path& name) { return leadsToAnotherFile(files, names, name); };
    for (const TableDef* table : allTables()) {
        const bool madeAnew = isMadeAnewHere(folders, *table);
        if (!madeAnew && !isSetUpHere(folders, *table)) continue;
        const TableFile file = folders.file(*table);
        for (const tables::IndexDef* index : table->indexes) {
            if (leadsElsewhere(file.indexPath(*index))) std::ignore = files.remove(file.indexPath(*index));
        }
        if (!madeAnew || (!leadsElsewhere(file.path()) && !leadsElsewhere(file.memoPath()))) continue;
        files.giveOwnFile(file.path());
        files.giveOwnFile(file.memoPath());
        file.create().appendAll(firstRows(*table));
    }
}

/// Most starts find a work table as the last one left it, and writing nothing keeps them quick.
bool isUntouched(const Table& table, const TableDef& definition) {
    return table.recordCount() == 0 && table.layout() == Layout{definition.fields, definition.level} &&
           firstRows(definition).empty();
}

Result<void> resetWorkTable(const TableFile& file) {
    const TableDef& definition = *file.definition();
    if (Result<Table> old = file.openExclusive()) {
        if (isUntouched(*old, definition)) return {};
    } else if (tables::isHeld(old.error())) {
        return old.error();
    }
    file.create().appendAll(firstRows(definition));
    return {};
}

/// Empties a work table that the job has in exclusive use, in the schema's layout and with its first rows.
void resetHeldWorkTable(Table& table, const TableDef& definition) {
    if (isUntouched(table, definition)) return;
    if (!(table.layout() == Layout{definition.fields, definition.level})) {
        table.restructure(definition.fields, definition.level);
    }
    table.clear();
    table.appendAll(firstRows(definition));
}

/// The SPED work tables, each in exclusive use, or none of them while another workstation uses one. A table that is
/// missing or damaged is answered without a use, to be made anew.
using ClaimedTables = std::vector<std::pair<const TableDef*, std::optional<Table>>>;

Result<ClaimedTables> claimSpedWorkTables(const TableFolders& folders) {
    ClaimedTables claimed;
    for (const TableDef* table : allTables()) {
        if (!isSpedTable(*table) || !isWorkTable(*table)) continue;
        const TableFile file = folders.file(*table);
        if (!file.exists()) {
            claimed.emplace_back(table, std::nullopt);
            continue;
        }
        Result<Table> held = file.openExclusive();
        if (!held && tables::isHeld(held.error())) return held.error();
        claimed.emplace_back(table, held ? std::optional<Table>{std::move(*held)} : std::nullopt);
    }
    return claimed;
}

void describeFiscalPrinter(const TableFolders& folders) {
    const Row settings = folders.file(config::table).open().firstOrBlank();
    if (settings[config::modeloecf].empty()) return;

    Row printer{blc400::table};
    printer.set(blc400::campo1, "C400").set(blc400::campo2, "2D").set(blc400::campo3, settings[config::modeloecf]);
    printer.set(blc400::campo4, trim(unscramble(settings[config::cnsfe]))).set(blc400::campo5, "001");
    folders.file(blc400::table).open().append(printer);
}

/// A terminal only adds what is missing, and the server gives way, since another workstation may be in a SPED run.
void setUpSpedTables(const TableFolders& folders) {
    for (const TableDef* table : allTables()) {
        if (!isSpedTable(*table)) continue;
        const TableFile file = folders.file(*table);
        if (!file.exists()) createWithRows(file, firstRows(*table));
    }
    if (folders.isServer()) static_cast<void>(resetSpedTables(folders));
}

void fillIfBlank(Row& row, const tables::TextField& field, std::string_view value) {
    if (row[field].empty()) row.set(field, value);
}

void changeConfig(const TableFolders& folders, const std::function<void(Row&)>& change) {
    const TableFile file = folders.file(config::table);
    const bool renewed = setUpTable(file);
    seedIfEmpty(file);

    Table table = file.open();
    const auto changeRow = [&](Row& row) {
        if (renewed) {
            fillIfBlank(row, config::tpamb, "1");
            fillIfBlank(row, config::tpemit, "2");
            fillIfBlank(row, config::tiporel, "S");
            fillIfBlank(row, config::tipoint, "A");
            fillIfBlank(row, config::serienfce, "1");
            fillIfBlank(row, config::tpemis, "1");
        }
        change(row);
    };
    table.update(table.firstOrBlank(), changeRow).orThrow();
}

void completeConfig(const TableFolders& folders, const SetupDefaults& defaults) {
    // A password that holds a semicolon or a brace goes in braces, or the driver would be given only its first part.
    const std::string connection =
        format("DRIVER={{MySQL ODBC 3.51 Driver}};Port = 3306;Server={};Database=web;Uid=root;PASSWORD={}",
               defaults.databaseServer, odbc::connectionValue(defaults.databasePassword));
    changeConfig(folders, [&](Row& row) {
        if (row[config::descmax] == 0) row.set(config::descmax, 100);
        fillIfBlank(row, config::conexao, connection);
        fillIfBlank(row, config::atvmenu, "S");
    });
}

void setUpCustomerBase(const TableFolders& folders, const SetupDefaults& defaults) {
    const TableFile file = folders.file(conect::table);
    setUpTable(file);
    Table table = file.open();
    if (table.empty()) table.append(table.blank().set(conect::conexao, defaults.customerBase));
}

void setUpMailSettings(const TableFolders& folders, const SetupDefaults& defaults) {
    const TableFile file = folders.file(email::table);
    if (file.exists()) return;

    std::vector<Row> rows = firstRows(email::table);
    Row& account = rows.front();
    account.set(email::em1, defaults.smtpServer).set(email::em7, defaults.mailPassword);
    account.set(email::em2, defaults.mailSender).set(email::em6, defaults.mailSender);
    createWithRows(file, rows);
}

void indexSupplierCodes(const TableFile& file) {
    for (const tables::IndexDef* index : cnpjest::table.indexes) {
        if (file.files().exists(file.indexPath(*index))) continue;

        // While a terminal has the table, the index is simply built when it is first needed.
        if (Result<Table> table = file.openExclusive()) {
            table->pack();
            table->reindex();
        }
    }
}

}  // namespace

std::vector<std::string> setUpTables(const TableFolders& folders, const SetupDefaults& defaults) {
    folders.files.makeFolder(folders.company);
    separateNamesThatLeadElsewhere(folders);
    removeWritesAside(folders);
    std::vector<std::string> notices = takeBackSideCopies(folders);
    setUpMailSettings(folders, defaults);
    completeConfig(folders, defaults);
    setUpCustomerBase(folders, defaults);
    for (const TableDef* table : allTables()) {
        if (!isMadeAtStart(*table) || isSpedTable(*table)) continue;
        if (!folders.isServer() && !isMadeByTerminals(*table)) continue;
        const TableFile file = folders.file(*table);
        // The reversal CFOPs have always announced their upgrade, with a box that only says "OK1".
        if (table == &cfopestor::table && defaults.tell && file.exists() && needsUpgrade(file)) defaults.tell("OK1");
        setUpTable(file);
    }
    if (folders.isServer()) {
        seedIfEmpty(folders.file(cfopnfdf::table));
        indexSupplierCodes(folders.file(cnpjest::table));
        setUpPrinterRegisters(folders);
    }
    setUpSpedTables(folders);
    return notices;
}

std::vector<std::string> setUpConfig(const TableFolders& folders) {
    folders.files.makeFolder(folders.company);
    separateNamesThatLeadElsewhere(folders);
    // Before the settings row is made, which the copy's would only follow.
    std::vector<std::string> notices;
    takeBackSideCopy(folders, config::table, notices);
    changeConfig(folders, [](Row& row) {
        fillIfBlank(row, config::tipoint, "A");
        row.set(config::atvmenu, "S");
    });
    return notices;
}

bool setUpTable(const TableFile& file) {
    const TableDef& table = *file.definition();
    if (!file.exists()) {
        createWithRows(file, firstRows(table));
    } else if (isWorkTable(table)) {
        return resetWorkTable(file).ok();
    } else if (!needsUpgrade(file)) {
        return false;
    } else if (table.rebuild.empty) {
        file.create();
    } else if (table.rebuild.when == When::always) {
        // Made anew to be sure of its layout, which a table in use keeps until the next start.
        const Result<void> rebuilt = file.rebuild(firstRows(table));
        if (!rebuilt && tables::isHeld(rebuilt.error())) return false;
        rebuilt.orThrow();
    } else {
        // Seeded in the copy built aside, since a later start leaves a table of this layout alone, even empty.
        file.rebuild(isSeededOnUpgrade(table) ? firstRows(table) : std::vector<Row>{}).orThrow();
    }
    if (!table.indexes.empty()) file.open().reindex();
    return true;
}

bool needsUpgrade(const TableFile& file) {
    const tables::RebuildRule& rule = file.definition()->rebuild;
    return rule.when != When::never && isOutdated(file.open().layout(), rule);
}

Result<void> resetSpedTables(const TableFolders& folders) {
    {
        Result<ClaimedTables> claimed = claimSpedWorkTables(folders);
        if (!claimed) return claimed.error();
        for (auto& [table, held] : *claimed) {
            if (held) {
                resetHeldWorkTable(*held, *table);
            } else {
                folders.file(*table).create().appendAll(firstRows(*table));
            }
        }
    }
    for (const TableDef* table : allTables()) {
        if (isSpedTable(*table) && !isWorkTable(*table)) setUpTable(folders.file(*table));
    }
    describeFiscalPrinter(folders);
    return {};
}

Result<void> shortenProductTable(const TableFolders& folders) {
    constexpr int priceDecimals = 4;
    std::vector<FieldSpec> fields{matprim::table.fields.begin(), matprim::table.fields.end()};
    std::ranges::find(fields, estoque::venda.id, &FieldSpec::id)->decimals = priceDecimals;
    fields.insert(fields.end(), {estoque::ingredien, estoque::informacao, estoque::classi, estoque::csosn});

    const TableFile file = folders.file(estoque::table);
    Result<Table> products = file.exists() ? file.openExclusive() : file.create();
    if (!products) return products.error();
    products->restructure(fields);
    return {};
}

}  // namespace orvak::data
