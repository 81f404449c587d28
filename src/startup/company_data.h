#pragma once

#include "common/station/station.h"

namespace orvak::startup {

/// Whether the row of `empresa` says enough about the company to issue documents in its name.
bool isComplete(const tables::Row& company);

/// `dempr`: edits `empresa` in place. "Salvar" also makes it the emitter in `filial`.
void editCompanyData(common::Station& station);

}  // namespace orvak::startup
