#include "reports/production_dialogs.h"

#include "data/tables/envio.h"
#include "platform/base/text.h"
#include "printing/production/customer_order.h"
#include "reports/cutting_sheet.h"
#include "reports/frame/report_screen.h"
#include "stock/production/material_need.h"

namespace orvak::reports {
namespace {

namespace envio = data::envio;

constexpr int lotLength = 6;

/// The lots of the first and the last production-order rows, in the table's own order.
std::pair<std::string, std::string> firstAndLastLots(const common::Station& station) {
    std::pair<std::string, std::string> lots;
    bool first = true;
    for (const tables::Row& row : station.open(envio::table).rows()) {
        if (first) lots.first = row[envio::lote];
        lots.second = row[envio::lote];
        first = false;
    }
    return lots;
}

}  // namespace

void showCustomerOrderDialog(common::Station& station) {
    std::string lot = firstAndLastLots(station).first;
    ReportScreen screen{station, "pedcli", "Pedido de Cliente"};
    screen.runsOnLeaving(screen.fields().text("Lote/Pedido Inicial ", lot, lotLength), forms::keys::anyKey);
    screen.report([&] { printing::printCustomerOrder(station, {.number = lot, .showsColour = true}); });
    screen.show();
}

void showMaterialNeedDialog(common::Station& station) {
    auto [firstLot, lastLot] = firstAndLastLots(station);
    std::string order;
    ReportScreen screen{station, "consmat", "Consumo de Matéria Prima necessaria paa produção  "};
    auto& fields = screen.fields();
    // The order comes first, where each report brings the cursor back, so that the keyboard reaches it.
    fields.text("Numero ordem", order, lotLength).onLeave([&] {
        if (isBlank(order)) return forms::Verdict::goOn();
        if (!cutting::hasOrder(station.open(envio::table), order))
            return screen.form().refuse("Ordem de Corte nao cadastrada.");
        return screen.runNow();
    });
    const auto withoutOrder = [&order] { return isBlank(order); };
    fields.text("Lote/Pedido Inicial ", firstLot, lotLength).named("vcod1").canEnter(withoutOrder);
    // Both lots are only shown: the report covers the rows of the order, or those without one.
    auto& last = fields.text("Lote/Pedido Inicial ", lastLot, lotLength).named("vcod2").canEnter(withoutOrder);
    screen.runsOnLeaving(last, forms::keys::anyKey);
    screen.report([&] { stock::production::printMaterialNeed(station, padRight(order, lotLength)); });
    screen.rearm([] {});
    screen.show();
}

}  // namespace orvak::reports
