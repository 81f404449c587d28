/*
 * Works out the interstate share of a stored sale and keeps it in the sale's items. The emitter's
 * and the customer's states decide first whether a share is due; each item then gets one worked
 * out from its own total.
 */
#include "fiscal/documents/interstate_share.h"

#include "common/station/station.h"
#include "data/tables/saida.h"
#include "fiscal/documents/loading.h"

namespace orvak::documents {

Result<void> storeInterstateShares(common::Station& station, std::string_view sale, std::string_view customerCode) {
    using namespace data::saida;
    const std::string home = loadEmitter(station).homeState;
    const Customer customer = loadCustomer(station, customerCode);
    // Returns success without opening the items, so shares stored earlier stay as they are.
    if (!isInterstateConsumer(home, customer.address.state, customer.cpf, customer.registration)) return {};

    auto items = station.open(table);
    return items.updateAll(items.matching(byNotaCliente, sale), [&](tables::Row& row) {
        // Starts from `total1` and not from the stored share, so a repeated pass replaces the
        // figures instead of adding to them.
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
