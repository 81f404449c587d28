/*
 * Runs the sales counter for NF-e notes and, with the same setup, for orders. NfeCounter puts its
 * rules into the shared Counter through overrides that decide which stored sales, customers and
 * lines are let in, how the header is completed and what follows the payment. The mode given at
 * construction separates the two uses: orders pass over the note dialog and are never issued from
 * here. Return flags set while items are admitted travel in the sale's terms, and a note must be
 * numbered before it goes to the sender.
 */
#include "sales/nfe/nfe_counter.h"

#include "common/settings/switches.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "fiscal/documents/numbering.h"
#include "fiscal/senders/sender.h"
#include "platform/base/text.h"
#include "printing/sale_print.h"
#include "sales/counter/counter.h"
#include "sales/counter/item_dialogs.h"
#include "sales/counter/line_grids.h"
#include "sales/nfe/note_dialog.h"
#include "sales/sale/customers.h"

namespace orvak::nfe {
namespace {

namespace nt = data::notasaid;
namespace saida = data::saida;
using common::Station;
using counter::Admission;
using counter::confirms;
using counter::widened;
using forms::Key;
using sale::DiscountWay;
using sale::Purpose;
using tables::Row;

// The nfce code stores this value in modelo, which is how admitStoredSale recognises a consumer
// note and turns it away.
constexpr std::string_view nfceModel = "65";
/// Accounts with such codes are tills, which stand in the customer register too.
constexpr std::string_view tillPrefix = "CAIXA";
/// A sale that ends on this payment line is offered its booklet, be it an order or a note.
constexpr int bookletLine = 3;

// In orders mode a stored sale that already has an nf_fiscal is refused, and finishNote never
// offers to issue.
enum class Mode { notes, orders };

// Both counters share this setup. Purpose is read back in admitItems, where it selects the return
// checks, and askIpi matters only when it is AskIpi::always.
counter::Setup nfeSetup(Purpose purpose, AskIpi askIpi) {
    return {.id = "vendfis",
            .title = "NOTA FISCAL ELETRÔNICA  NF-e",
            .policy = &sale::nfePolicy,
            .purpose = purpose,
            .numberCaption = "C.Fiscal",
            .numberCaptionOfASale = "N. Pedido",
            .dateCaption = "",
            .showsCounts = true,
            .showsWholeLegend = true,
            .document = "NF-e",
            .insistsOnStoredSale = true,
            .searchesAgainThroughSeller = true,
            .hasHouseSeller = true,
            .resumedWalkIn = counter::ResumedWalkIn::warned,
            .asksBillingDate = true,
            .asksDeliveryList = true,
            .capitalisesFromSecondSale = true,
            .buyerQuestions = counter::BuyerQuestions::onRequest,
            .choosesPriceMode = true,
            .scansOnePiece = true,
            .asksIpi = true,
            .alwaysAsksIpi = askIpi == AskIpi::always,
            .unlocksCouponByDayCode = true,
            .asksForReceivables = true,
            .blanksTypeForList = true,
            .hidesSaleWhileIssuing = true};
}

/// Fills in the ICMS base and value that the line still lacks.
void tryIcmsRate(Row& line, Decimal rate) {
    // The rate is stored even when it is zero or negative, but base and value are then left alone.
    // The base has to be settled first because the value is worked out from it: with a total1 of
    // 200 and no base, a rate of 18 gives a base of 200 and a value of 36. Amounts that are
    // already there are kept.
    line.set(saida::imposto, rate);
    if (rate <= 0) return;
    if (line[saida::bicms] == 0) line.set(saida::bicms, line[saida::total1]);
    if (line[saida::vlicms] == 0) line.set(saida::vlicms, percentOf(line[saida::bicms], rate));
}

class NfeCounter final : public counter::Counter {
public:
    NfeCounter(Station& station, counter::Setup setup, Mode mode);

    Admission admitStoredSale(const Row& header) override;
    bool admitCustomerCode(const std::string& code) override;
    bool admitCustomer(const Row& customer) override;
    bool admitItems() override;
    bool fixesDiscount(DiscountWay way) override;
    sale::Bill completeHeader(DiscountWay way) override;
    void finishSale(const sale::Payment& payment, Decimal change) override;

private:
    void addTaxColumns();
    bool admitReturnNote(std::string_view question, std::string_view whenSold);
    void finishOrder(bool onFirstLine);
    void finishNote(bool onFirstLine);
    void issue();
    void print() { printing::printSale(station(), sale().number(), sale().terms.priceMode); }
    bool takesOrders() const { return mode_ == Mode::orders; }
    /// `nfeletro`
    bool invoicesElectronically() { return sale().settings()[data::config::nfeletro] == "S"; }

