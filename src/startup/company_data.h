#pragma once

#include "common/station/station.h"

namespace orvak::startup {

/// Whether the row of `empresa` says enough about the company to issue documents in its name.
bool isComplete(const tables::Row& company);

/// Whether `empresa` is complete and "Salvar" has made it the emitter in `filial`. The fields edit `empresa` as they
/// are typed, so a visit left by "Sair" may have completed it without giving the documents an emitter.
bool isRecorded(const common::Station& station);

/// `dempr`: edits `empresa` in place. "Salvar" also makes it the emitter in `filial`.
void editCompanyData(common::Station& station);

}  // namespace orvak::startup
