#pragma once

#include <string_view>

#include "platform/base/decimal.h"
#include "platform/base/result.h"

namespace orvak::common {
class Station;
}

namespace orvak::documents {

/// The part of an item's ICMS that is due to the state of a final consumer who lives outside the emitter's.
struct InterstateShare {
    Decimal base{};             ///< `vbcufdest`
    Decimal povertyFundRate{};  ///< `pfcpufdest`
    Decimal destinationRate{};  ///< `picmsufdes`
    Decimal interstateRate{};   ///< `picmsinter`; zero until the share has been worked out.
    Decimal rateDifference{};   ///< `picmsinpar`
    Decimal povertyFund{};      ///< `vfcpufdest`
    Decimal toDestination{};    ///< `vicmsufdes`
    Decimal toOrigin{};         ///< `vicmsufrem`
};

/// Whether a customer lives in another state and pays no ICMS there: a person, or a firm without a registration
/// number (an exempt one may have "ISENTO" in its place).
bool isInterstateConsumer(std::string_view emitterState, std::string_view customerState, std::string_view cpf,
                          std::string_view registration);

/// `operaint`: the share of an item. `destinationRate` is the internal rate of the customer's state in `ufaliq`.
InterstateShare interstateShareOf(Decimal itemTotal, std::string_view emitterState, std::string_view customerState,
                                  Decimal destinationRate);

/// The closing pass of the note dialogs: stores the share in every item of the sale when the customer is such a
/// consumer, and otherwise does nothing. No item may be held locked.
Result<void> storeInterstateShares(common::Station& station, std::string_view nota, std::string_view customer);

}  // namespace orvak::documents
