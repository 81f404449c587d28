#pragma once

#include "common/station/station.h"

namespace orvak::registers {

/// `dempr1`: edits the company's own record in place. "Salvar" also makes it the emitter of the documents, `filial`.
void editCompanyData(common::Station& station);

}  // namespace orvak::registers
