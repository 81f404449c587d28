#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/station/station.h"
#include "fiscal/transport/manifest.h"

// The dialogs of an MDF-e's issue and of its events.
namespace orvak::transport {

/// The totals of a load, as the dialog leaves them.
struct Load {
    Decimal count;
    Decimal value;
    Decimal weight;

    bool isWhole() const { return count > 0 && value > 0 && weight > 0; }
};

/// `mdfecomp`, "Dados da Carga": the count of documents, the cargo's value and its weight, written into every row of
/// the control with the unloading state where it is blank. Left by Esc, nothing is written and the stored totals are
/// answered.
Load askLoad(common::Station& station, std::string_view control);

/// `percurso` and `menmdfe`: where the trip starts, the states it crosses, where it ends, where it is loaded and what
/// it adds. The states are kept in `percurso`, the final one in every row's `uffim`. Nothing when the operator leaves.
std::optional<Trip> askTrip(common::Station& station, std::string_view control);

/// `tbencerra`: the open MDF-e, one a line; the chosen one's control number.
std::optional<std::string> pickOpenManifest(common::Station& station);

/// The unloading towns, by their IBGE codes; the chosen one's code.
std::optional<std::string> pickTown(common::Station& station);
/// The name of a town of `tabmun`; empty for none.
std::string townName(const common::Station& station, std::string_view code);

}  // namespace orvak::transport
