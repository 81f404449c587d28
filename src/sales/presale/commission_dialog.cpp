/*
 * Works out a commission to propose, lets the operator type over it, and writes the outcome to the
 * order's header.
 */
#include "sales/presale/commission_dialog.h"

#include "data/tables/notasaid.h"
#include "data/tables/venda.h"
#include "platform/base/picture.h"
#include "platform/forms/form.h"
#include "platform/forms/number_messages.h"
#include "sales/counter/pictures.h"

namespace orvak::presale {
namespace {

namespace nt = data::notasaid;
namespace venda = data::venda;
using tables::Row;

Decimal proposedCommission(const sale::Sale& order) {
    const Row header = order.header();
    // Zero counts as not set, so an order stored with 0 is offered the seller's rate again. A
    // seller that `venda` lacks gives 0.
    if (header[nt::comissao] != 0) return header[nt::comissao];
    const auto seller = order.station().open(venda::table).find(venda::byNumero, order.terms.seller);
    return seller ? seller->get(venda::comissao) : 0;
}

}  // namespace

void askCommission(sale::Sale& order) {
    const Decimal proposed = proposedCommission(order);
    Decimal typed = proposed;

    forms::Form form{order.station().desktop(), "comissao", "Informar Comissão"};
    form.number("Comissão", typed, counter::moneyPicture).keeps(nt::comissao).onLeave([&] {
        // 0 and 99.99 pass, 100 and -1 are refused.
        if (typed >= 0 && typed < 100) return form.accept();
        return form.refuse(forms::invalidValueMessage(formatNumber(typed, counter::moneyPicture), "Comissão"));
    });
    // After Esc `typed` may hold a value that was never accepted, so the proposal is stored
    // instead.
    const Decimal commission = form.run() ? typed : proposed;
    order.station().succeeded(order.changeHeader([&](Row& row) { row.set(nt::comissao, commission); }));
}

}  // namespace orvak::presale
