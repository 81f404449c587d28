#pragma once

#include "common/station/station.h"

namespace orvak::exchange {

/// The listing step: every `R*.zip` of `C:\LER` into `envarq`, oldest first.
void listRemittanceFiles(const common::Station& station);

/// `remdata`, "Arquivo  Remessa por  Data": the files that `envarq` lists; picking one prepares a mail of it to
/// support, with the company's name and contact. It empties `envarq` when it closes.
void showRemittanceFiles(common::Station& station);

}  // namespace orvak::exchange
