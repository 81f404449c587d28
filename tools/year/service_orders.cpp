#include "year/service_orders.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "year/steps.h"

namespace orvak::year {
namespace {

using forms::ControlSnapshot;
using forms::Key;
using forms::Snapshot;

/// The code that opens the support screen, as an installation is delivered.
constexpr char supportCode[] = "8051";
constexpr char orderKind[] = "01";
constexpr char problem[] = "AJUSTE DE BAINHA";
/// The fields from the order's kind to its attended date.
constexpr int fieldsBeforeAttended = 4;

/// The column of the list's current row, or nothing when the list is empty.
std::string currentCell(const ControlSnapshot& list, const std::string& header) {
    const auto column = std::ranges::find(list.headers, header);
    if (list.currentRow < 0 || column == list.headers.end()) return {};
    return list.rows.at(static_cast<std::size_t>(list.currentRow)).at(column - list.headers.begin());
}

const ControlSnapshot& listOf(drive::Cashier& cashier, const Snapshot& top) {
    const ControlSnapshot* list = top.find("Grid1");
    cashier.expect(list != nullptr, "the customer's orders");
    return *list;
}

void openConsole(drive::Cashier& cashier) {
    cashier.timed([&] { cashier.pilot().press({forms::ctrl('L')}); });
    // The code, then "Prosseguir".
    cashier.timedKeys(format("{}\n\n", supportCode));
    cashier.expect(cashier.pilot().snapshot().id == "suporte", "the support screen");
    click(cashier, "Janela de Comando");
    cashier.timedKeys("do menuordems\n");
    cashier.expect(cashier.pilot().snapshot().id == "ordserv", "the service orders");
}

/// Leaving the console ends the program.
void closeConsole(drive::Cashier& cashier) {
    cashier.expect(cashier.pilot().snapshot().id == "janelacomando", "the console after the service orders");
    click(cashier, "Sair");
    cashier.expect(!cashier.pilot().running(), "the program ended after the console");
}

/// From the list on the latest order: loads it, types the attended day, and saves it with the last field.
void attend(drive::Cashier& cashier, Date day) {
    press(cashier, Key::enter);
    cashier.expectFocus("vtipos");
    for (int field = 0; field < fieldsBeforeAttended; ++field) press(cashier, Key::enter);
    cashier.expectFocus("vdt_aten");
    // The attended day, the technician left out, and the hours as they were.
    cashier.timedKeys(format("{}\n\n\n\n", day.toString()));
    cashier.expectFocus("vtipos");
}

void open(drive::Cashier& cashier, Date day) {
    cashier.expectFocus("vtipos");
    // The kind, the day as proposed, the problem, the next day for the visit, no attended day and no
    // technician, and the hours.
    cashier.timedKeys(format("{}\n\n{}\n{}\n\n\n0900\n1000\n", orderKind, problem, (day + 1).toString()));
    confirm(cashier, "Confirma Gravação da Ordem de Serviço");
    cashier.expectFocus("vtipos");
}

}  // namespace

ServiceDay serveOrders(drive::Cashier& cashier, std::string_view customer, Date day) {
    ServiceDay done;
    openConsole(cashier);
    cashier.timedKeys(format("{}\n", customer));
    const Snapshot chosen = cashier.pilot().snapshot();
    // With orders the list takes the focus, on the latest.
    if (const ControlSnapshot& list = listOf(cashier, chosen); list.focused) {
        if (isBlank(currentCell(list, "Atendido"))) {
            attend(cashier, day);
            cashier.expect(currentCell(listOf(cashier, cashier.pilot().snapshot()), "Atendido") == day.toString(),
                           "the order attended");
            ++done.attended;
        } else {
            press(cashier, Key::tab);
        }
    }
    open(cashier, day);
    cashier.expect(currentCell(listOf(cashier, cashier.pilot().snapshot()), "Problema") == problem, "the new order");
    ++done.opened;
    press(cashier, Key::escape);
    closeConsole(cashier);
    return done;
}

}  // namespace orvak::year
