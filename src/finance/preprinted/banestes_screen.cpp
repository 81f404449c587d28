/*
 * Prints Banestes payment slips from one form that offers two roads, chosen when the customer code
 * is left. A blank code leads to the order road, where a typed order or fiscal note number selects
 * the instalments to print; a known customer leads to the typed road, where dates, number and
 * value are entered by hand for a single slip. Leaving the last text starts the print on either
 * road. The fields write straight into the members, which the print methods then read.
 */
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "finance/preprinted/slip_runs.h"
#include "finance/preprinted/slip_screens.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::finance {
namespace {

using common::Station;
using forms::Verdict;
using slips::Bank;
using tables::Row;
namespace cliente = data::cliente;
namespace nt = data::notasaid;

/// Of the eight texts, Banestes shows and prints the first three, from copies that a print stores back.
constexpr std::size_t shownTexts = 3;
constexpr int instructionLength = 35;
constexpr int referenceLength = 15;
constexpr int amountProfile = 79;

/// `boleto`: the Banestes slips, with a daily late interest and a reference typed on the screen.
class BanestesScreen {
public:
    explicit BanestesScreen(Station& station)
        : station_{station},
          form_{station.desktop(), "boleto", "Boleto Bancário - BANESTES"},
          stored_{slips::storedInstructions(station)},
          texts_{stored_} {}

    // The layout is made here, once all members exist, because the fields bind to them by
    // reference and the callbacks capture this. The object must therefore stay in place until the
    // form ends.
    void run() {
        layOut();
        form_.run();
    }

private:
    void layOut();
    Verdict acceptCode();
    Verdict acceptNumber();
    void print();
    void printOrder(const slips::Instructions& instructions);
    void printTyped(const slips::Instructions& instructions);
    int profile() const { return station_.config()[data::config::mrelf].toInt(); }
    /// Profile 79 takes the typed rate as the amount itself.
    bool rateIsAmount() const { return profile() == amountProfile; }