    Mode mode_;
};

NfeCounter::NfeCounter(Station& station, counter::Setup setup, Mode mode)
    : Counter{station, std::move(setup)}, mode_{mode} {
    // F2 and Esc get only a caption here, while the other item keys also bring their own action.
    itemKey(Key::f2, "F2 - TABELA DE SISTEMA");
    itemKey(Key::f3, "F3 - CANCELAR ITEM", [this] { cancelItem(); });
    itemKey(Key::f4, "F4 - CANCELAR NOTA", [this] { cancelSale(); });
    itemKey(Key::escape, "Esc - FINALIZAR NOTA");
    itemKey(Key::f7, "F7 - NAVEGAR ITEM", [this] { browseLines(); });
    itemKey(forms::ctrl(Key::f7), "Ctrl  F7 - Alterar  Item",
            [this] { editLineTaxes(nfceModel, "NF-e inválida", counter::LineGrid::nfeCounter); });
    // F8, the list by price, and F9 work without being named.
    itemKey(Key::f9, "", [this] { repriceSale(); });

    addTaxColumns();
    // The handler belongs to the whole grid, so the focus test limits the vehicle editor to clicks
    // that land in the code column.
    lineGrid().onKey(Key::click, [this, &station] {
        if (codeColumn().hasFocus()) counter::editVehicle(station, sale().number(), currentLine()[saida::codigo]);
    });
}

void NfeCounter::addTaxColumns() {
    showTaxAmounts();

    // A rate typed here changes only the list. The note takes its taxes from the item editor.
    const auto rate = [this] { return currentLine()[saida::imposto]; };
    // The typed rate goes through tryIcmsRate, so base and value of the current line are filled
    // along with it.
    const auto tryRate = [this](const Decimal& typed) { tryIcmsRate(currentLine(), typed); };
    lineGrid().editable().number("Aliq ICMS", {rate, tryRate}, "99.99").keeps(saida::imposto);
}

// The first matching reason is the one the operator reads, so the order of the tests decides the
// message. A note with an nf_fiscal but no nprot is still accepted in notes mode, where it can be
// changed, and refused in orders mode.
Admission NfeCounter::admitStoredSale(const Row& header) {
    if (header[nt::cliente] == sale::walkInCustomer) {
        station().tell("Cliente avulso não é permitido para NF-E", common::attentionTitle);
    } else if (header[nt::modelo] == nfceModel) {
        station().tell("Nota fiscal não é uma NF-e");
    } else if (!isBlank(header[nt::nprot])) {
        station().tell(
            "Nota fiscal Homologada não pode ser alterada <PARA VISUALIZAR VA NA OPCAO <MENU [Operações Fiscais]  "
            "[Visualizar Nota]>");
    } else if (takesOrders() && !isBlank(header[nt::nf_fiscal])) {
        station().tell("NOTA FISCAL nao pode ser viszualizado como pedido favor ir na opcao Venda/Nota Fiscal");
    } else {
        return Admission::accepted;
    }
    return Admission::leave;
}

bool NfeCounter::admitCustomerCode(const std::string& code) {
    // Till codes are refused under every setting; "CAIXA01" fails by its prefix alone. The walk-in
    // customer and a blank code are refused only while nfeletro is "S".
    if (code.starts_with(tillPrefix) || (invoicesElectronically() && code == sale::walkInCustomer)) {
        station().tell("Cliente Invalido", "");
        return false;
    }
    if (invoicesElectronically() && isBlank(code)) {
        station().tell("Codigo do Cliente Invalido");
        return false;
    }
    return true;
}

// The address check supplies the wording of the refusal, so a new address rule needs no change
// here.
bool NfeCounter::admitCustomer(const Row& customer) {
    const auto complete = sale::checkAddress(customer);
    if (!complete) station().tell(complete.error().message(), "");
    return complete.ok();
}

bool NfeCounter::admitItems() {
    // Of goods that went out on approval on another day, some can only come back.
    const Row& stored = sale().recalled();
    // Both conditions are needed: goods on approval that left today keep returning as it was. The
    // flag is set before the purpose is looked at, so it holds for ordinary sales too.
    if (stored[nt::pendencia] == "P" && stored[nt::datal] != station().day()) sale().terms.returning = true;

    if (setup().purpose == Purpose::customerReturn) {
        return admitReturnNote("Confirma Nota Fiscal devolução de cliente/Entrada ?",
                               "Nota Contem Saida não pode ser aceito como  nota de devolução");
    }
    if (setup().purpose == Purpose::reversal) {
        return admitReturnNote("Confirma Nota Fiscal de estorno/cancelamento ?",
                               "Nota Contem Saida não pode ser aceito como estorno/cancelamento");
    }
    return true;
}

bool NfeCounter::admitReturnNote(std::string_view question, std::string_view whenSold) {
    // One line that is not a return is enough to refuse the whole sale. An empty sale passes this
    // test, since all_of is true for an empty range, and is caught by the question below.
    if (!std::ranges::all_of(sale().lines(), sale::isReturn)) {
        station().tell(whenSold);
        return false;
    }
    // Only a sale without lines is asked about. When every stored line is already a return, the
    // purpose is plain and returnNote is set without a question.
    if (sale().lines().empty() && !station().ask(question)) return false;
    sale().terms.returnNote = true;
    return true;
}

// An order recalled with a cupomf keeps its discount whatever the way; everything else follows the
// shared rule.
bool NfeCounter::fixesDiscount(DiscountWay way) {
    return (takesOrders() && !isBlank(sale().recalled()[nt::cupomf])) || Counter::fixesDiscount(way);
}

sale::Bill NfeCounter::completeHeader(DiscountWay way) {
    // Orders always take the shared path. Notes take it only for a percent discount while nfeletro
    // is not "S"; any other combination goes through the note dialog.
    if (takesOrders() || (way == DiscountWay::percent && !invoicesElectronically()))
        return Counter::completeHeader(way);

    // The dialog comes before the bill, so the bill is worked out from the sale as the dialog
    // leaves it.
    showNoteDialog(sale());
    // A note charges its IPI and insurance even when the discount step was passed over.
    return sale::billOf(sale(), way == DiscountWay::skipped ? DiscountWay::percent : way, /*withSubstitution=*/true);
}

void NfeCounter::finishSale(const sale::Payment& payment, Decimal /*change*/) {
    const bool onFirstLine = payment.line() == 1;
    // A blank esp, not the mode, marks a sale whose header was not completed as a note. A notes
    // counter can therefore arrive at finishOrder, which then does nothing.
    if (isBlank(sale().header()[nt::esp])) {
        finishOrder(onFirstLine);
    } else {
        finishNote(onFirstLine);
    }
    if (payment.line() == bookletLine) printing::offerBooklet(station(), sale().number());
}

void NfeCounter::finishOrder(bool onFirstLine) {
    if (!takesOrders() || !station().switches().impresped) return;
    if (confirms(station(), widened("Confirma Imprimir Orçamento?")) && !station().switches().concomitante) print();
    if (onFirstLine) printing::offerBooklet(station(), sale().number());
}

void NfeCounter::finishNote(bool onFirstLine) {
    if (!takesOrders() && confirms(station(), widened(onFirstLine ? "Confirma Gerar NF-e?" : "Confirma Emitir NF-e?")))
        issue();

    const bool offersPrint = station().switches().impresped && (onFirstLine ? takesOrders() : !takesOrders());
    if (offersPrint &&
        confirms(station(), widened(onFirstLine ? "Confirma Imprimir ?" : "Confirma Imprimir Orçamento?")))
        print();
}

void NfeCounter::issue() {
    // Without a number nothing is sent, and the counter stays open on the sale.
    if (!station().succeeded(documents::numberNfe(station(), sale().number()))) return;
    senders::Sender sender{station(), documents::Model::nfe, [this](std::string_view text) { showStatus(text); }};
    // The sender's result decides whether the counter closes; otherwise the operator remains at
    // it.
    if (sender.issue(sale().number()).closesCounter) leave();
}

}  // namespace

void showCounter(Station& station, Purpose purpose, AskIpi askIpi) {
    NfeCounter{station, nfeSetup(purpose, askIpi), Mode::notes}.run();
}

// Orders are always plain sales, so the return checks in admitItems never apply to them.
void showOrderCounter(Station& station) {
    NfeCounter{station, nfeSetup(Purpose::sale, AskIpi::bySetting), Mode::orders}.run();
}

}  // namespace orvak::nfe
