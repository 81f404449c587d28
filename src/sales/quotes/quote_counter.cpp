#include "sales/quotes/quote_counter.h"

#include "common/screens/viewers.h"
#include "common/settings/switches.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "sales/counter/counter.h"
#include "sales/counter/pictures.h"
#include "sales/quotes/closing_terms.h"
#include "sales/quotes/quote_dialogs.h"

namespace orvak::quotes {
namespace {

using common::Station;
using counter::Admission;
using forms::Key;
using forms::Verdict;
using tables::Row;

/// Lines beyond what the list shows at once make F7 worth pressing.
constexpr std::size_t linesOnShow = 9;

counter::Setup quoteSetup() {
    return {.id = "orcament",
            .title = "Orçamento ",
            .policy = &sale::quotePolicy,
            .numberCaption = "Orcamento",
            .usesCardTables = false,
            .showsCounts = true,
            .choosesPriceMode = true};
}

class QuoteCounter final : public counter::Counter {
public:
    explicit QuoteCounter(Station& station);

    void stepBackFromSeller() override;
    std::optional<std::string> pickStoredSale() override { return pickQuote(station(), *setup().policy->headers); }
    Admission admitStoredSale(const Row& /*header*/) override { return Admission::accepted; }
    bool admitClose() override;
    void settle() override;
    void finishSale(const sale::Payment& /*payment*/, Decimal /*change*/) override {}

private:
    void layOutClosing();
    void acceptTotal();
    void endQuote();

    ClosingTerms terms_;
    bool closing_ = false;
    forms::Control* conditionField_ = nullptr;
};

QuoteCounter::QuoteCounter(Station& station) : Counter{station, quoteSetup()} {
    itemKey(Key::f2, "F2 - TABELA DE SISTEMA");
    itemKey(Key::f3, "F3 - CANCELAR ITEM", [this] {
        if (askToCancelLine(sale())) lineGrid().refresh();
    });
    itemKey(Key::f4, "F4 - CANC. ORCAMENTO", [this] {
        if (askToCancelQuote(sale())) leave();
    });
    itemKey(Key::f7, "F7 - NAVEGAR ITEM", [this] {
        if (sale().lines().size() > linesOnShow) browseLines();
    });
    itemKey(Key::f8, {});
    itemKey(Key::escape, "Esc - FINALIZAR ORCAM.");
    form().legend(forms::alt(Key::f1), "Alt  F1 - CALCULADORA", [&station] { common::startCalculator(station); });
    layOutClosing();
}

void QuoteCounter::layOutClosing() {
    auto& group = form().group("Fechamento");
    group.visibleWhen([this] { return closing_; });
    auto& panel = group.row().keys(forms::keys::enterOnly);
    auto& condition = panel.text("Forma de Pagamento", terms_.condition, 30).named("vcondicao").upper();
    condition.canEnter([this] { return closing_; });
    conditionField_ = &condition;
    auto& discount = panel.number("Desconto", terms_.discount, counter::moneyPicture).named("vdesconto");
    discount.canEnter([this] { return closing_; });
    discount.onLeave([this] {
        if (terms_.discount < 0) return form().refuse("Valor Invalido");
        return Verdict::goOn();
    });
    auto& total = panel.number("Tot. Sem Desc.", terms_.total, counter::moneyPicture).named("vtotal");
    total.canEnter([this] { return closing_; });
    total.onKey(Key::escape, [this] { endQuote(); });
    total.onLeave([this] {
        acceptTotal();
        return Verdict::stay();
    });
}

void QuoteCounter::stepBackFromSeller() {
    if (!station().ask("Confirma Alterar nota")) return leave();
    askForStoredSale(latestQuote(station()));
}

bool QuoteCounter::admitClose() {
    const sale::Sale& quote = sale();
    const bool hasLines = !quote.lines().empty() && quote.lines().front()[data::saida::quantidade] > 0;
    if (!station().switches().numerodenotaautomatico || quote.hasNumber()) return true;
    if (!hasLines) {
        leave();
        return false;
    }
    if (counter::confirms(station(), "Confirma Fechar Orçamento?" + std::string(38, ' '))) return true;
    leave();
    return false;
}

void QuoteCounter::settle() {
    terms_ = closingTermsOf(station(), sale().number());
    terms_.total = sale().tally().subtotal;
    closing_ = true;
    enterStage(counter::Stage::finishing);
    conditionField_->focus();
}

void QuoteCounter::acceptTotal() {
    if (!station().succeeded(storeClosingTerms(station(), sale().number(), terms_))) return;
    // The terms stay on show, to be corrected, until Esc.
    conditionField_->focus();
}

void QuoteCounter::endQuote() {
    forgetLineCount(station());
    closing_ = false;
    leave();
}

}  // namespace

void showQuotes(Station& station) {
    QuoteCounter{station}.run();
}

}  // namespace orvak::quotes
