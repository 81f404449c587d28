#include "fiscal/documents/interstate_share.h"

#include "common/station/station.h"
#include "data/tables/saida.h"
#include "fiscal/documents/loading.h"
#include "platform/base/text.h"

namespace orvak::documents {

bool isInterstateConsumer(std::string_view emitterState, std::string_view customerState, std::string_view cpf,
                          std::string_view registration) {
    return customerState != emitterState && (!digitsOnly(cpf).empty() || isBlank(registration));
}

InterstateShare interstateShareOf(Decimal itemTotal, std::string_view emitterState, std::string_view customerState,
                                  Decimal destinationRate) {
    const Decimal base = itemTotal.rounded(2);
    const Decimal interstateRate = emitterState != "ES" && customerState == "BA" ? 7 : 12;
    const Decimal difference = (destinationRate - interstateRate).abs();
    return {.base = base,
            .destinationRate = destinationRate,
            .interstateRate = interstateRate,
            .rateDifference = difference,
            .toDestination = percentOf(base, difference).rounded(2)};
}

Result<void> storeInterstateShares(common::Station& station, std::string_view sale, std::string_view customerCode) {
    using namespace data::saida;
    const std::string home = loadEmitter(station).homeState;
    const Customer customer = loadCustomer(station, customerCode);
    if (!isInterstateConsumer(home, customer.address.state, customer.cpf, customer.registration)) return {};

    auto items = station.open(table);
    return items.updateAll(items.matching(byNotaCliente, sale), [&](tables::Row& row) {
        const InterstateShare share = interstateShareOf(row[total1], home, customer.address.state, customer.stateRate);
        row.set(vbcufdest, share.base)
            .set(pfcpufdest, share.povertyFundRate)
            .set(picmsufdes, share.destinationRate)
            .set(picmsinter, share.interstateRate)
            .set(picmsinpar, share.rateDifference)
            .set(vfcpufdest, share.povertyFund)
            .set(vicmsufdes, share.toDestination)
            .set(vicmsufrem, share.toOrigin);
    });
}

}  // namespace orvak::documents
