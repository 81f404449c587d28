#pragma once

#include "common/station/station.h"

namespace orvak::startup {

/// Whether the row of `empresa` says enough about the company to issue documents in its name.
bool isComplete(const tables::Row& company);
/// Whether the record that the notes are issued under names a firm: the company's form writes it on "Salvar", and
/// "Sair" leaves it as it was, blank on a new installation, however complete the company's own record.
bool namesEmitter(const tables::Row& branch);

/// `dempr`: edits `empresa` in place. "Salvar" also makes it the emitter in `filial`.
void editCompanyData(common::Station& station);

}  // namespace orvak::startup