    Station& station_;
    forms::Form form_;
    slips::Instructions stored_;  ///< as the screen found them
    // Copied from stored_ in the constructor, so it has to stay declared after it. The pair lets
    // print() see which texts were edited.
    slips::Instructions texts_;
    std::string code_;
    std::string customerName_;
    Row customer_{cliente::table};
    std::string number_;
    std::string orderNumber_;  ///< the order of the number typed, also when it was the fiscal note's
    Decimal instalment_;
    std::string reference_;
    Decimal rate_;
    // This initialiser and the next read station_, which must remain declared before them.
    Date issued_ = station_.day();
    Date due_ = station_.day();
    std::string slipNumber_;
    Decimal value_;
    // Both are false until the code is left for the first time; the form's fields are enabled or
    // disabled by them.
    bool orderRoad_ = false;
    bool typedRoad_ = false;
};

void BanestesScreen::layOut() {
    auto& party = form_.row();
    auto& code = party.text("Código do Cliente :", code_, cliente::codigo.width).named("vcodigo");
    // Once the order road is taken the code can no longer be entered, so the choice is not
    // reopened by going back to the field.
    code.keys(forms::keys::enterOnly).enabledWhen([this] { return !orderRoad_; });
    lookups::lookupBeside(
        code, [this] { return lookups::customerList(station_); }, cliente::codigo);
    code.onLeave([this] { return acceptCode(); });
    party.display("", customerName_, 40).named("nome").stretch();

    auto& order = form_.row();
    order.text("Numero do Pedido :", number_, nt::nota.width)
        .named("vpedido")
        .enabledWhen([this] { return !typedRoad_; })
        .onLeave([this] { return acceptNumber(); });
    order.number("Parcela", instalment_, "99").named("parcela");
    order.text("", reference_, referenceLength).named("vXnumero");

    const auto typed = [this] { return typedRoad_; };
    auto& single = form_.row();
    single.date("Data de Emissão :", issued_).named("vdt_emissa").enabledWhen(typed);
    single.date("Dt.de Vencimento :", due_).named("vdt_venc").enabledWhen(typed);
    single.text("Numero do Boleto :", slipNumber_, 10).named("vnumero").enabledWhen(typed);
    single.number("Valor do Boleto :", value_, "999,999.99").named("vvalor").enabledWhen(typed);
    form_.number("Juros diário por atrazo (%) :", rate_, "999.99").named("vdescporj");

    auto& texts = form_.group("Observação");
    // One index ties together the field name, the text and the position that storeInstruction
    // writes to; changing the order here would leave names and stored texts mismatched.
    const std::array<std::string, shownTexts> names{"Vmobscabe", "Vobs1", "Vobs2"};
    for (std::size_t index = 0; index < shownTexts; ++index) {
        auto& text = texts.text("", texts_[index], instructionLength).named(names[index]).upper();
        // Only the last text, index 2, has this callback. The key that left the field is ignored.
        if (index + 1 == shownTexts) text.onLeft([this](forms::Key) { print(); });
    }
}

Verdict BanestesScreen::acceptCode() {
    if (isBlank(code_)) {
        orderRoad_ = true;
        typedRoad_ = false;
        return Verdict::goOn();
    }
    const auto found = station_.open(cliente::table).find(cliente::byCodigo, {code_});
    if (!found) return form_.refuse("Cliente Inválido!");
    // The whole row is kept, not just the name shown, because printTyped puts the customer on the
    // slip from it.
    customer_ = *found;
    customerName_ = (*found)[cliente::nm_cli];
    typedRoad_ = true;
    return Verdict::goOn();
}

Verdict BanestesScreen::acceptNumber() {
    // A blank number is the way out of the screen on the order road.
    if (isBlank(number_)) return form_.close();
    const tables::Table headers = station_.open(nt::table);
    // The order number is tried first, so a number that is both an order and another note's fiscal
    // number means the order. Whichever matched, the header's own order number is kept: with
    // fiscal number 500 on order 0100001, the slips are looked up under 0100001.
    auto header = headers.find(nt::byNota, {number_});
    if (!header) header = headers.find(nt::byNfFiscal, {number_});
    if (!header) return form_.refuse("Não existe pedido nem nota fiscal com este numero verifique!");
    orderNumber_ = (*header)[nt::nota];
    return Verdict::goOn();
}

void BanestesScreen::print() {
    if (!station_.ask("Confirma a Impressão do Boleto?")) return;
    // Edited texts are stored before either road prints, so they are kept even when the order
    // turns out to have no instalments. Declining the question stores nothing.
    for (std::size_t index = 0; index < shownTexts; ++index) {
        if (texts_[index] != stored_[index]) slips::storeInstruction(station_, index, texts_[index]);
    }
    if (typedRoad_) return printTyped(texts_);
    printOrder(texts_);
}

void BanestesScreen::printOrder(const slips::Instructions& instructions) {
    if (!slips::hasInstalments(station_, orderNumber_)) {
        station_.tell("Numero não Existe!");
        return;
    }
    const slips::OrderRun run{.number = orderNumber_,
                              .instalment = instalment_.toInt(),
                              .rate = rate_,
                              .ratePerDay = !rateIsAmount(),
                              .reference = reference_,
                              .instructions = instructions};
    slips::printSlips(station_, *slips::orderLayout(Bank::banestes, profile()), slips::orderSlips(station_, run),
                      slips::HandOff::batch);
    // Reached only after a print; when the order has no instalments the typed number stays for
    // correction.
    code_.clear();
    number_.clear();
}

void BanestesScreen::printTyped(const slips::Instructions& instructions) {
    const std::vector<slips::SlipValues> slip{
        slips::typedSlip({.customer = customer_,
                          .issued = issued_,
                          .due = due_,
                          .number = slipNumber_,
                          .value = value_,
                          .lateInterest = rateIsAmount() ? rate_ : rate_ * value_ / 100,
                          .reference = reference_,
                          .instructions = instructions})};
    slips::printSlips(station_, *slips::singleLayout(Bank::banestes, profile()), slip, slips::HandOff::batch);
}

}  // namespace

void openBanestesSlips(Station& station) {
    // The temporary lives until the end of this statement, so it outlasts run() and the callbacks
    // that point to it.
    BanestesScreen{station}.run();
}

}  // namespace orvak::finance
