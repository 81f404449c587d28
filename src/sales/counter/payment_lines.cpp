#include "sales/counter/payment_lines.h"

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "lookups/engine/list_beside.h"
#include "lookups/payments.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "sales/counter/pick_lists.h"
#include "sales/counter/pictures.h"
#include "sales/counter/profile_traits.h"
#include "sales/counter/sale_dialogs.h"
#include "sales/sale/profile_traits.h"
#include "sales/tef/session.h"

namespace orvak::counter {
namespace {

namespace tbpag = data::tbpag;
using forms::Key;
using forms::Size;
using forms::Verdict;
using ValueFault = sale::Payment::ValueFault;

std::string shortAmount(Decimal amount) {
    const std::string text = formatAmount(amount);
    return padLeft(text, std::max<std::size_t>(8, length(text)));
}

}  // namespace

PaymentLines::PaymentLines(Counter& counter, forms::Panel& row)
    : counter_{counter},
      station_{counter.station()},
      // The slot shows the chosen type, with its name, and the user confirms it with Enter.
      paymentTypes_{std::make_shared<lookups::ListBeside>(
          lookups::HandOver{.key = tbpag::codigo,
                            .chosen = [this](const tables::Row& type) { describeChosen(type); },
                            .confirmed = false,
                            .standsOn = [this] { return counter_.saleInHand(); }})} {
    row.visibleWhen([this] { return counter_.stage() == Stage::payment; });
    auto& instalments = row.group("Pagamento").stretch();
    layOutPlan(instalments.row());
    for (int position = 1; position <= sale::paymentLines; ++position) layOutLine(instalments.row(), position);
    layOutSummary(row.group("Totais"));
}

void PaymentLines::layOutPlan(forms::Panel& row) {
    row.keys(forms::keys::noArrows);
    modalityField_ = &row.masked("Modalidade Pagamento", modality_, "XX").named("VMODPAG");
    modalityField_->visibleWhen([this] { return showsModality_; }).enabledWhen([this] { return asksModality_; });
    modalityField_->lookup([this] { return pickModalityCode(station_); });
    modalityField_->onKey(Key::escape, [this] { counter_.leave(); });
    modalityField_->onLeave([this] {
        acceptModality();
        return Verdict::stay();
    });

    countField_ = &row.integer("Vezes", count_, 2).named("vezes");
    countField_->visibleWhen([this] { return showsCount_; }).enabledWhen([this] {
        return !countSettled_ && !countFixed_;
    });
    countField_->canEnter([this] { return !asksModality_ && !countSettled_; });
    countField_->onEnter([this] {
        split_ = {};
        linesShown_ = 0;
    });
    countField_->onLeave([this] {
        acceptCount();
        return Verdict::stay();
    });
    row.label(modalityName_).size(Size::heading).visibleWhen([this] { return !modalityName_.empty(); });
    for (std::size_t part = 0; part < split_.size(); ++part) {
        row.label(split_[part])
            .named(part == 0 ? "vezdesc" : "vezdesc1")
            .size(Size::heading)
            .tone(forms::Tone::accent)
            .visibleWhen([this, part] { return !countSettled_ && !split_[part].empty(); });
    }
}

void PaymentLines::layOutLine(forms::Panel& row, int position) {
    Line& line = lines_.at(static_cast<std::size_t>(position - 1));
    sale::Instalment& typed = line.typed;
    const auto heading = [&](std::string caption) { return position == 1 ? std::move(caption) : std::string{}; };
    const auto name = [&](std::string_view stem) { return format("{}{}", stem, position); };
    const auto isCheque = [&typed] { return typed.type == sale::chequeType; };
    row.keys(forms::keys::leftGoesBack).visibleWhen([this, position] { return position <= linesShown_; });
    row.enabledWhen([this, position] { return payment_ && payment_->line() == position; });

    line.term = &row.integer(heading("Prz"), typed.term, 3).named(name("vprazo"));
    line.term->onLeave([this, &typed] { payment_->acceptTerm(typed); });
    if (position == 1) {
        line.term->onLeft([this](Key key) {
            if (key == Key::left && payment_->number() == 1) countFixed_ = false;
        });
    }

    auto& due = row.date(heading("Data"), typed.due).named(name("vdata"));
    due.canEnter([this, position] { return position > 1 || !hurries(); });
    due.onLeave([this, &typed] { payment_->acceptDue(typed); });

    auto& type = row.masked(heading("TP "), typed.type, "!!").named(name("vtpg"));
    line.type = &type;
    type.lookup([this, &type]() -> std::optional<std::string> {
        if (counter_.setup().blanksTypeForList) type.set("");
        paymentTypes_->openFor(type, [this] { return lookups::paymentTypeList(station_); });
        return std::nullopt;
    });
    line.type->onLeave([this, &typed] {
        if (!acceptType()) return Verdict::stay();
        payment_->proposeCheque(typed);
        return Verdict::goOn();
    });
    row.display(heading("Descrição"), line.description, tbpag::desc.width).named(name("vlabel")).stretch();

    // One cheque brings these columns to every line, so that the lines stay aligned under the first one's headings.
    const auto hasColumns = [this] { return showsCheque(); };
    auto& bank = row.text(heading("Banco"), typed.bank, 5).named(name("vbanco"));
    bank.visibleWhen(hasColumns).enabledWhen(isCheque).hint("Banco");
    auto& cheque = row.masked(heading("AGencia/Nº Cheque"), typed.cheque, "9999/9999999").named(name("vcheque"));
    cheque.width(16).visibleWhen(hasColumns).enabledWhen(isCheque).hint("AGencia/Nº Cheque");
    cheque.onLeave([this, &typed] {
        if (padsCheque_ && !isBlank(typed.cheque)) typed.cheque = sale::paddedCheque(typed.cheque);
    });

    const std::string picture = totalPicture(counter_.showsLongAmounts() ? 4 : 2);
    // The instalment goes into the header's slot and into its receivable, which keeps two decimals.
    auto& value = row.number(heading(counter_.setup().instalmentCaption), typed.value, picture)
                      .keeps(data::notasaid::valor1)
                      .keeps(data::receber::valor);
    value.named(name("vvalor")).width(15).onEnter([this, &typed] {
        valueOnEntry_ = typed.value;
        if (hurries() && payment_->count() == 1) counter_.form().press(Key::enter);
    });
    value.onLeave([this](Key key) {
        if (key == Key::click) return Verdict::goOn();
        if (!forms::isBackward(key)) acceptValue();
        return forms::isBackward(key) ? Verdict::goBack() : Verdict::stay();
    });
}

void PaymentLines::layOutSummary(forms::Panel& panel) {
    const auto show = [&](std::string caption, std::function<Decimal()> amount) {
        return &panel.display(std::move(caption), std::move(amount), totalPicture());
    };
    panel.captionsBeside();
    totalFields_.push_back(show("Total Parcial da Nota  ", [this] { return bill_.subtotal; }));
    creditField_ = show("Total do Credido         ", [this] { return bill_.credit; });
    creditField_->visibleWhen([this] { return showsCredit_; });
    totalFields_.push_back(show("Valor do desconto       ", [this] { return bill_.discount; }));
    totalFields_.push_back(show("Valor Total da Nota      ", [this] { return bill_.toPay(); }));
}

std::size_t PaymentLines::summaryDecimals(sale::DiscountWay way) const {
    if (!station_.switches().precocommaisdetrescasasdecimal || way == sale::DiscountWay::skipped) return 2;
    if (!counter_.showsLongAmounts()) return station_.has(totalsLongPrices) ? 3 : 2;
    // A discount by amount cuts the subtotal; the totals show one decimal more than it keeps.
    return way == sale::DiscountWay::amount ? static_cast<std::size_t>(counter_.setup().policy->subtotalDecimals) + 1
                                            : 4;
}

bool PaymentLines::offersList() const {
    return modalityField_->hasFocus() ||
           std::ranges::any_of(lines_, [](const Line& line) { return line.type->hasFocus(); });
}

bool PaymentLines::showsCheque() const {
    return std::any_of(lines_.begin(), lines_.begin() + linesShown_,
                       [](const Line& line) { return line.typed.type == sale::chequeType; });
}

bool PaymentLines::hurries() const {
    return counter_.setup().hurriesFirstLine && station_.switches().envendanumerodevezesiguala1pulardataevalor;
}

void PaymentLines::begin(const sale::Bill& bill, sale::DiscountWay way) {
    bill_ = bill;
    payment_.emplace(counter_.sale(), bill, way);
    creditField_->caption(way == sale::DiscountWay::amount ? "Total do Credido" : "Valor do Crédito");
    showsCredit_ = way != sale::DiscountWay::skipped && station_.has(sale::spendsCustomerCredit) &&
                   station_.switches().modalidadepagamento;
    for (forms::NumberField* total : totalFields_) total->picture(totalPicture(summaryDecimals(way)));
    count_ = payment_->count();
    modality_ = counter_.sale().terms.modality;
    modalityName_.clear();
    split_ = {};
    countSettled_ = false;
    countFixed_ = false;
    linesShown_ = 0;
    const bool skipped = way == sale::DiscountWay::skipped;
    showsModality_ = station_.switches().modalidadepagamento;
    asksModality_ = showsModality_ && (!skipped || counter_.setup().typesModalityWithoutDiscount);
    showsCount_ = !asksModality_ || skipped;
    counter_.stage_ = Stage::payment;
    asksModality_ ? modalityField_->focus() : countField_->focus();
}

void PaymentLines::acceptCount() {
    if (!station_.succeeded(payment_->chooseCount(count_))) {
        if (count_ > sale::mostInstalments) count_ = 1;
        return;
    }
    openLine();
}

void PaymentLines::acceptModality() {
    const auto name = payment_->chooseModality(modality_);
    if (!station_.succeeded(name)) return;
    modalityName_ = *name;
    asksModality_ = false;
    showsModality_ = false;
    showsCount_ = true;
    countFixed_ = true;
    openLine();
}

void PaymentLines::openLine() {
    count_ = payment_->count();
    if (payment_->number() == 1) {
        const std::vector<std::string> split = payment_->split();
        for (std::size_t part = 0; part < split_.size(); ++part)
            split_[part] = part < split.size() ? split[part] : std::string{};
    }
    linesShown_ = std::max(linesShown_, payment_->line());
    current().typed = payment_->begin();
    padsCheque_ =
        payment_->line() == sale::paymentLines && (counter_.setup().padsNewCheques || !isBlank(current().typed.cheque));
    current().description.clear();
    current().term->focus();
}

void PaymentLines::describeChosen(const tables::Row& type) {
    for (Line& line : lines_) {
        if (line.type == &paymentTypes_->field()) line.description = type[tbpag::desc];
    }
}

std::optional<tables::Row> PaymentLines::acceptType() {
    Line& line = current();
    if (!station_.succeeded(payment_->checkType(line.typed.type))) return std::nullopt;
    auto type = tef::findPaymentType(station_, line.typed.type);
    if (type) line.description = type->get(tbpag::desc);
    return type;
}

bool PaymentLines::valueIsValid() {
    sale::Instalment& typed = current().typed;
    switch (payment_->checkValue(typed)) {
        case ValueFault::none:
            return true;
        case ValueFault::noType:
            station_.tell("Tipo de pagamento invalido");
            break;
        case ValueFault::outOfRange:
            station_.tell("Valor Invalido");
            typed.value = valueOnEntry_;
            break;
        case ValueFault::notTheRest:
            station_.tell("Valor de venda invalido para o numero de Parcela ");
            if (payment_->line() == 1) {
                station_.tell(format("Valor informado{}    Valor certo{}", shortAmount(typed.value),
                                     shortAmount(payment_->open())));
            }
            typed.value = payment_->open();
            break;
    }
    return false;
}

void PaymentLines::acceptValue() {
    // While another terminal holds the header the value merely stays, for Enter to try again.
    if (!valueIsValid() || payment_->isHeldElsewhere()) return;
    // The mouse can reach the value past the other fields.
    const auto type = acceptType();
    if (!type) return current().type->focus();
    sale::Instalment& typed = current().typed;
    if (typed.due.empty()) typed.due = counter_.sale().terms.date + typed.term;
    if (typed.type != sale::chequeType) payment_->proposeCheque(typed);

    const bool givesChange = counter_.setup().givesChange && payment_->isCashInFull(typed);
    const Decimal change = givesChange ? askChange(station_, payment_->open()) : 0;
    if (payment_->needsLeaveToReplaceTitles())
        payment_->keepTitles(!station_.askPlainly("Confirma reabrir titulo no receber"));
    const bool onFirstLine = payment_->line() == 1;
    if (!station_.succeeded(payment_->record(typed, type->get(tbpag::contac)))) return;
    countSettled_ = countSettled_ || onFirstLine;

    if (payment_->isPaid()) return counter_.endSale(*payment_, change);
    openLine();
}

}  // namespace orvak::counter
