/*
 * Runs the quote screen as a variant of the shared counter, which calls the hooks overridden here
 * to admit an item, its quantity and the close. After the close, settle locks the quote's header
 * and shows its terms, and acceptTotal stores them as often as the total is entered. Esc or "Sair"
 * then ends the quote through endQuote, while "Gera Venda" turns it into a sale first. The policy
 * picked at opening decides between this store's products and the other store's catalogue.
 */
#include "sales/quotes/quote_counter.h"

#include "common/screens/viewers.h"
#include "common/settings/switches.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/lote.h"
#include "data/tables/outroest.h"
#include "data/tables/pnotasai.h"
#include "data/tables/saida.h"
#include "lookups/choice.h"
#include "lookups/products.h"
#include "platform/base/text.h"
#include "printing/sale_print.h"
#include "sales/counter/counter.h"
#include "sales/counter/pictures.h"
#include "sales/quotes/closing_terms.h"
#include "sales/quotes/conversion.h"
#include "sales/quotes/other_store.h"
#include "sales/quotes/quote_dialogs.h"
#include "sales/quotes/quote_lists.h"
#include "sales/quotes/warranty_labels.h"

namespace orvak::quotes {
namespace {

using common::Station;
using counter::Admission;
using forms::Key;
using forms::Verdict;
using tables::Row;

/// Lines beyond what the list shows at once make F7 worth pressing.
constexpr std::size_t linesOnShow = 9;

counter::Setup quoteSetup(const Station& station) {
    return {.id = "orcament",
            .caption = "Orçamento ",
            .title = "Orçamento ",
            .policy = sellsFromOtherStore(station) ? &sale::otherStoreQuotePolicy : &sale::quotePolicy,
            .numberCaption = "Orcamento",
            .usesCardTables = false,
            .showsCounts = true,
            .showsWholeLegend = true,
            .listsCustomersInGeneral = true,
            .buyerQuestions = counter::BuyerQuestions::never,
            .choosesPriceMode = true};
}

class QuoteCounter final : public counter::Counter {
public:
    explicit QuoteCounter(Station& station);

    void stepBackFromSeller() override;
    // The list reads whichever header table the policy names, so one picker serves both kinds of
    // quote.
    std::optional<std::string> pickStoredSale() override { return pickQuote(station(), *setup().policy->headers); }
    Admission admitStoredSale(const Row& /*header*/) override { return Admission::accepted; }
    std::optional<std::string> pickProductCode() override;
    void openProductsByPrice(lookups::ListBeside& beside) override;
    bool admitItem(sale::Item& item) override;
    bool admitQuantity(const sale::Item& item) override;
    bool admitClose() override;
    void settle() override;
    // A quote takes no payment, so nothing is left to do here; settle and endQuote do the closing.
    void finishSale(const sale::Payment& /*payment*/, Decimal /*change*/) override {}

private:
    // Compares the policy fixed at opening instead of looking for the file again, so a quote keeps
    // one catalogue to its end even if the file appears or goes meanwhile.
    bool sellsFromOtherStore() const { return setup().policy == &sale::otherStoreQuotePolicy; }
    bool tell(const std::optional<Refusal>& refusal);
    void layOutClosing();
    void acceptTotal();
    void makeSale();
    bool settleSupply(std::vector<SuppliedLine>& plan);
    void endQuote();

