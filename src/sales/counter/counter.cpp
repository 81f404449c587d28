/*
 * Runs the counter's sales screen as one form that serves sale after sale. The constructor lays
 * out the banner, header, item entry, lines, discount and payment; from then on `stage_` governs
 * much of what is visible and which keys show a legend. startSale puts a fresh sale in `sale_`,
 * resets the parts and asks how to open; closeItems checks and closes the list and hands over to
 * settle; endSale finishes the paid sale and, unless the form is closing, starts the next. The
 * layout reads the shared state through lambdas, so changes need no new layout.
 */
#include "sales/counter/counter.h"

#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "lookups/notes.h"
#include "lookups/products.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "sales/counter/discount_fields.h"
#include "sales/counter/header_fields.h"
#include "sales/counter/item_entry.h"
#include "sales/counter/payment_lines.h"
#include "sales/counter/pictures.h"
#include "sales/counter/sale_dialogs.h"
#include "sales/tef/session.h"

namespace orvak::counter {
namespace {

namespace saida = data::saida;
using forms::Align;
using forms::Key;
using forms::Size;
using forms::Tone;

/// What the banner has room for beside the amount, on the smallest display.
constexpr std::size_t longestHeadline = 34;

/// What the senders show while they wait; where the timer still runs, the seconds are counted behind it.
constexpr std::string_view waitingText = "Aguarde enviando arquivo";

}  // namespace

bool confirms(const common::Station& station, std::string_view question) {
    // "No" is the proposed answer, so going ahead takes a deliberate yes.
    return station.ask(question, common::Proposed::no);
}

std::string widened(std::string_view question) {
    constexpr std::size_t blanks = 38;
    return std::string{question} + std::string(blanks, ' ');
}

// `setup` is moved from at once, so everything after it reads `setup_`. The form, the sale and the
// headline need `setup_`, and `rows_` needs `sale_`: the member declarations must keep that order.
Counter::Counter(common::Station& station, Setup setup)
    : station_{station},
      setup_{std::move(setup)},
      form_{station.desktop(), setup_.id, setup_.caption},
      sale_{station, *setup_.policy},
      headline_{freeTitle()},
      unit_{setup_.firstUnit},
      price_{setup_.firstPrice},
      rows_{sale_.lines()} {
    // The sale built above only fills the screen until the form opens; startSale then replaces it.
    form_.fullScreen().onOpen([this] { startSale(); });
    form_.ignore(Key::escape);
    // The list of the lines' taxes, kept above the counter, writes them meanwhile.
    form_.onOtherWindow([this] { sale_.reload(); });
    lineList_.knowOwnRemovals([this](tables::RecordNumber line) { return sale_.tookOut(line); });
    // The count runs only for a send that is waiting at the first tick, one second after the opening; otherwise the
    // timer stops for good, and a later send shows its text alone.
    form_.every(std::chrono::seconds{1}, [this] {
        if (status_ != waitingText) return false;
        ++secondsWaited_;
        return true;
    });

    layOutBanner();
    auto& parties = form_.row();
    parties.visibleWhen([this] { return showsSale(); });
    header_ = std::make_unique<HeaderFields>(*this, parties);
    items_ = std::make_unique<ItemEntry>(*this, form_.row());
    layOutLines(form_);
    // Takes the room of the lines while they are hidden, so that the banner keeps its height.
    auto& filler = form_.column();
    filler.visibleWhen([this] { return !showsSale(); });
    filler.spacer();
    form_.label(creditNotice_).tone(Tone::warning).visibleWhen([this] { return !creditNotice_.empty(); });
    discount_ = std::make_unique<DiscountFields>(*this, form_.group("Desconto"));
    payment_ = std::make_unique<PaymentLines>(*this, form_.row());
    if (!setup_.legendTitle.empty()) {
        form_.legend(Key::none, setup_.legendTitle).visibleWhen([this] { return showsSale(); });
    }
}

Counter::~Counter() {
    // The list holds a callback that captures `this`, so it is closed before the members behind
    // that callback go.
    lineList_.close();
}

bool Counter::showsSale() const {
    // False only in the finishing stage, and then only where the setup hides the sale; the banner,
    // the lines and the filler that replaces them all follow this one answer.
    return stage_ != Stage::finishing || !setup_.hidesSaleWhileIssuing;
}

bool Counter::showsLongAmounts() const {
    return setup_.policy->sumsLongPrices && station_.switches().precocommaisdetrescasasdecimal;
}

void Counter::layOutBanner() {
    auto& banner = form_.banner().row();
    auto& product = banner.column().stretch();
    product.label([this] { return left(headline_, longestHeadline); }).named("VDESC1").size(Size::huge);
    auto& item = product.row();
    item.visibleWhen([this] { return showsSale(); });
    item.label(unit_).named("vunid").size(Size::large);
    item.label(price_).named("vvalor").size(Size::large);
    item.spacer();
    const auto status = [this] {
        // Without ticks the text stands alone; after three, the 3 follows it, set to a width of
        // ten.
        return secondsWaited_ == 0 ? status_ : status_ + " " + formatFixed(secondsWaited_, 10);
    };
    product.label(status).named("Label21").size(Size::large);

    // The subtotal of the lines, from the first product to the issue.
    auto& total = banner.column();
    total.visibleWhen([this] { return showsSale() || setup_.showsSubtotalWhileIssuing; });
    // Settled once while the banner is laid out, so a switch changed later does not alter the
    // decimals of this counter.
    const int decimals = setup_.policy->sumsLongPrices && station_.switches().precocommaisdetrescasasdecimal ? 4 : 2;
    const auto amount = [this, decimals] { return formatAmount(sale_.tally().subtotal, decimals); };
    total.label(setup_.subtotalCaption).named("Label10").size(Size::large).align(Align::right);
    total.label(amount).named("vsubtot").size(Size::huge).align(Align::right);
}

void Counter::layOutLines(forms::Panel& panel) {
    // The cell keeps a reference to the field, so pass only field objects that outlive the grid,
    // never a temporary.
    const auto cell = [this](const auto& field) { return [this, &field] { return currentLine()[field]; }; };
    grid_ = &panel.grid(rows_).named("Grid1").lines(3);
    grid_->visibleWhen([this] { return showsSale(); });
    // Entry is refused outside the browsing stage, which is why browseLines sets the stage before
    // it gives the grid the focus.
    grid_->canEnter([this] { return stage_ == Stage::browsing; });
    grid_->keys(forms::keys::enterOnly).ignore(Key::tab).ignore(Key::backTab);
    grid_->onKey(Key::escape, [this] { items_->awaitCode(); });
    grid_->onRowChange([this] {
        // The banner follows the selected line; with no rows there is no current line to read, so
        // the headline stays.
        if (!rows_.empty()) headline_ = currentLine()[saida::desc];
    });
    grid_->rowTone([this] { return sale::isReturn(currentLine()) ? Tone::danger : Tone::normal; });

    grid_->text("TP", cell(saida::tipo_c_d), 1);
    grid_->number("Items", cell(saida::item), "9999");
    grid_->number("Quantidade", cell(saida::quantidade), quantityPicture(station_));
    codeColumn_ = &grid_->text("Código", cell(saida::codigo), saida::codigo.width);
    grid_->text("Descrição", cell(saida::desc), saida::desc.width).width(24).stretch();
    grid_->number("Unitario", cell(saida::unitario), pricePicture(station_));
    grid_->number("Total", cell(saida::total1), showsLongAmounts() ? "99,999.9999" : moneyPicture);
    // Lines that are not sold, as a quote's, get no tax codes to show.
    if (setup_.policy->taxCodes == nullptr) return;
    grid_->text("CSOSN/CST", cell(saida::st), saida::st.width);
    grid_->text("CFOP", cell(saida::codfisc), saida::codfisc.width);
}

// Adds its columns to `grid_`, so layOutLines must have run before.
void Counter::showTaxAmounts() {
    constexpr int amountWidth = 7;
    const auto show = [this](std::string header, const tables::NumberField& field) {
        const auto cell = [this, &field] { return currentLine()[field]; };
        grid_->number(std::move(header), cell, moneyPicture).width(amountWidth);
    };
    show("B.ICMS", saida::bicms);
    show("V.ICMS", saida::vlicms);
    show("B. ST", saida::basesub);
    show("V. ST", saida::valorsub);
}

/// What Esc does outside the code field.
void Counter::explainEscape() {
    // The comparison relies on the order in which Stage declares its values: those before `code`
    // count as the header.
    form_.legend(Key::escape, "Sair").visibleWhen([this] { return stage_ < Stage::code; });
    form_.legend(Key::escape, "Desistir do item").visibleWhen([this] { return stage_ == Stage::quantity; });
    form_.legend(Key::escape, "Voltar ao código").visibleWhen([this] { return stage_ == Stage::browsing; });
}

void Counter::run() {
    // The card tables are reset before the form opens, and so before the first sale can use them.
    if (setup_.usesCardTables) tef::resetTables(station_);
    if (!setup_.showsWholeLegend) explainEscape();
    form_.run();
    lineList_.close();
}

void Counter::leave() {
    form_.close();
}

void Counter::showStatus(std::string_view text) {
    // Repeating the text in force changes nothing, so a sender may call this again and again
    // without setting the seconds back to zero. The comparison uses the trimmed text, since that
    // is what is stored.
    if (status_ == trim(text)) return;
    status_ = trim(text);
    secondsWaited_ = 0;
    station_.desktop().repaint();
}

const std::string& Counter::freeTitle() const {
    // The first title holds until a sale has ended; an empty one falls back to the usual title
    // from the start.
    return pastFirstSale_ || setup_.firstTitle.empty() ? setup_.title : setup_.firstTitle;
}

// Either half may be left out: an empty action adds only the legend, and an empty legend only
// binds the key.
void Counter::itemKey(Key key, std::string legend, forms::Action action) {
    if (action) items_->bind(key, std::move(action));
    if (legend.empty()) return;
    // F2 opens a list in the header and in some fields of the payment too.
    form_.legend(key, std::move(legend)).visibleWhen([this, key] {
        if (setup_.showsWholeLegend) return showsSale();
        if (stage_ == Stage::code) return true;
        return key == Key::f2 && (stage_ < Stage::code || (stage_ == Stage::payment && payment_->offersList()));
    });
}

void Counter::askForStoredSale(const std::string& proposal) {
    header_->askNumber(proposal);
}

void Counter::browseLines() {
    if (rows_.empty()) return;
    stage_ = Stage::browsing;
    grid_->focus();
}

Opening Counter::chooseOpening() {
    using common::Proposed;
    // A setup without a document name opens a new sale with no question. Otherwise Enter alone
    // takes the new sale; after a no, Enter at the second question leaves the counter.
    if (setup_.document.empty() || station_.ask("Nova " + setup_.document, Proposed::yes, common::attentionTitle)) {
        return Opening::newSale;
    }
    return station_.ask("Alterar " + setup_.document, Proposed::no, common::attentionTitle) ? Opening::recall
                                                                                            : Opening::leave;
}

std::optional<std::string> Counter::pickStoredSale() {
    return lookups::putSaleNote(station_, header_->numberField());
}

std::optional<std::string> Counter::pickProductCode() {
    return lookups::fieldOf(lookups::pickProduct(station_, productNarrowing_), data::estoque::codigo);
}

void Counter::openProductsByPrice(lookups::ListBeside& beside) {
    beside.open([this] { return lookups::productByPriceList(station_); });
}

bool Counter::fixesDiscount(sale::DiscountWay way) {
    // The recalled note is read only for a frozen sale. If its discount is 0, every way is fixed;
    // if it is 5, only the amount is.
    return sale_.isFrozen() && (way == sale::DiscountWay::amount || sale_.recalled()[data::notasaid::desconto] == 0);
}

sale::Bill Counter::completeHeader(sale::DiscountWay way) {
    return sale::billOf(sale_, way);
}

std::string Counter::saleInHand() const {
    // The text changes with each takeSale, so comparing an earlier value with the present one
    // tells whether the sale has been replaced.
    return std::to_string(salesTaken_);
}

sale::Sale& Counter::takeSale(sale::Sale sale) {
    ++salesTaken_;
    sale_ = std::move(sale);
    // The assignment replaced the terms along with the sale, so the purpose has to be set again
    // each time.
    sale_.terms.purpose = setup_.purpose;
    return sale_;
}

void Counter::startSale() {
    // The list of the lines of the sale before has nothing more to show.
    lineList_.close();
    productNarrowing_ = {};
    // Copied before takeSale, which discards the old terms; a new sale gets this seller as its
    // starting point, a recalled one does not.
    const std::string sellerBefore = sale_.terms.seller;
    takeSale(sale::Sale{station_, *setup_.policy});
    rows_.last();
    // The question that opens the next sale would otherwise stand over the lines of the one just paid.
    grid_->refresh();
    headline_ = freeTitle();
    // The first sale keeps the unit and price texts of the setup; later ones start with both
    // blank.
    if (pastFirstSale_) {
        unit_.clear();
        price_.clear();
    }
    status_.clear();
    stage_ = Stage::seller;
    header_->reset();
    items_->reset();

    switch (chooseOpening()) {
        case Opening::newSale:
            return header_->begin(sellerBefore);
        case Opening::recall:
            return header_->askNumber({});
        case Opening::leave:
            return leave();
    }
}

// Decides whether a list without lines may go on to the close. Without automatic numbers, it may
// only while the sale has no number. With them, a numbered sale may, and an unnumbered one needs
// both the service switch and a yes. On false, closeItems leaves the counter.
bool Counter::mayCloseEmptyList() {
    const common::Switches& switches = station_.switches();
    if (!switches.numerodenotaautomatico) return !sale_.hasNumber();
    if (sale_.hasNumber()) return true;
    return switches.emvendapermitirservico && station_.ask("Confirma Gerar Nota fiscal Somente com Serviço");
}

void Counter::settle() {
    discount_->begin();
}

// Each check can end the attempt before anything is closed, so their order counts. The answer
// about receivables is stored in the terms before the close, and a subtotal of exactly 0 passes
// the check for negative totals.
void Counter::closeItems() {
    if (!admitClose()) return;
    if (setup_.asksForReceivables && !station_.switches().pedidocombaixadefinanceiro && !sale_.terms.returnNote) {
        sale_.terms.createsReceivables = askCreatesReceivables(station_);
    }
    if (sale_.lines().empty() && !mayCloseEmptyList()) return leave();
    if (setup_.refusesNegativeTotal && sale_.tally().subtotal < 0) {
        return station_.tell("Nota não fecha com valor negativo");
    }
    if (const auto closed = sale_.close(); !station_.succeeded(closed)) {
        // A numeric overflow ends the program; any other failure returns with the settlement not
        // begun.
        if (closed.error().number() == ErrorNumber::numericOverflow) station_.endProgram();
        return;
    }
    header_->showNumber();
    // The lines now stand under the number that the close gave them.
    lineList_.follow(sale_.number());
    creditNotice_.clear();
    // The banner goes on showing the last product it showed.
    settle();
}

void Counter::endSale(const sale::Payment& payment, Decimal change) {
    // Set before finishSale runs, because showsSale reads it to decide what stays on screen during
    // the issue.
    stage_ = Stage::finishing;
    headline_ = setup_.hidesSaleWhileIssuing ? setup_.issuingTitle : setup_.title;
    finishSale(payment, change);
    // Must precede startSale, which reads it to choose the title and to blank the unit and price.
    pastFirstSale_ = true;
    items_->capitalise();
    // The form may already be closing by now, and then no further sale is opened.
    if (!form_.isClosing()) startSale();
}

}  // namespace orvak::counter
