#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/station/station.h"
#include "platform/tables/row.h"

// The slip steps work on receivables as `receber` stores them, so that what the component answers reaches every
// station and is there when the account card is opened again.
namespace orvak::finance::slips {

/// The title of that customer and number, both compared whole.
std::optional<tables::Row> findTitle(const common::Station& station, const std::string& codigo,
                                     const std::string& numero);

/// Writes `change` into the stored title under a lock, and answers the title as stored. Nothing, after telling the
/// user, when another terminal holds it or it is no longer there.
std::optional<tables::Row> changeTitle(const common::Station& station, const tables::Row& title,
                                       const std::function<void(tables::Row&)>& change);

}  // namespace orvak::finance::slips
