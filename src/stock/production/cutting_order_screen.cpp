/*
 * Takes a production order number and ends with its cutting order in the print preview. Leaving
 * the number field drives everything: the number is checked, an order already held is just
 * printed, and another is generated after a confirmation. The table holds one production order at
 * a time, so its first row tells which.
 */
#include "stock/production/cutting_order_screen.h"

#include "data/tables/gordem.h"
#include "data/tables/ntenvio.h"
#include "data/tables/ordentr.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/print/output.h"
#include "printing/production/cutting_sheets.h"
#include "stock/production/cutting_order.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Verdict;
using tables::Row;

// The answer that chooses the sheet by colour; with any other the plain sheet is printed. The
// field turns a small letter into a capital first.
const std::string byColour = "S";

class CuttingOrderScreen {
public:
    explicit CuttingOrderScreen(common::Station& station);
    void run() { form_.run(); }

private:
    Verdict leaveOrder();
    std::string heldOrder() const;
    void print();

    common::Station& station_;
    forms::Form form_;
    std::string order_;          ///< `vordem`
    std::string colours_ = "N";  ///< `vgeracor`
    Decimal leastEntered_;       ///< `quantnegativa`: pieces still to be entered show as a negative total
};

CuttingOrderScreen::CuttingOrderScreen(common::Station& station)
    : station_{station}, form_{station.desktop(), "tabrel", "Gerar Ordem de Corte"} {
    // The first row in order of total has the least one, so a single negative total shows here. An
    // empty table leaves zero. It is read once, when the screen opens.
    if (const std::optional<Row> least = station.open(ordentr::table).rows(ordentr::byQuanttotal).first())
        leastEntered_ = (*least)[ordentr::quanttotal];
    auto& row = form_.row();
    // Asked first, so that the choice holds when the order is accepted.
    row.text("Gerar por Cor", colours_, 1).named("vgeracor").upper();
    row.masked("Ordem", order_, "999999").named("vordem").onLeave([this] { return leaveOrder(); });
}

std::string CuttingOrderScreen::heldOrder() const {
    const std::optional<Row> first = station_.open(gordem::table).rows().first();
    return first ? (*first)[gordem::ordem] : std::string{};
}

Verdict CuttingOrderScreen::leaveOrder() {
    if (trim(order_).empty()) return form_.refuse("Ordem Invalida");
    if (!station_.open(ntenvio::table).contains(ntenvio::byOrdem, order_))
        return form_.refuse("Atenção ordem não cadastrada");
    const std::string held = heldOrder();
    // Comes before the test for pieces still to be entered, so the held order can be printed while
    // they are outstanding.
    if (!held.empty() && held == order_) {
        print();
        return form_.close();
    }
    // Generating replaces the held order, so it waits while any total is negative. With nothing
    // held there is nothing to wait for.
    if (!held.empty() && leastEntered_ < 0)
        return form_.refuse("Ordem de corte de numero " + held +
                            "Faltando dar entrada de mercadoria impossivel gerar uma nova ordem de corte");
    if (!station_.ask("Confirma gerar entrada de ordem de corte")) return form_.close();
    if (!station_.succeeded(generateCuttingOrder(station_, order_, CuttingSheet::withShortages)))
        return Verdict::stay();
    print();
    return form_.close();
}

// Reads the table afresh, so the same code serves an order just generated and one held from
// before.
void CuttingOrderScreen::print() {
    const std::vector<Row> lines = station_.open(gordem::table).rows(gordem::byRefCor).toVector();
    const print::Report report = colours_ == byColour ? printing::cuttingSheetByColour(station_, lines)
                                                      : printing::cuttingSheet(station_, lines);
    print::preview(station_.desktop(), station_.files(), report);
}

}  // namespace

void showCuttingOrder(common::Station& station) {
    CuttingOrderScreen{station}.run();
}

}  // namespace orvak::stock::production
