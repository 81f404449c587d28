/*
 * Runs the order counter on top of the general counter: a setup record switches on the behaviour
 * that orders need, and overrides supply the steps that take code. showCounter builds one counter
 * and runs it until it ends. The base class calls the overrides as the operator moves from the
 * seller through customer, items and discount to the payment. They share the current sale:
 * admitItems sets its direction, F6 turns it, and finishSale hands its number to printing and
 * transfer.
 */
#include "sales/presale/presale_counter.h"

#include "common/access/permissions.h"
#include "common/numbering/sale_numbers.h"
#include "common/screens/viewers.h"
#include "common/station/hooks.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "printing/sale_print.h"
#include "sales/counter/counter.h"
#include "sales/presale/commission_dialog.h"
#include "sales/presale/finance_dialog.h"
#include "sales/presale/profile_traits.h"
#include "sales/sale/payment.h"

namespace orvak::presale {
namespace {

namespace config = data::config;
namespace nt = data::notasaid;
namespace saida = data::saida;
using common::Station;
using counter::Admission;
using forms::Key;
using sale::DiscountWay;
using tables::Row;

constexpr std::string_view nfeModel = "55";
constexpr std::string_view nfceModel = "65";
/// The account of the till, which buys nothing.
constexpr std::string_view tillCode = "CAIXA";

counter::Setup presaleSetup() {
    return {.id = "venped",
            .policy = &sale::presalePolicy,
            .numberCaption = "C.Fiscal",
            .numberCaptionOfASale = "N. Pedido",
            .showsCounts = true,
            .showsWholeLegend = true,
            .remembersParties = true,
            .resumedWalkIn = counter::ResumedWalkIn::warned,
            .asksBillingDate = true,
            .asksDeliveryList = true,
            .choosesPriceMode = true,
            .warnsOnReturnNotes = true,
            .unlocksCouponByDayCode = true,
            .asksForReceivables = true,
            .alwaysEditsItemDiscounts = true,
            .hurriesFirstLine = true,
            .typesModalityWithoutDiscount = true,
            .givesChange = true,
            .hidesSaleWhileIssuing = true};
}

/// The order that comes just before this terminal's placeholder; empty when there is none.
std::string latestOrder(const Station& station) {
    // The placeholder is the upper bound, so numbers of later ranges stay out: with a placeholder
    // of 0199999 an order 0200007 is not proposed.
    const auto earlier = station.open(nt::table).between(nt::byNota, {}, common::placeholderSaleNumber(station));
    const auto latest = earlier.last();
    return latest ? latest->get(nt::nota) : "";
}

class PresaleCounter final : public counter::Counter {
public:
    explicit PresaleCounter(Station& station);

