#include "year/shop_day.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>

#include "demo/installation.h"
#include "demo/merchandise.h"
#include "platform/base/text.h"
#include "year/presale.h"
#include "year/quotes.h"
#include "year/service_orders.h"
#include "year/steps.h"

namespace orvak::year {
namespace {

using forms::Key;
using forms::Snapshot;

/// The products that the counters sell by their bar codes, a few of each sale.
constexpr std::array soldProducts{1001, 1002, 1003, 1004};
constexpr int openingHour = 9;
/// The registered customer, who buys at every counter, asks for quotes and calls for service.
constexpr char registeredCustomer[] = "0100001";
constexpr std::array payments{
    Payment{},
    Payment{registeredCustomer, "2\n30\n\nC\n001\n02750000099\n"},
    Payment{registeredCustomer, "3\n30\n\nA\n"},
    Payment{"", "1\n\n\nR\n"},
    // The counter takes "U" as a bill too, which the walk-in customer may not run up.
    Payment{registeredCustomer, "1\n\n\nU\n"},
};
/// The employee who attends the service orders.
constexpr char technicianName[] = "JOAO COSTURA";
/// What the NF-e counter sells, and the day's ways of paying it, one after the other. The counters between them sell
/// each product at most as fast as the week's purchase brings it, but for 1001, whose stock lasts the year.
constexpr std::array nfeProducts{1001, 1003};
constexpr std::array nfePayments{"1\n\n\nU\n", "2\n30\n\nA\n", "1\n\n\nR\n"};
/// Every so many days the authority refuses a sale, which is given up, and its number is voided.
constexpr int daysBetweenVoidings = 7;
/// A quote's sale is paid in a month, in the store's credit.
constexpr char quotePayment[] = "1\n30\n\nA\n";
/// The seller who takes the orders at the pre-sale counter, and the days' ways of paying them.
constexpr char orderSeller[] = "001";
constexpr std::array orderPayments{"2\n30\n\nC\n341\n04560000078\n", "3\n30\n\nA\n", "1\n\n\nR\n"};
/// What the cashier pays from the drawer each day, and the change left in it for the next day.
constexpr char cashPayment[] = "Gelo\n2\nD\n\n";
constexpr char changeLeft[] = "5";
/// Fields that Enter passes on the way to the note issued.
constexpr int mostFields = 30;

std::unique_ptr<drive::Cashier> install(const std::string& root, Date firstDay) {
    demo::Firm firm;
    firm.profile = "clothing";
    demo::installIn(root, firm, {}, {firstDay, openingHour}).orThrow();
    layOutOtherStoreCatalogue(root, {soldProducts.begin(), soldProducts.end()});
    return std::make_unique<drive::Cashier>(root);
}

/// Does it, and adds the milliseconds that it took to the activity's.
void timed(DayCounts& counts, const std::string& activity, const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto spent = std::chrono::steady_clock::now() - start;
    counts[activity + ".milliseconds"] += std::chrono::duration_cast<std::chrono::milliseconds>(spent).count();
}

/// Paid by card at the counter's own terminal, which the note names by its payment type.
bool isCard(const Payment& payment) {
    return payment.firstInstalment.ends_with("R\n") || payment.firstInstalment.ends_with("U\n");
}

}  // namespace

Shop::Shop(std::string name, const std::string& root, Date firstDay)
    : name_{std::move(name)}, root_{root}, cashier_{install(root, firstDay)}, nfe_{*cashier_} {}

DayCounts Shop::work(Date day, int sales) {
    DayCounts counts;
    timed(counts, "start", [&] {
        cashier_->clock().set({day, openingHour});
        cashier_->start();
        cashier_->openCounter(demo::userPassword);
    });
    timed(counts, "nfce", [&] { sellAtTheNfceCounter(sales, counts); });
    timed(counts, "nfe", [&] { sellWithNfe(counts); });
    timed(counts, "presale", [&] { takeTheDaysOrder(counts); });
    timed(counts, "quote", [&] { sellTheDaysQuote(counts); });
    timed(counts, "service", [&] { serveTheDaysOrders(day, counts); });
    timed(counts, "closing", [&] {
        payFromTheDrawer();
        closeTheCash();
    });
    ++counts["closings"];
    ++daysWorked_;
    return counts;
}

void Shop::takeTheDaysOrder(DayCounts& counts) {
    const auto turn = static_cast<std::size_t>(daysWorked_);
    takeOrder(*cashier_, {.seller = orderSeller,
                          .customer = registeredCustomer,
                          .products = {"1001", "1002"},
                          .instalments = orderPayments.at(turn % orderPayments.size())});
    ++counts["orders"];
}

void Shop::sellTheDaysQuote(DayCounts& counts) {
    const Quote quote{
        .seller = orderSeller, .customer = registeredCustomer, .products = {1001, 1003}, .condition = "30 DIAS"};
    const std::string sale = quoteAndSell(*cashier_, quote);
    ++counts["quotes"];
    nfe_.issueStored(sale, quotePayment);
    ++counts["quote.sales"];
}

/// Leaving the console ends the program, which starts again for what follows.
void Shop::serveTheDaysOrders(Date day, DayCounts& counts) {
    if (technician_.empty()) technician_ = registerTechnician(*cashier_, technicianName);
    const ServiceDay served = serveOrders(*cashier_, {registeredCustomer, technician_}, day);
    counts["service.orders"] += served.opened;
    counts["service.attended"] += served.attended;
    cashier_->start();
    cashier_->logIn(demo::userPassword);
}

void Shop::sellAtTheNfceCounter(int sales, DayCounts& counts) {
    for (int sale = 0; sale < sales; ++sale) {
        sell(sale);
        ++counts["sales"];
        if (isCard(payments.at(static_cast<std::size_t>(sale) % payments.size()))) ++counts["card.sales"];
    }
    backToMainScreen(*cashier_);
    if (sales > 0) {
        cancelLastNote();
        ++counts["cancellations"];
    }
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
    if (payment.firstInstalment.empty()) {
        cashier.finishSale();
    } else {
        payOnTerms(payment);
    }
    ++notesIssued_;
}

void Shop::sellWithNfe(DayCounts& counts) {
    const auto turn = static_cast<std::size_t>(daysWorked_);
    const NfeSale sale{.customer = registeredCustomer,
                       .barcodes = {demo::barcodeOf(nfeProducts.at(0)), demo::barcodeOf(nfeProducts.at(1))},
                       .instalments = nfePayments.at(turn % nfePayments.size())};
    const int number = nfe_.sell(sale);
    ++counts["nfe.sales"];
    const std::string key = nfe_.correct(number, "Onde se le CALCA, leia-se CALCA JEANS");
    ++counts["correction.letters"];
    nfe_.takeBack(registeredCustomer, demo::barcodeOf(nfeProducts.at(1)), key);
    ++counts["returns"];
    if (daysWorked_ % daysBetweenVoidings == 0) {
        const int skipped = nfe_.giveUp(sale, demo::supervisorPassword);
        ++counts["nfe.given.up"];
        nfe_.voidNumber(skipped);
        ++counts["voided.numbers"];
    }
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
    // The question proposes No: the letter of "Sim" answers it.
    cashier.expectMessage("Confirmar cancelamento?");
    cashier.timedKeys("s");
    cashier.expect(isMainScreen(cashier.pilot().snapshot()), "the main screen after the cancellation");
}

/// A small expense paid in cash, and the change left in the drawer, which the closing carries to the next day.
void Shop::payFromTheDrawer() {
    drive::Cashier& cashier = *cashier_;
    cashier.timed([&] { cashier.pilot().menu("Financeiro > Caixa > Pagamentos"); });
    cashier.timedKeys(cashPayment);
    backToMainScreen(cashier);
    cashier.timed([&] { cashier.pilot().menu("Financeiro > Caixa > Saldo de Caixa"); });
    cashier.expect(cashier.pilot().snapshot().id == "saldo", "the balance left in the cash");
    cashier.timedKeys(std::string{changeLeft} + "\n");
    cashier.expect(contains(cashier.pilot().snapshot().message, "Confirma entrada?"), "the balance's question");
    click(cashier, "Sim");
    backToMainScreen(cashier);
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
