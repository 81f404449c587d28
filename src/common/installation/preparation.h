#pragma once

#include "common/station/station.h"
#include "data/table_folders.h"

// What every start does to the folders before a screen opens, in this order. Each step makes only what is missing.
namespace orvak::common {

/// CONFIG.INI as the program delivers it.
std::string deliveredSwitches();

/// Before a company is chosen: the program's folder tree, the masters of CONFIG.INI and ORVAK.INI, and `envremu`.
void prepareProgramFolder(const os::FileSystem& files, Date today);

/// The company's folder with its copies of the reference tables, CONFIG.INI and `config`; then reads the switches.
/// A new company's CONFIG.INI is a copy of the program folder's master.
/// It writes nothing to a terminal's network folder.
void prepareCompanyFolder(Station& station);
/// Its first part: the company's folders and CONFIG.INI, whose switches it then reads, all that putting back a job cut
/// short needs.
void prepareCompanySwitches(Station& station);
/// Its second part: the company's copies of the reference tables, and `config`.
void prepareReferenceTables(const Station& station);

/// Every other table, with the installation's settings as the first values of the mail account and remote database.
/// The user is told of each side copy of an earlier upgrade that did not come back whole, and the start goes on.
void prepareTables(const Station& station);

/// This month's folders of the sender, the XML archive and the credit bureau, for the company's CNPJ.
void prepareMonthFolders(const Station& station);

/// The station's folders as the table set-up and the maintenance jobs take them.
data::TableFolders tableFoldersOf(const Station& station);

}  // namespace orvak::common
