/*
 * Leads the operator from a sale's number through its seller and customer to the item entry. The
 * accept steps check what was typed, write the accepted values into the terms of the counter's
 * current sale, and move the stage and the focus on. A typed number may instead recall a stored
 * note, whose seller and customer then go through the seller step without being typed. The strings
 * kept here are what the fields edit; what has been accepted lives in the sale.
 */
#include "sales/counter/header_fields.h"

#include "common/numbering/sale_numbers.h"
#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "data/tables/venda.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "platform/base/text.h"
#include "sales/counter/item_entry.h"
#include "sales/counter/sale_dialogs.h"
#include "sales/sale/customers.h"

namespace orvak::counter {
namespace {

namespace cliente = data::cliente;
namespace nt = data::notasaid;
using forms::Key;
using forms::Verdict;
using tables::Row;

// Stands in for a blank seller where the setup has a house seller. It still goes through
// `findSeller`, so the seller table needs a row for it.
constexpr std::string_view houseSeller = "000";

/// `jcliente`: the customer for whom this station last took items. It outlasts the counter's screen.
struct LastCustomer {
    std::string code;
};

/// Each field's step sends the focus on by itself when it accepts.
template <typename Step>
void takeInput(forms::TextField& field, Counter& counter, Stage stage, Step accept) {
    // The counter's stage decides which field may take the focus, so a step must set `stage_`
    // before it calls `focus()`.
    field.keys(forms::keys::noArrows).canEnter([&counter, stage] { return counter.stage() == stage; });
    field.onKey(Key::escape, [&counter] { counter.leave(); });
    field.onLeave([accept] {
        accept();
        return Verdict::stay();
    });
}

}  // namespace

HeaderFields::HeaderFields(Counter& counter, forms::Panel& row)
    : counter_{counter}, station_{counter.station()}, placeholder_{sale::placeholderOf(station_)} {
    const Setup& setup = counter.setup();
    numberField_ = &row.masked(setup.numberCaption, number_, "XXXXXXX").named("vnota");
    numberField_->lookup([this] { return counter_.pickStoredSale(); });
    takeInput(*numberField_, counter, Stage::number, [this] { acceptNumber(); });

    sellerField_ = &row.masked(setup.sellerCaption, seller_, "999").named("vfunc");
    sellerField_->hint("Digitar o Codigo do Representante ou Tecle <F2> para obter ajuda da Tabela");
    lookups::lookupBeside(*sellerField_, [this] { return lookups::sellerList(station_, seller_); },
                          {.key = data::venda::numero, .standsOn = [this] { return counter_.saleInHand(); }});
    for (const Key back : {Key::up, Key::left}) sellerField_->onKey(back, [this] { counter_.stepBackFromSeller(); });
    takeInput(*sellerField_, counter, Stage::seller, [this] { acceptSeller(); });
    row.display(" ", sellerName_, 20).named("vrepr");

    customerField_ = &row.masked(setup.customerCaption, customer_, "!!!!!!!").named("vcodcli");
    customerField_->hint("Digitar o Codigo do Cliente ou apertar a tecla <F2> para obter Tabela de Cliente");
    customerField_->lookup([this] { return pickCustomer(); });
    customerField_->onKey(Key::up, [this] { askSeller(); });
    takeInput(*customerField_, counter, Stage::customer, [this] {
        if (acceptCustomer()) beginItems(true);
    });
    // Read through the counter on each call, so the name follows when `takeSale` puts another sale
    // in hand.
    row.display(
           " ", [this] { return counter_.sale().terms.name; }, 24)
        .named("vnmcli")
        .stretch();

    row.date(setup.dateCaption, [this] { return counter_.sale().terms.date; }).readOnly();
    row.display("Terminal", station_.terminal(), 2);
}

void HeaderFields::reset() {
    // Worked out afresh, because `acceptNumber` may have replaced it during the sale before.
    placeholder_ = sale::placeholderOf(station_);
    // The number field is made ready for the sale before anything is asked, and its caption with it.
    const std::string& ofASale = counter_.setup().numberCaptionOfASale;
    if (!ofASale.empty()) numberField_->caption(ofASale);
    clear();
}

void HeaderFields::clear() {
    seller_.clear();
    sellerName_.clear();
    customer_.clear();
    hasStoredParties_ = false;
    showNumber();
}

void HeaderFields::showNumber() {
    number_ = counter_.sale().number();
    // The field is starred while the sale has no number; `askNumber` takes the stars off for
    // typing.
    numberField_->starredPassword(!counter_.sale().hasNumber());
}

// A sale that has lines shows its stored parties. Otherwise the seller is asked, and if the setup
// and the switch allow it, the remembered customer and the former seller are put through the same
// accept steps as typed ones. Where a step refuses, the operator is left to answer by hand.
void HeaderFields::begin(const std::string& sellerBefore) {
    if (!counter_.sale().lines().empty()) return showStoredParties();
    askSeller();
    if (!counter_.setup().remembersParties || !station_.switches().envendaparardiretonocodigo) return;
    customer_ = station_.kept<LastCustomer>().code;
    if (sellerBefore.empty()) return;

    seller_ = sellerBefore;
    acceptSeller();
    // `acceptSeller` returns nothing, so the stage tells how it went: a refused seller leaves it
    // at `Stage::seller`.
    if (counter_.stage() != Stage::customer || !acceptCustomer()) return;
    // The first question of the sale, as a rule the price table, takes what it proposes.
    if (counter_.setup().choosesPriceMode) station_.desktop().pushKey(Key::enter);
    beginItems(true);
}

void HeaderFields::askNumber(const std::string& proposal) {
    counter_.stage_ = Stage::number;
    if (!counter_.setup().document.empty()) counter_.headline_ = "Pesquisar nota tecle <F2>";
    number_ = proposal;
    numberField_->starredPassword(false).focus();
}

// Sorts the typed number: the placeholder goes on with the sale in hand, a stored note is
// recalled, and a missing one may give its number to a new sale. A recall that fails for another
// reason is told and ends here, so a read error does not start a new sale under that number.
void HeaderFields::acceptNumber() {
    if (isBlank(number_) && counter_.setup().refusesBlankNumber) return station_.tell("Nota Invalida");
    // Only this station's own placeholder stands for the sale in progress; any other number is sought as a note.
    if (station_.switches().concomitante || number_ == placeholder_) return takeUnknownNumber();

    auto stored = sale::Sale::recall(station_, *counter_.setup().policy, number_);
    if (!stored && tables::isMissing(stored.error())) {
        if (station_.switches().numerodenotaautomatico) {
            station_.tell("Nota nao Encontrada");
            // From here the terminal's own placeholder is the one that stands for the sale.
            placeholder_ = common::placeholderSaleNumber(station_);
        } else if (!counter_.setup().insistsOnStoredSale && !isBlank(number_)) {
            // A blank number creates nothing, and the sale in hand goes on.
            counter_.takeSale(sale::Sale::numbered(station_, *counter_.setup().policy, number_));
        }
        return takeUnknownNumber();
    }
    if (!stored) return station_.tell(stored.error().message());

    // Settled before `takeStoredSale`, so the counter keeps its present sale if the note is turned
    // down. `refused` stays in the number field; `leave`, or a no to the pending question, leaves
    // the counter.
    const Admission admission = counter_.admitStoredSale(stored->recalled());
    if (admission == Admission::refused) return;
    if (admission == Admission::leave || (stored->isPending() && !station_.ask("Nota de pendência continuar"))) {
        return counter_.leave();
    }
    takeStoredSale(std::move(*stored));
}

void HeaderFields::takeUnknownNumber() {
    // The detour through the seller field: with `searchingAgain_` set, the next `acceptSeller`
    // checks no seller and returns to the number.
    if (counter_.setup().insistsOnStoredSale && counter_.setup().searchesAgainThroughSeller) {
        clear();
        searchingAgain_ = true;
        return askSeller();
    }
    if (counter_.setup().insistsOnStoredSale) return askNumber({});
    // Also puts the number of the sale in hand back in the field, over the one typed.
    clear();
    begin({});
}

void HeaderFields::takeStoredSale(sale::Sale stored) {
    sale::Sale& sale = counter_.takeSale(std::move(stored));
    counter_.rows_.last();
    counter_.headline_ = counter_.setup().title;
    if (sale.isPending()) station_.succeeded(sale.changeHeader([](Row& header) { header.set(nt::pendencia, "P"); }));

    // With this setting the stored lines are dated today, or moved to a billing date that the
    // operator is asked for. A failure is reported, but the note is still shown and goes on.
    if (sale.settings()[data::config::sisaltp] == "S") {
        const auto today = [this](Row& line) { line.set(data::saida::datal, station_.day()); };
        station_.succeeded(counter_.setup().asksBillingDate
                               ? sale.redate(askBillingDate(station_, sale.recalled()[nt::data]))
                               : sale.changeLines(today));
    }
    showStoredParties();
}

void HeaderFields::showStoredParties() {
    const sale::Terms& terms = counter_.sale().terms;
    seller_ = terms.seller;
    customer_ = terms.customer.empty() ? sale::walkInCustomer : terms.customer;
    // Set before the seller is checked: if he must be typed again, `acceptSeller` still finds the
    // flag and goes on with the stored customer.
    hasStoredParties_ = true;
    if (!findSeller()) {
        station_.tell("Codigo do vendedor inválido");
        return askSeller();
    }
    acceptSeller();
}

// False sends the operator to the customer field. A walk-in passes at once if the recalled note
// carries the same code. Otherwise the setup decides: `accepted` goes on to the customer lookup,
// `warned` shows the message and passes, and another rule shows it and fails.
bool HeaderFields::showStoredCustomer() {
    sale::Sale& sale = counter_.sale();
    sale.terms.customer = customer_;
    if (sale.isWalkIn() && sale.recalled()[nt::cliente] == customer_) return true;
    if (const ResumedWalkIn rule = counter_.setup().resumedWalkIn; sale.isWalkIn() && rule != ResumedWalkIn::accepted) {
        station_.tell("Cliente Avulso Invalido", "");
        return rule == ResumedWalkIn::warned;
    }
    const auto customer = sale::findCustomer(station_, customer_);
    if (!customer) {
        station_.tell("Codigo de Cliente Invalido");
        return false;
    }
    sale.terms.name = customer->get(cliente::nm_cli);
    // A recalled sale keeps the credit already in its terms.
    if (!sale.isRecalled()) sale.terms.credit = customer->get(cliente::vcredito);
    return true;
}

void HeaderFields::askSeller() {
    counter_.stage_ = Stage::seller;
    sellerField_->focus();
}

void HeaderFields::askCustomer() {
    counter_.stage_ = Stage::customer;
    customerField_->focus();
}

bool HeaderFields::findSeller() {
    const auto seller = station_.open(data::venda::table).find(data::venda::byNumero, seller_);
    if (isBlank(seller_) || !seller) return false;
    sellerName_ = seller->get(data::venda::nome);
    return true;
}

void HeaderFields::acceptSeller() {
    // `std::exchange` lowers the flag as it is read, so the detour is made once.
    if (std::exchange(searchingAgain_, false)) return askNumber({});
    if (isBlank(seller_) && counter_.setup().hasHouseSeller) seller_ = houseSeller;
    if (!findSeller()) {
        station_.tell("Codigo do Vendedor Invalido");
        seller_.clear();
        return;
    }
    counter_.sale().terms.seller = seller_;
    if (std::exchange(hasStoredParties_, false)) {
        if (showStoredCustomer()) return beginItems(false);
        customer_.clear();
    }
    askCustomer();
}

std::optional<std::string> HeaderFields::pickCustomer() {
    if (counter_.setup().listsCustomersInGeneral)
        return lookups::fieldOf(lookups::pickCustomer(station_), cliente::codigo);
    // Whoever adds a customer from the list may pick another seller on the way.
    const auto chosen = lookups::pickCounterCustomer(station_, customer_, &seller_);
    // The list was given a pointer to `seller_`, so the code is looked up again, which also renews
    // the name, before it enters the sale's terms.
    if (findSeller()) counter_.sale().terms.seller = seller_;
    return lookups::fieldOf(chosen, cliente::codigo);
}

bool HeaderFields::acceptCustomer() {
    if (!counter_.admitCustomerCode(customer_)) return false;
    // Filled in after `admitCustomerCode`, which therefore sees the blank as it was typed.
    if (isBlank(customer_)) customer_ = sale::walkInCustomer;
    const auto customer = sale::findCustomer(station_, customer_);
    if (!customer) {
        station_.tell("Codigo do Cliente Invalido");
        customer_.clear();
        return false;
    }
    if (!counter_.admitCustomer(*customer)) return false;

    sale::Terms& terms = counter_.sale().terms;
    // Set ahead of the block check, so the display beside the field names the customer even when
    // he is blocked. His code and credit enter the terms once that check is passed.
    terms.name = customer->get(cliente::nm_cli);
    if (station_.switches().aviso) {
        counter_.creditNotice_ = sale::creditNotice(station_, *customer);
        if (sale::isBlocked(*customer)) {
            station_.tell("CREDITO:" + customer->padded(cliente::credito));
            return false;
        }
    }
    terms.customer = customer_;
    terms.credit = customer->get(cliente::vcredito);
    return true;
}

// Typed and stored customers both come through here, so either becomes the one remembered.
void HeaderFields::beginItems(bool typedParties) {
    if (counter_.setup().remembersParties) station_.kept<LastCustomer>().code = customer_;
    counter_.items_->begin(typedParties);
}

}  // namespace orvak::counter
