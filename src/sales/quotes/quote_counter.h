#pragma once

#include "common/station/station.h"

// `orcament`: the quote screen. A quote is a sale that moves nothing: its lines are typed as at the counters, kept
// under the station's placeholder until it is closed, and then numbered from the sales' own sequence.
namespace orvak::quotes {

/// `MENUORCAMENTO`: until the operator leaves. Lines left unclosed come back at the next opening.
void showQuotes(common::Station& station);

}  // namespace orvak::quotes
