#pragma once

#include <vector>

#include "common/station/folders.h"
#include "platform/base/result.h"
#include "platform/os/file_system.h"

// The table `pastatr` of the program folder, from which the user picks a company at every start.
namespace orvak::common {

/// In stored order. A new installation gets its list, with one company in C:\ORVAK-e\dados.
std::vector<Company> listCompanies(const os::FileSystem& files);

/// `novaemp`: adds to the list; the folders are made when the company is first chosen. An empty network folder means
/// its own. Refuses a blank name, a folder that is not absolute or is too long to store, and one already listed.
Result<void> addCompany(const os::FileSystem& files, const Company& company);

}  // namespace orvak::common
