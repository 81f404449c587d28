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
    closeTheCash();
    ++counts.closings;
    return counts;
}

void Shop::sell(int sale) {
    cashier_->beginSale();
    // One to three lines, from a different product each sale.
    const int lines = 1 + sale % 3;
    for (int line = 0; line < lines; ++line) {
        const int product = soldProducts.at(static_cast<std::size_t>(sale + line) % soldProducts.size());
        cashier_->ringUp(demo::barcodeOf(product));
    }
    cashier_->finishSale();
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
