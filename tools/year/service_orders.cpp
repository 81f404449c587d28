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

constexpr char orderKind[] = "01";
constexpr char problem[] = "AJUSTE DE BAINHA";
constexpr char technicianRole[] = "Costureiro";
constexpr char technicianSalary[] = "1500";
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

/// From a list on an order: loads it, types the attended day, and saves it with the last field.
void attend(drive::Cashier& cashier, Date day) {
    press(cashier, Key::enter);
    cashier.expectFocus("vtipos");
    for (int field = 0; field < fieldsBeforeAttended; ++field) press(cashier, Key::enter);
    cashier.expectFocus("vdt_aten");
    // The attended day, and the technician and the hours as they were.
    cashier.timedKeys(format("{}\n\n\n\n", day.toString()));
}

/// The technician's field takes the first three characters of the employee's code.
constexpr std::size_t technicianWidth = 3;

void open(drive::Cashier& cashier, const std::string& technician, Date day) {
    cashier.expectFocus("vtipos");
    // The kind, the day as proposed, the problem, the next day for the visit, no attended day yet, the
    // technician and the hours.
    cashier.timedKeys(format("{}\n\n{}\n{}\n\n{}\n0900\n1000\n", orderKind, problem, (day + 1).toString(),
                             technician.substr(0, technicianWidth)));
    confirm(cashier, "Confirma Gravação da Ordem de Serviço");
    cashier.expectFocus("vtipos");
}

}  // namespace

std::string registerTechnician(drive::Cashier& cashier, const std::string& name) {
    cashier.timed([&] { cashier.pilot().menu("Cadastro > Funcionário"); });
    // No code: a new employee.
    press(cashier, Key::enter);
    confirm(cashier, "Funcionário inexistente! Deseja cadastrar?");
    cashier.timedKeys(name + "\n");
    click(cashier, "Cargo");
    cashier.timedKeys(format("{}\n{}\n", technicianRole, technicianSalary));
    confirm(cashier, "Confirma Inclusão?");
    const std::string code = valueOf(cashier, "Último código cadastrado");
    cashier.expect(!isBlank(code), "the technician's code");
    backToMainScreen(cashier);
    return code;
}

ServiceDay serveOrders(drive::Cashier& cashier, const ServiceCall& call, Date day) {
    ServiceDay done;
    openConsole(cashier);

    // The technician's latest order, the day before's, is attended on the technician's own list.
    runAtConsole(cashier, "menuordens1", "ordtec");
    cashier.timedKeys(format("{}\n", call.technician));
    const Snapshot technicians = cashier.pilot().snapshot();
    if (const ControlSnapshot& list = listOf(cashier, technicians); list.focused) {
        if (isBlank(currentCell(list, "Atendido"))) {
            attend(cashier, day);
            cashier.expect(currentCell(listOf(cashier, cashier.pilot().snapshot()), "Atendido") == day.toString(),
                           "the order attended");
            ++done.attended;
        }
    }
    press(cashier, Key::escape);

    runAtConsole(cashier, "menuordems", "ordserv");
    cashier.timedKeys(format("{}\n", call.customer));
    // With orders the list takes the focus first.
    if (listOf(cashier, cashier.pilot().snapshot()).focused) press(cashier, Key::tab);
    open(cashier, call.technician, day);
    cashier.expect(currentCell(listOf(cashier, cashier.pilot().snapshot()), "Problema") == problem, "the new order");
    ++done.opened;
    press(cashier, Key::escape);
    closeConsole(cashier);
    return done;
}

}  // namespace orvak::year
