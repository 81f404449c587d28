// What the function keys of the code field do, at the counters that bind them.
#include "common/access/authorisation.h"
#include "common/settings/switches.h"
#include "data/tables/notasaid.h"
#include "platform/base/text.h"
#include "sales/counter/cancel_dialogs.h"
#include "sales/counter/counter.h"
#include "sales/counter/item_entry.h"
#include "sales/counter/line_grids.h"
#include "sales/counter/sale_dialogs.h"
#include "sales/sale/items.h"

namespace orvak::counter {
namespace {

namespace nt = data::notasaid;
using common::Station;
using tables::Row;

bool hasCoupon(const sale::Sale& sale) {
    return !isBlank(sale.recalled()[nt::cupomf]);
}

// A pending sale can go only on the day of its last change. With `mterm` set and `msalzero` not,
// the sale must also be of today; without `mterm`, the rule for changing lines decides.
Result<void> checkMayCancel(const Station& station, const Row& header) {
    const common::Switches& switches = station.switches();
    if (header[nt::pendencia] == "P" && header[nt::dt_alt] != station.day()) {
        return refusal("Nota de pendencia não sera excluida");
    }
    if (switches.mterm && !switches.msalzero && header[nt::data] != station.day()) {
        return refusal("Nota não pode ser excluida");
    }
    if (!switches.mterm && !sale::checkLinesMayChange(station)) return Error{ErrorNumber::cancelled, {}};
    return {};
}

}  // namespace

// The coupon is looked at first, so a sale that has one needs the day code and not a supervisor,
// even when it was also printed. For a sale with neither, `supervisor` stays empty.
void Counter::cancelItem() {
    if (!station_.succeeded(sale::checkLinesMayChange(station_))) return;
    std::optional<std::string> supervisor;
    if (hasCoupon(sale_)) {
        station_.tell("Nota contem cupom fiscal nao pode excluir item ");
        if (!setup_.unlocksCouponByDayCode || !common::askDayCode(station_)) return;
    } else if (sale_.recalled()[nt::cpimp] == "S") {
        supervisor = common::askSupervisor(station_);
        if (!supervisor) return;
    }
    // The banner goes on showing the last product: the sale is still open.
    showItemCancellation(sale_, supervisor);
    items_->awaitCode();
}

void Counter::cancelSale() {
    // A sale not taken from the stored ones skips these checks.
    if (sale_.isRecalled() && !station_.succeeded(checkMayCancel(station_, sale_.header()))) return;
    if (hasCoupon(sale_)) station_.tell("Nota contem cupom fiscal para excluir va ate a opcao operacoes fiscais");
    const auto supervisor =
        hasCoupon(sale_) ? common::askNumberThenSupervisor(station_) : common::askSupervisor(station_);
    // Only a No in the dialog itself goes back to the sale.
    if (!supervisor || showSaleCancellation(sale_, *supervisor)) return leave();
    items_->awaitCode();
}

void Counter::repriceSale() {
    const Decimal factor = askPriceFactor(station_);
    // Zero and negative factors both close the screen, before any price is touched.
    if (factor <= 0) {
        station_.tell("Tabela Inválida");
        return leave();
    }
    station_.succeeded(sale_.reprice(factor));
}

// The model is checked before the protocol, so an authorised sale of `otherModel` gets the
// caller's message.
bool Counter::mayEditLines(std::string_view otherModel, std::string_view whenOtherModel) {
    const Row header = sale_.header();
    if (header[nt::modelo] == otherModel) {
        station_.tell(whenOtherModel, common::attentionTitle);
        return false;
    }
    if (!isBlank(header[nt::nprot])) {
        station_.tell("NF-e Homologada, Nao pode ser Editada", common::attentionTitle);
        return false;
    }
    return true;
}

// The grid is given the sale's number and works on the stored lines, so `sale_` has to be read
// again afterwards or it would go on with the old values.
void Counter::editLineTaxes(std::string_view otherModel, std::string_view whenOtherModel, LineGrid grid) {
    if (!mayEditLines(otherModel, whenOtherModel)) return;
    showLineTaxes(station_, sale_.number(), lineList_, grid);
    // The NF-e counter's own list holds the counter until it closes; the others leave it free.
    sale_.reload();
}

}  // namespace orvak::counter
