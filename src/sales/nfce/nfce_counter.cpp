/*
 * Adapts the shared counter to consumer notes: the constructor supplies the looks and the item
 * keys, and the overrides step in where a sale is opened, recalled, given a customer, closed and
 * paid. `chooseOpening` clears `hasNoteData_`, `completeHeader` sets it, and `finishSale` reads it
 * to decide whether the paid sale becomes a note. A pending note found at the first opening bars
 * new sales, and the counter closes once a sale is finished while it stands.
 */
#include "sales/nfce/nfce_counter.h"

#include "data/tables/cliente.h"
#include "data/tables/email.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "fiscal/documents/numbering.h"
#include "fiscal/senders/sender.h"
#include "lookups/notes.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "sales/counter/counter.h"
#include "sales/nfce/note_dialog.h"
#include "sales/sale/customers.h"

namespace orvak::nfce {
namespace {

namespace cliente = data::cliente;
namespace nt = data::notasaid;
using common::attentionTitle;
using common::Station;
using counter::Admission;
using counter::Opening;
using forms::Key;
using senders::Road;
using tables::Row;

constexpr std::string_view nfeModel = "55";

// Designated initialisers must follow the order in which `Setup` declares its fields, or this does
// not compile. A field left out keeps its default there, so this counter asks neither for IPI nor
// for a billing date.
counter::Setup nfceSetup() {
    return {.id = "nfce",
            .title = "NFC-e - CAIXA LIVRE",
            .firstTitle = "NFC-e -   CAIXA LIVRE",
            .firstUnit = "UNIDADE",
            .firstPrice = "0,00",
            .issuingTitle = "NFC-e - CAIXA LIVRE",
            .showsSubtotalWhileIssuing = true,
            .policy = &sale::nfcePolicy,
            .numberCaption = "Número do Pedido <F2>:",
            .sellerCaption = "Vendedor <F2>:",
            .customerCaption = "Cliente <F2>:",
            .dateCaption = "Data da nota:",
            .codeCaption = "Código <F2>",
            .subtotalCaption = "Subtotal :",
            .instalmentCaption = "Valor da Parcela",
            .showsWholeLegend = true,
            .legendTitle = "TECLAS DE ATALHO",
            .document = "NFC-e",
            .insistsOnStoredSale = true,
            .refusesBlankNumber = true,
            .hasHouseSeller = true,
            .remembersParties = true,
            .capitalisesFromSecondSale = true,
            .scansOnePiece = true,
            .refusesNegativeTotal = true,
            .hurriesFirstLine = true,
            .padsNewCheques = true,
            .givesChange = true,
            .hidesSaleWhileIssuing = true};
}

class NfceCounter final : public counter::Counter {
public:
    explicit NfceCounter(Station& station);

    Opening chooseOpening() override;
    std::optional<std::string> pickStoredSale() override;
    Admission admitStoredSale(const Row& header) override;
    bool admitCustomer(const Row& customer) override;
    sale::Bill completeHeader(sale::DiscountWay way) override;
    void finishSale(const sale::Payment& payment, Decimal change) override;

private:
    void settlePendingNote();
    bool confirmsIssue(int line);
    void issue(Decimal change);