    ClosingTerms terms_;
    /// The quote's header, held while its terms are on show.
    std::optional<tables::LockedRow> header_;
    // True from settle to endQuote; the closing group is visible, and its fields can be entered,
    // only while it holds.
    bool closing_ = false;
    /// "Gera Venda" and "Sair", of a quote from the other store's catalogue.
    bool offersSale_ = false;
    // Both are set by layOutClosing, which the constructor calls, so settle and acceptTotal use
    // them without a null test.
    forms::Control* conditionField_ = nullptr;
    forms::Button* saleButton_ = nullptr;
};

QuoteCounter::QuoteCounter(Station& station) : Counter{station, quoteSetup(station)} {
    itemKey(Key::f2, "F2 - TABELA DE SISTEMA");
    // The grid is redrawn only when a line was really removed; a "Não" leaves it as it is.
    itemKey(Key::f3, "F3 - CANCELAR ITEM", [this] {
        if (askToCancelLine(sale())) lineGrid().refresh();
    });
    // Leaves only once the quote has been removed; after a "Não" or a failed removal the operator
    // is still in it.
    itemKey(Key::f4, "F4 - CANC. ORCAMENTO", [this] {
        if (askToCancelQuote(sale())) leave();
    });
    // With 9 lines the key does nothing; the tenth makes it open the browser.
    itemKey(Key::f7, "F7 - NAVEGAR ITEM", [this] {
        if (sale().lines().size() > linesOnShow) browseLines();
    });
    itemKey(Key::f8, {});
    itemKey(Key::escape, "Esc - FINALIZAR ORCAM.");
    // Inside the constructor the bare name `station` is the parameter, hence `this->` to reach the
    // member function.
    itemKey(forms::ctrl(Key::f9), {}, [this] { showQuoteLabels(this->station(), sale()); });
    form().legend(forms::alt(Key::f1), "Alt  F1 - CALCULADORA", [&station] { common::startCalculator(station); });
    layOutClosing();
}

void QuoteCounter::layOutClosing() {
    auto& group = form().group("Fechamento");
    group.visibleWhen([this] { return closing_; });
    auto& panel = group.row().keys(forms::keys::enterOnly);
    auto& condition = panel.text("Forma de Pagamento", terms_.condition, 30).named("vcondicao").upper();
    condition.canEnter([this] { return closing_; });
    // Runs at each entry, the first being the focus given by settle. For the other store's
    // catalogue, Esc and both buttons therefore work from the first field on; for this store's own
    // products the flag stays false.
    condition.onEnter([this] { offersSale_ = sellsFromOtherStore(); });
    conditionField_ = &condition;
    auto& discount = panel.number(std::string{discountCaption}, terms_.discount, counter::moneyPicture)
                         .keeps(data::pnotasai::desconto)
                         .named("vdesconto");
    discount.canEnter([this] { return closing_; });
    // Only a value below zero is refused: -5 keeps the focus here with a message, 0 goes on.
    discount.onLeave([this] {
        if (terms_.discount < 0) return form().refuse(negativeDiscountMessage(terms_.discount));
        return Verdict::goOn();
    });
    auto& total = panel.number(std::string{totalCaption}, terms_.total, counter::moneyPicture)
                      .keeps(data::pnotasai::total)
                      .named("vtotal");
    total.canEnter([this] { return closing_; });
    // acceptTotal moves the focus itself, so the verdict must not move it again. If storing fails
    // it moves nothing, and the operator stays on the total and can try again.
    total.onLeave([this] {
        acceptTotal();
        return Verdict::stay();
    });
    // Once "Sair" is offered, Esc presses it.
    const auto leaveIfOffered = [this] {
        if (offersSale_) endQuote();
    };
    condition.onKey(Key::escape, leaveIfOffered);
    discount.onKey(Key::escape, leaveIfOffered);
    // Unconditional, unlike the two fields above: a quote of this store's own products has no
    // "Sair" to press, so it ends from here.
    total.onKey(Key::escape, [this] { endQuote(); });

    auto& buttons = group.row();
    saleButton_ = &buttons.button("Gera Venda", forms::Icon::cart, [this] { makeSale(); }).unchecked();
    saleButton_->visibleWhen([this] { return offersSale_; });
    auto& leaving = buttons.button("Sair", forms::Icon::close, [this] { endQuote(); }).unchecked();
    leaving.enabledWhen([this] { return offersSale_; }).onKey(Key::escape, [this] { endQuote(); });
    saleButton_->onKey(Key::escape, [this] { endQuote(); });
}

// "Não" leaves the screen altogether; "Sim" asks for the number of a stored quote, starting from
// the latest one.
void QuoteCounter::stepBackFromSeller() {
    if (!station().ask("Confirma Alterar nota")) return leave();
    askForStoredSale(latestQuote(station()));
}

std::optional<std::string> QuoteCounter::pickProductCode() {
    if (!sellsFromOtherStore()) return Counter::pickProductCode();
    return lookups::fieldOf(pickOtherStoreProduct(station()), data::outroest::codigo);
}

void QuoteCounter::openProductsByPrice(lookups::ListBeside& beside) {
    if (!sellsFromOtherStore()) return Counter::openProductsByPrice(beside);
    // The other store's list waits for its answer.
    const auto code = lookups::fieldOf(pickOtherStoreProductByPrice(station()), data::outroest::codigo);
    if (code) beside.field().submit(*code);
}

// True means there was nothing to refuse, so callers can use the result directly as their own
// answer.
bool QuoteCounter::tell(const std::optional<Refusal>& refusal) {
    if (refusal) station().tell(refusal->text, refusal->title);
    return !refusal;
}

// For the other store's catalogue the item keeps that store's row as its product, while its own
// code and its pricing row come from this store. A refusal returns before the item is touched.
bool QuoteCounter::admitItem(sale::Item& item) {
    if (sellsFromOtherStore()) {
        Supply supply = supplyOf(station(), item.product);
        if (!tell(supply.refusal)) return false;
        // Read before the move on the next line, which empties the row. The row is there because
        // supplyOf gives either a row or a refusal, and the refusal has just been ruled out.
        item.ownCode = supply.own->get(data::estoque::codigo);
        item.pricedBy = std::move(supply.own);
    }
    // With lot control the line names the lot that it would come from; Esc leaves it without one.
    if (sale().settings()[data::config::stcl] == "S") {
        if (const auto lot = lookups::pickBatch(station(), item.product[data::estoque::codigo])) {
            item.lot = lot->get(data::lote::lote);
            item.lotDate = lot->get(data::lote::data);
        }
    }
    return true;
}

// A quote of this store's own products takes its quantity without a stock check here; the stock is
// looked up only for the other store's catalogue.
bool QuoteCounter::admitQuantity(const sale::Item& item) {
    return !sellsFromOtherStore() || tell(checkSupply(station(), item.product[data::outroest::codesp], item.quantity));
}

// A quote that already has a number, or a station without automatic numbering, closes without a
// question. Otherwise an empty quote just leaves, and one with lines needs a "Sim". After a "Não"
// the lines stay stored for the next opening, and false keeps the counter from going on to settle.
bool QuoteCounter::admitClose() {
    const sale::Sale& quote = sale();
    const bool hasLines = !quote.lines().empty() && quote.lines().front()[data::saida::quantidade] > 0;
    if (!station().switches().numerodenotaautomatico || quote.hasNumber()) return true;
    if (!hasLines) {
        leave();
        return false;
    }
    if (counter::confirms(station(), counter::widened("Confirma Fechar Orçamento?"))) return true;
    leave();
    return false;
}

// The order matters: the header is locked before its terms are read, so they cannot change in
// between, and closing_ is set before the focus moves, since the field cannot be entered without
// it.
void QuoteCounter::settle() {
    auto header = holdClosingHeader(station(), sale().number());
    if (!station().succeeded(header)) return leave();
    // Moved into the member so that the lock outlasts this method; endQuote lets it go.
    header_.emplace(std::move(*header));
    terms_ = closingTermsOf(station(), sale().number());
    // The total is summed from the lines and replaces the stored one, so a reopened quote with
    // lines of 10.00 and 179.80 proposes 189.80.
    terms_.total = sale().tally().subtotal;
    closing_ = true;
    enterStage(counter::Stage::finishing);
    conditionField_->focus();
}

void QuoteCounter::acceptTotal() {
    if (!station().succeeded(storeClosingTerms(station(), *header_, terms_))) return;
    // Only a quote of the other store's catalogue is printed, on the roll in that store's layout.
    if (sellsFromOtherStore()) printing::printQuoteOnRoll(station(), sale().number(), terms_.condition);
    if (offersSale_) return saleButton_->focus();
    // The terms stay on show, to be corrected, until Esc.
    conditionField_->focus();
}

// The number is checked before the supply is planned, so nobody is asked for substitutes for a
// quote that cannot be sold. Declining the first question returns to the terms; past it the quote
// ends whether or not the conversion succeeded, any failure having been reported.
void QuoteCounter::makeSale() {
    if (!counter::confirms(station(), counter::widened("Transformar Orcamento em vendas ?"))) return;
    const std::string& quote = sale().number();
    if (!station().succeeded(checkNumberFree(station(), quote))) return endQuote();
    std::vector<SuppliedLine> plan = planSupply(station(), quote);
    if (settleSupply(plan)) station().succeeded(convertQuote(station(), *header_, plan));
    endQuote();
}

/// Lets the user choose another product for each line that its own cannot supply. False when he gives up.
bool QuoteCounter::settleSupply(std::vector<SuppliedLine>& plan) {
    for (SuppliedLine& planned : plan) {
        if (!planned.isShort) continue;
        station().tell("Codigo->" + planned.own.get(data::estoque::codigo) + "Sem estoque suficiente para venda []",
                       common::attentionTitle);
        const auto chosen = pickSupplyingProduct(station());
        // No row, or a row without fields, counts as giving up. Lines already replaced do not
        // matter then, since makeSale converts the plan only on true.
        if (!chosen || chosen->layout().fieldCount() == 0) {
            station().tell("Favor Verificar o orcamento novamente", common::attentionTitle);
            return false;
        }
        station().tell(chosen->get(data::estoque::codigo), "");
        // Changes the caller's plan in place, and convertQuote then works from the product chosen
        // here.
        planned.own = *chosen;
    }
    return true;
}

// Releases the header's lock before leaving. *header_ must not be used after this, which is why
// makeSale converts first and calls this last.
void QuoteCounter::endQuote() {
    header_.reset();
    forgetLineCount(station());
    closing_ = false;
    leave();
}

}  // namespace

void showQuotes(Station& station) {
    QuoteCounter{station}.run();
}

}  // namespace orvak::quotes
