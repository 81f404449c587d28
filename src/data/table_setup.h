#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/table_folders.h"

// Makes the data folders fit this version of the program: missing tables are created with their first rows, old
// layouts are upgraded with the rows they hold, and work tables are emptied. Whenever it is interrupted, every table is
// whole, and the next run completes the work.
//
// All of these throw, naming the file, when a table is damaged or must be upgraded while another workstation uses it.
namespace orvak::data {

/// The installation's settings from which empty settings tables are filled.
struct SetupDefaults {
    std::string smtpServer = {};
    std::string mailSender = {};
    std::string mailPassword = {};
    std::string databaseServer = {};  ///< Of the remote SQL database.
    std::string databasePassword = {};
    std::string customerBase = {};  ///< The connection string of the customer base shared with the head office.
    /// Shows the user a message and returns once it is closed: the setup has one, before it upgrades `cfopestor`.
    std::function<void(std::string_view)> tell = {};
};

/// `creadbf`, run at every start. The server sets up both folders; a terminal only its company folder and the few
/// shared tables that it cannot start without. A work table that is in use is left alone. Answers what the user is to
/// be told: of each side copy of an earlier upgrade that did not come back whole, and where it is kept.
std::vector<std::string> setUpTables(const TableFolders& folders, const SetupDefaults& defaults = {});

/// `CreaDBFConfig`: sets up `config` alone, which the start needs before the rest, and chooses a sender if none is.
/// Answers as `setUpTables`.
std::vector<std::string> setUpConfig(const TableFolders& folders);

/// Sets up one table in any folder, as `pastatr` and `envremu` in the program folder.
/// Answers whether it was created or rebuilt.
bool setUpTable(const tables::TableFile& file);

/// Whether the table, which must exist, has a layout that `setUpTable` would replace.
bool needsUpgrade(const tables::TableFile& file);

/// `CREATABELAS`, as a SPED run begins: empties the register tables and describes the fiscal printer in `blc400`.
/// Fails, having changed nothing, when another workstation is using one of them.
Result<void> resetSpedTables(const TableFolders& folders);

/// `CreaDBFEstoqueMMMMMM`: takes `estoque` back to its layout of 110 fields, keeping the rows.
Result<void> shortenProductTable(const TableFolders& folders);

}  // namespace orvak::data
