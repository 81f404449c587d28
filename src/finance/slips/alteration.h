#pragma once

#include <optional>

#include "common/station/station.h"
#include "platform/tables/row.h"

namespace orvak::finance::slips {

/// The alteration command for the title's slip, with its value of now.
std::string alterationText(const tables::Row& title);

/// `GerabolTEC_ALT`: writes the alteration of the title's slip to its present value and submits it. Answers the
/// title as stored afterwards; nothing when it was not changed.
std::optional<tables::Row> alterSlip(common::Station& station, const tables::Row& title);

/// `alterarBoltec`: submits `INCLUIRALTERACAO.TXT` as it stands, has the service make the alteration remittance,
/// shows the slips that it carries and keeps its text in `REMESSA.TXT`. The slip keeps its id.
std::optional<tables::Row> submitAlteration(common::Station& station, const tables::Row& title);

}  // namespace orvak::finance::slips
