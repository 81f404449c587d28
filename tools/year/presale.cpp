#include "year/presale.h"

#include "platform/base/text.h"
#include "year/steps.h"

namespace orvak::year {
namespace {

using forms::Key;
using forms::Snapshot;

/// Fields that Enter passes from the first instalment to the question that prints the order.
constexpr int mostFields = 30;

}  // namespace

void takeOrder(drive::Cashier& cashier, const Order& order) {
    click(cashier, "Gerenciamento");
    click(cashier, "Pré-Venda");
    cashier.expect(cashier.pilot().snapshot().id == "venped", "the pre-sale counter");
    cashier.timedKeys(std::string{order.seller} + "\n" + std::string{order.customer} + "\n");
    cashier.expect(cashier.pilot().snapshot().id == "tabpr", "the price tables");
    cashier.timedKeys("\n");
    // The counter asks each line's quantity.
    for (const std::string& product : order.products) {
        cashier.expectFocus("vcodigo");
        cashier.timedKeys(product + "\n1\n");
    }
    cashier.expectFocus("vcodigo");
    // No discount, neither by amount nor by percentage.
    press(cashier, Key::escape);
    cashier.expectFocus("VDESCONTO");
    cashier.timedKeys("\n\n");
    cashier.expectFocus("vezes");
    cashier.timedKeys(std::string{order.instalments});
    for (int step = 0; step < mostFields && cashier.pilot().snapshot().kind == Snapshot::Kind::screen; ++step) {
        press(cashier, Key::enter);
    }
    const Snapshot question = cashier.pilot().snapshot();
    cashier.expect(question.kind == Snapshot::Kind::message && contains(question.message, "Confirma Imprimir Pr"),
                   "the question that prints the order");
    click(cashier, "Não");
    // The counter waits for the next order's seller.
    cashier.expectFocus("vfunc");
    backToMainScreen(cashier);
}

}  // namespace orvak::year
