#include "year/shop_day.h"

#include <array>
#include <filesystem>

#include "demo/installation.h"
#include "demo/merchandise.h"
#include "platform/base/text.h"

namespace orvak::year {
namespace {

using forms::Key;
using forms::Snapshot;

/// The products that the counters sell by their bar codes, a few of each sale.
constexpr std::array soldProducts{1001, 1002, 1003, 1004};
constexpr int openingHour = 9;
constexpr std::array payments{
    Payment{},
    Payment{"0100001", "2\n30\n\nC\n001\n02750000099\n"},
    Payment{"0100001", "3\n30\n\nA\n"},
};
/// Fields that Enter passes on the way to the note issued.
constexpr int mostFields = 30;
/// Messages that a start may show before the main screen, answered each with Enter; more is a start gone astray.
constexpr int mostMessages = 10;

void press(drive::Cashier& cashier, Key key) {
    cashier.timed([&] { cashier.pilot().press({key}); });
}

void click(drive::Cashier& cashier, const std::string& caption) {
    cashier.timed([&] { cashier.pilot().click(caption); });
}

bool isMainScreen(const Snapshot& top) {
    return top.kind == Snapshot::Kind::screen && top.id == "DRAVO";
}

}  // namespace

Shop::Shop(std::string name, const std::string& root, Date firstDay) : name_{std::move(name)}, root_{root} {
    demo::Firm firm;
    firm.profile = "clothing";
    demo::installIn(root, firm, {}, {firstDay, openingHour}).orThrow();
    cashier_ = std::make_unique<drive::Cashier>(root);
}

DayCounts Shop::work(Date day, int sales) {
    DayCounts counts;
    cashier_->clock().set({day, openingHour});
    cashier_->start();
    cashier_->openCounter(demo::userPassword);
    for (int sale = 0; sale < sales; ++sale) {
        sell(sale);
        ++counts.sales;
    }
    // Back from the counter free to the main screen.
    press(*cashier_, Key::escape);
    for (int step = 0; step < mostMessages && !isMainScreen(cashier_->pilot().snapshot()); ++step) {
        const Snapshot top = cashier_->pilot().snapshot();
        if (top.kind == Snapshot::Kind::message && isOneOf(top.message, {"Nova NFC-e", "Alterar NFC-e"})) {
            click(*cashier_, "Não");
        } else {
            press(*cashier_, Key::escape);
        }
    }
    cashier_->expect(isMainScreen(cashier_->pilot().snapshot()), "the main screen after the counter");
    if (sales > 0) {
        cancelLastNote();
        ++counts.cancellations;
    }
    closeTheCash();
    ++counts.closings;
    return counts;
}

void Shop::sell(int sale) {
    drive::Cashier& cashier = *cashier_;
    const Payment& payment = payments.at(static_cast<std::size_t>(sale) % payments.size());
    if (payment.customer.empty()) {
        cashier.beginSale();
    } else {
        cashier.timedKeys("\n" + std::string{payment.customer} + "\n");
        cashier.expectFocus("vcodigo");
    }
    // One to three lines, from a different product each sale.
    const int lines = 1 + sale % 3;
    for (int line = 0; line < lines; ++line) {
        const int product = soldProducts.at(static_cast<std::size_t>(sale + line) % soldProducts.size());
        cashier.ringUp(demo::barcodeOf(product));
    }
    if (payment.customer.empty()) {
        cashier.finishSale();
    } else {
        payOnTerms(payment);
    }
    ++notesIssued_;
}

void Shop::payOnTerms(const Payment& payment) {
    drive::Cashier& cashier = *cashier_;
    press(cashier, Key::escape);
    cashier.expectFocus("VDESCONTO");
    cashier.timedKeys("\n\n");
    cashier.expect(cashier.pilot().snapshot().id == "dnfce", "the note's data");
    cashier.timedKeys("\n\n");
    cashier.expectFocus("vezes");
    cashier.timedKeys(std::string{payment.firstInstalment});
    // The later instalments are proposed like the first; the note is issued after the last.
    for (int step = 0; step < mostFields && cashier.pilot().snapshot().kind == Snapshot::Kind::screen; ++step) {
        press(cashier, Key::enter);
    }
    cashier.takeNewNote();
}

void Shop::cancelLastNote() {
    drive::Cashier& cashier = *cashier_;
    click(cashier, "Operações Fiscal");
    click(cashier, "Eventos NFC-e");
    click(cashier, "Cancelar NFC-e");
    cashier.timedKeys(std::to_string(notesIssued_) + "\nCliente desistiu da compra\n");
    click(cashier, "Confirmar Cancelamento");
    cashier.expectMessage("Confirmar cancelamento?");
    cashier.timedKeys("\n");
    cashier.expect(isMainScreen(cashier.pilot().snapshot()), "the main screen after the cancellation");
}

void Shop::closeTheCash() {
    drive::Cashier& cashier = *cashier_;
    cashier.timed([&] { cashier.pilot().menu("Financeiro > Caixa > Fechar Caixa"); });
    cashier.expect(cashier.pilot().snapshot().id == "reltela", "the closing's report");
    press(cashier, Key::escape);
    cashier.expectMessage("Confirma Fechar o Caixa?");
    click(cashier, "Sim");
    cashier.expectMessage("Fim do Fechamento");
    press(cashier, Key::enter);
    cashier.expect(!cashier.pilot().running(), "the program ended after the closing");
}

}  // namespace orvak::year