    void stepBackFromSeller() override;
    Admission admitStoredSale(const Row& header) override;
    bool admitCustomerCode(const std::string& code) override;
    bool admitItems() override;
    bool fixesDiscount(DiscountWay way) override;
    bool admitDiscountAmount(Decimal amount) override;
    bool admitDiscountPercent(Decimal percent) override { return admitSign(percent); }
    sale::Bill completeHeader(DiscountWay way) override;
    void finishSale(const sale::Payment& payment, Decimal change) override;

private:
    bool admitSign(Decimal discount);
    bool takesOnlyReturns();
    void switchLineKind();
};

// The key handlers capture this, and the calculator's captures the station by reference, so both
// must outlive the form that holds them. F2 and Esc get a legend here without a handler.
PresaleCounter::PresaleCounter(Station& station) : Counter{station, presaleSetup()} {
    showTaxAmounts();
    const auto rate = [this] { return currentLine()[saida::imposto]; };
    lineGrid().number("Aliq ICMS", rate, "99.99");

    itemKey(Key::f2, "F2 - TABELA DE SISTEMA");
    itemKey(Key::f3, "F3 - CANCELAR ITEM", [this] { cancelItem(); });
    itemKey(Key::f4, "F4 - CANCELAR NOTA", [this] { cancelSale(); });
    itemKey(Key::f7, "F7 - NAVEGAR ITEM", [this] { editLineTaxes(nfceModel, "NF-e inválida"); });
    itemKey(Key::escape, "Esc - FINALIZAR NOTA");
    // F6, the returns, F8, the list by price, and F9 work without being named.
    itemKey(Key::f6, {}, [this] { switchLineKind(); });
    itemKey(Key::f9, {}, [this] { repriceSale(); });
    form().legend(forms::alt(Key::f1), "Alt  F1 - CALCULADORA", [&station] { common::startCalculator(station); });
}

// Going back from the seller field ends the visit on a No; on a Yes the terminal's latest order is
// proposed for recall.
void PresaleCounter::stepBackFromSeller() {
    if (!station().ask("Confirma Alterar nota")) return leave();
    askForStoredSale(latestOrder(station()));
}

// The model alone does not refuse a sale: one with modelo 65 and a blank nnfce is still taken as
// an order, and so is 55 with a blank nprot.
Admission PresaleCounter::admitStoredSale(const Row& header) {
    if (header[nt::modelo] == nfceModel && !isBlank(header[nt::nnfce])) {
        station().tell("NFC-e nao pode ser viszualizado como pedido");
        return Admission::leave;
    }
    if (header[nt::modelo] == nfeModel && !isBlank(header[nt::nprot])) {
        station().tell("NF-e nao pode ser viszualizado como pedido");
        return Admission::leave;
    }
    return Admission::accepted;
}

bool PresaleCounter::admitCustomerCode(const std::string& code) {
    if (trim(code) != tillCode) return true;
    station().tell("Cliente Invalido", "");
    return false;
}

/// Goods that went out on approval on an earlier day can only come back.
bool PresaleCounter::takesOnlyReturns() {
    const Row& header = sale().recalled();
    return header[nt::pendencia] == "P" && header[nt::datal] != station().day();
}

// Refuses nothing. It sets the direction afresh, so an approval order of an earlier day starts in
// returns without F6.
bool PresaleCounter::admitItems() {
    sale().terms.returning = takesOnlyReturns();
    return true;
}

// Age is judged by dt_alt here but by datal in takesOnlyReturns, so an old order that was changed
// today needs no right. Without the right the key does nothing and says nothing.
void PresaleCounter::switchLineKind() {
    const bool isOld = sale().isRecalled() && sale().recalled()[nt::dt_alt] != station().day();
    if (isOld && !station().permissions().mayReturnOnOldSale()) return;

    bool& returning = sale().terms.returning;
    // False turns to true; true turns back to false unless takesOnlyReturns holds, which keeps it
    // true.
    returning = !returning || takesOnlyReturns();
    station().tell(sale().isReturning() ? "Sistema em modo de devolução de mercadoria"
                                        : "Sistema em modo de de saida de mercadoria");
}

// An amount is reported as not fixed without asking the base class.
bool PresaleCounter::fixesDiscount(DiscountWay way) {
    return way == DiscountWay::percent && Counter::fixesDiscount(way);
}

// The commission is asked before the sign is judged, so an amount that is then refused has already
// brought up the question.
bool PresaleCounter::admitDiscountAmount(Decimal amount) {
    if (sale().settings()[config::cominf] == "S") askCommission(sale());
    return admitSign(amount);
}

bool PresaleCounter::admitSign(Decimal discount) {
    if (discount >= 0) return true;
    station().tell("Nota não fecha com valor negativo");
    return false;
}

// The base class must complete the header first, since the plan is offered on the bill it returns.
// With a percentage that bill is passed on unchanged.
sale::Bill PresaleCounter::completeHeader(DiscountWay way) {
    const sale::Bill bill = Counter::completeHeader(way);
    return way == DiscountWay::amount && station().has(financesOrders) ? offerFinancePlan(sale(), bill) : bill;
}

void PresaleCounter::finishSale(const sale::Payment& payment, Decimal /*change*/) {
    const std::string question =
        counter::widened(payment.line() == 1 ? "Confirma Imprimir Pré-Venda?" : "Confirma Imprimir Pré Venda?");
    // Asked before the payment line is looked at, so the question also appears where its answer
    // changes nothing.
    const bool wanted = counter::confirms(station(), question);
    // An order paid off on the last line goes to the printer whatever the answer.
    if (wanted || payment.line() == sale::paymentLines) {
        printing::printSale(station(), sale().number(), sale().terms.priceMode);
    }
    // Offered whether or not the order was printed.
    printing::offerBooklet(station(), sale().number());
    // A blank trq drops the question along with the transfer.
    if (!isBlank(sale().settings()[config::trq]) &&
        counter::confirms(station(), counter::widened("Transferir Pedido?"))) {
        station().hooks().transferOrder(sale().number());
    }
}

}  // namespace

void showCounter(Station& station) {
    PresaleCounter{station}.run();
}

}  // namespace orvak::presale