    senders::Sender sender_;
    // Makes the search for a pending note happen at the first opening only.
    bool opened_ = false;
    /// A note that has a number and no protocol. No new sale begins until it is authorised.
    std::optional<Row> pending_;
    // Holds for one sale: a sale closed without the note dialog is paid but gets no note.
    bool hasNoteData_ = false;
};

NfceCounter::NfceCounter(Station& station)
    : Counter{station, nfceSetup()}, sender_{station, documents::Model::nfce, [this](std::string_view text) {
                                                 showStatus(text);
                                             }} {
    itemKey(Key::f2, "<F2> Consulta");
    itemKey(Key::f3, "<F3> Cancelar item", [this] { cancelItem(); });
    itemKey(Key::escape, "<ESC> Finalizar Nota");
    itemKey(Key::f7, "<F7> Alterar Itens", [this] { editLineTaxes(nfeModel, "NFC-e inválida"); });
    // Named in the legend, the key does nothing on this screen.
    form().legend(forms::alt(Key::f1), "<ALT>+<F1> Calculadora").visibleWhen([this] {
        return isPastFirstSale() && showsSale();
    });
    itemKey(Key::f9, "", [this, &station] {
        station.tell("Tabela Inválida");
        leave();
    });
}

void NfceCounter::settlePendingNote() {
    pending_ = sender_.pendingNote();
    // Any standing other than unsettled clears the note, and the counter then opens as usual.
    if (pending_ && sender_.query(*pending_) != senders::Standing::unsettled) pending_.reset();
}

Opening NfceCounter::chooseOpening() {
    hasNoteData_ = false;
    if (!std::exchange(opened_, true)) settlePendingNote();
    if (!pending_) return Counter::chooseOpening();

    station().tell(format("A NFC-e número: {} está pendente de autorização. Favor finalizar a mesma antes de iniciar "
                          "uma nova nota.",
                          trim(pending_->get(nt::nnfce))),
                   "Atencao");
    // Neither answer starts a new sale: yes leads to the recall, where the pending note can be
    // finished, and no closes the counter.
    return station().ask("Alterar NFC-e", common::Proposed::yes, attentionTitle) ? Opening::recall : Opening::leave;
}

std::optional<std::string> NfceCounter::pickStoredSale() {
    return lookups::fieldOf(lookups::pickConsumerNote(station()), nt::nota);
}

Admission NfceCounter::admitStoredSale(const Row& header) {
    if (!isBlank(header[nt::cupomf])) {
        station().tell("Nota Contem Cupom Fiscal nao pode ser Alterada ");
        // A coupon of today only brings the message, and the header still has to pass the checks
        // below. One of another day is refused here.
        if (header[nt::data] != station().day()) return Admission::refused;
    }
    if (!isBlank(header[nt::nprot])) {
        station().tell("Nota não pode ser alterada ");
        return Admission::refused;
    }
    if (header[nt::modelo] == nfeModel) {
        station().tell("Nota fiscal não é uma NFC-e");
        return Admission::leave;
    }
    return Admission::accepted;
}

bool NfceCounter::admitCustomer(const Row& customer) {
    if (customer[cliente::codigo] == sale::walkInCustomer) {
        // The walk-in customer is never turned away for the state. When the register holds another
        // one, such as SP at a branch in ES, the branch's state is written to the customer's row,
        // and only a failed write refuses.
        if (sale::livesInState(station(), customer)) return true;
        const std::string state = trim(station().filial()[data::filial::uf]);
        return station().succeeded(
            station().open(cliente::table).update(customer, [&](Row& row) { row.set(cliente::uf_cli, state); }));
    }
    if (const auto complete = sale::checkAddress(customer); !complete) {
        station().tell(complete.error().message(), "");
        return false;
    }
    if (!sale::livesInState(station(), customer)) {
        station().tell("Opereçã interestadual inválida para NFC-e", attentionTitle);
        return false;
    }
    return true;
}

sale::Bill NfceCounter::completeHeader(sale::DiscountWay way) {
    showNoteDialog(sale());
    hasNoteData_ = true;
    return Counter::completeHeader(way);
}

bool NfceCounter::confirmsIssue(int line) {
    if (station().open(data::email::table).firstOrBlank()[data::email::cfenvnfce] != "T") return true;
    return counter::confirms(station(),
                             counter::widened(line == 1 ? "Confirma Gerar  NFC-e?" : "Confirma Gerar NFC-e?"));
}

void NfceCounter::finishSale(const sale::Payment& payment, Decimal change) {
    // The order matters: without note data the cashier is not even asked to confirm.
    const bool confirmed = hasNoteData_ && confirmsIssue(payment.line());
    // A payment that ends on the last line has its earlier authorisation checked even when no note
    // was confirmed, provided that none is pending.
    const bool asksAuthority = confirmed || (!pending_ && payment.line() == sale::paymentLines);
    if (asksAuthority && sender_.wasAuthorisedEarlier(sale().number())) {
        station().tell("Operação Cancelada", attentionTitle);
        return leave();
    }
    if (confirmed) issue(change);
    // `pending_` is not looked up again after the issue, so the counter closes, and its next
    // opening finds out how the note stands.
    if (pending_) leave();
}

void NfceCounter::issue(Decimal change) {
    // The number comes first and is kept if a later step stops: a header with another day's date
    // has its number but is not sent.
    if (!station().succeeded(documents::numberNfce(station(), sale().number()))) return;
    if (sender_.road() == Road::none) return;
    if (sale().header()[nt::datal] != station().day()) return station().tell("Data da nota inválida", attentionTitle);

    showStatus(sender_.road() == Road::component ? "Aguarde gerando NFC-e" : "Aguarde Preparando Arquivo para Envio");
    if (sender_.issue(sale().number(), {.change = change}).closesCounter) leave();
}

}  // namespace

void showCounter(Station& station) {
    NfceCounter{station}.run();
}

}  // namespace orvak::nfce
