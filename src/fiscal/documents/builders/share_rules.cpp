/*
 * Decides whether a sale goes to a final consumer in another state, and works out the interstate
 * share of an item's total.
 */
#include "fiscal/documents/builders/fields.h"
#include "fiscal/documents/interstate_share.h"
#include "platform/base/text.h"

namespace orvak::documents {

bool isInterstateConsumer(std::string_view emitterState, std::string_view customerState, std::string_view cpf,
                          std::string_view registration) {
    // A CPF is enough even when there is a registration; without one, the registration must be
    // empty.
    return customerState != emitterState && (!digitsOnly(cpf).empty() || registrationDigits(registration).empty());
}

InterstateShare interstateShareOf(Decimal itemTotal, std::string_view emitterState, std::string_view customerState,
                                  Decimal destinationRate) {
    const Decimal base = itemTotal.rounded(2);
    // Bahia pays 7 unless the emitter is in ES; other states pay 12.
    const Decimal interstateRate = emitterState != "ES" && customerState == "BA" ? 7 : 12;
    // Taken without its sign, so a destination rate below the interstate one still gives a
    // positive share.
    const Decimal difference = (destinationRate - interstateRate).abs();
    return {.base = base,
            .destinationRate = destinationRate,
            .interstateRate = interstateRate,
            .rateDifference = difference,
            .toDestination = percentOf(base, difference).rounded(2)};
}

}  // namespace orvak::documents
