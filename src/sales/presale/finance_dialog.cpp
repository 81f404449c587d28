/*
 * Turns an order's total into a down payment and equal instalments, repeating the form until a
 * plan is confirmed or dropped. `offerFinancePlan` owns the working plan, and each pass builds a
 * `FinanceDialog` that edits it by reference. The amount comes first, then the slot that describes
 * it, then a row of `financ` gives the count. After the form has closed the plan is priced by
 * `finance`, put to the user with `describe` and written by `storePlan`, in that order.
 */
#include "sales/presale/finance_dialog.h"

#include "data/tables/financ.h"
#include "data/tables/notasaid.h"
#include "data/tables/tbpag.h"
#include "lookups/engine/list_beside.h"
#include "lookups/engine/table_rows.h"
#include "lookups/payments.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/forms/form.h"
#include "sales/counter/pictures.h"
#include "sales/presale/finance_plan.h"
#include "sales/sale/payment.h"

namespace orvak::presale {
namespace {

namespace financ = data::financ;
namespace nt = data::notasaid;
namespace tbpag = data::tbpag;
using forms::Key;
using forms::Verdict;
using tables::Row;

/// Takes the down payment, then how it is made, then the number of instalments.
class FinanceDialog {
public:
    /// Changes `plan` as it goes. `instalments` is how many the order has so far.
    FinanceDialog(sale::Sale& order, Decimal total, int instalments, FinancePlan& plan);

    /// False after Esc.
    bool run() { return form_.run(); }

private:
    // The amount is open in `downPayment` and the slot's row in `slot`. The grid is closed during
    // `slot` and open in the other two steps.
    enum class Step { downPayment, slot, count };

    void layOutSlot(forms::Panel& row);
    void layOutTable();
    forms::NumberField& tableColumn(std::string header, const tables::NumberField& field, std::string picture);
    Verdict acceptDownPayment();
    Verdict acceptType();
    Verdict acceptSlot(Key key);
    Verdict askCount();
    void chooseCount();

    sale::Sale& order_;
    common::Station& station_;
    Decimal total_;
    int instalments_;
    // The caller's plan, so what was accepted here survives Esc and the next pass starts from it.
    FinancePlan& plan_;

    Step step_ = Step::downPayment;
    Decimal downPayment_;
    // The slot being typed. It reaches `plan_` in `acceptSlot`, once its type has been accepted.
    sale::Instalment typed_;
    std::string typeName_;
    // Stands after `station_`, which opens it, and before `form_`, whose grid reads it, because
    // members are built in this order.
    lookups::TableRows rows_;
    forms::Form form_;
    forms::Panel* slot_ = nullptr;
    forms::TextField* typeField_ = nullptr;
    forms::Grid* grid_ = nullptr;
};

FinanceDialog::FinanceDialog(sale::Sale& order, Decimal total, int instalments, FinancePlan& plan)
    : order_{order},
      station_{order.station()},
      total_{total},
      instalments_{instalments},
      plan_{plan},
      downPayment_{plan.downPayment},
      typed_{plan.slot},
      rows_{station_.open(financ::table)},
      form_{station_.desktop(), "financ", "Tabela Financeira"} {
    auto& amounts = form_.row();
    auto& downPayment =
        amounts.number("Valor da Entrada", downPayment_, "9,999.99").keeps(nt::entrada).named("ventrada");
    downPayment.enabledWhen([this] { return step_ == Step::downPayment; });
    downPayment.onLeave([this] { return acceptDownPayment(); });
    amounts.spacer();
    amounts.display("Valor Total da Nota", Decimal{total}, "9,999,999.99");

    layOutSlot(form_.row());
    layOutTable();
    form_.legend(Key::enter, "<Enter> no Nº escolhe as parcelas");
    form_.legend(Key::escape, "<Esc> Sair");
}

void FinanceDialog::layOutSlot(forms::Panel& row) {
    slot_ = &row.keys(forms::keys::leftGoesBack).enabledWhen([this] { return step_ == Step::slot; });
    // Leaving the term proposes value, type and date, so the term comes before them in the row.
    row.integer("Prazo", typed_.term, 3)
        .keeps(nt::eprazo1)
        .named("veprazo1")
        .keys(forms::keys::noArrows)
        .onLeave([this] { acceptDownPaymentTerm(order_, plan_, typed_); });
    row.date("Data", typed_.due).named("vedata1");

    typeField_ = &row.masked("TP ", typed_.type, "!").named("vetpg1").ignore(Key::escape);
    // As in the counters' payment slots, the type chosen is shown with its name and the user confirms it with Enter.
    lookups::lookupBeside(*typeField_, [this] { return lookups::paymentTypeList(station_); },
                          {.key = tbpag::codigo,
                           .chosen = [this](const Row& type) { typeName_ = type[tbpag::desc]; },
                           .confirmed = false});
    typeField_->onLeave([this] { return acceptType(); });
    row.display("Descrição", typeName_, tbpag::desc.width).named("vlabel1").stretch();

    const auto isCheque = [this] { return typed_.type == sale::chequeType; };
    row.text("Banco", typed_.bank, nt::ebanco1.width).named("vebanco1").enabledWhen(isCheque);
    row.masked("AGencia/Nº Cheque", typed_.cheque, "9999/9999999").named("vecheque1").enabledWhen(isCheque);

    auto& value = row.number("Valor", typed_.value, counter::moneyPicture).keeps(nt::evalor1).named("vevalor1");
    value.keys(forms::keys::backUnchecked).onLeave([this](Key key) { return acceptSlot(key); });
}

void FinanceDialog::layOutTable() {
    // With rows for 3, 6 and 24, a count of 6 opens on 6, and a count of 2 opens on 24.
    if (!rows_.findFirst([this](const Row& row) { return row[financ::npresta] == plan_.count; })) rows_.last();
    grid_ = &form_.grid(rows_).lines(8).editable();
    grid_->canEnter([this] { return step_ != Step::slot; });
    tableColumn("Nº", financ::npresta, "99").width(8).onKey(Key::enter, [this] { chooseCount(); });
    tableColumn("Fator", financ::fator, "9.999999").width(16);
    tableColumn("Taxa", financ::taxa, "99.99").width(16);
}

forms::NumberField& FinanceDialog::tableColumn(std::string header, const tables::NumberField& field,
                                               std::string picture) {
    // Both closures refer to `field` itself, so it must outlive the grid. The callers pass fields
    // of `financ`.
    const auto read = [this, &field] { return rows_.current()[field]; };
    // An edited cell goes straight into the `financ` table, so a corrected factor stays there even
    // if no plan is confirmed.
    const auto write = [this, &field](const Decimal& value) {
        station_.succeeded(rows_.change([&](Row& row) { row.set(field, value); }));
    };
    return grid_->number(std::move(header), {read, write}, std::move(picture)).keeps(field);
}

Verdict FinanceDialog::acceptDownPayment() {
    // Zero keeps the plan's own down payment and skips its slot: with 100 in the plan, entering 0
    // puts 100 back and goes on to the count.
    if (downPayment_ <= 0) {
        downPayment_ = plan_.downPayment;
        return askCount();
    }
    if (!station_.succeeded(checkDownPayment(downPayment_, total_))) return Verdict::stay();
    if (!station_.ask("Confirma valor da entrada")) return Verdict::stay();

    // What was noted for another amount does not describe this one.
    if (downPayment_ != plan_.downPayment) plan_.slot.value = 0;
    plan_.downPayment = typed_.value = downPayment_;
    step_ = Step::slot;
    return Verdict::goTo(*slot_);
}

Verdict FinanceDialog::acceptType() {
    // A term above 0 makes the payment deferred, which can rule out a type: `D` passes at 0 days
    // and is refused at 5.
    const sale::PaymentPlace place{.deferred = typed_.term > 0, .count = instalments_};
    if (!station_.succeeded(sale::checkPaymentType(order_, typed_.type, place))) return Verdict::stay();

    typeName_.clear();
    for (const Row& type : station_.open(tbpag::table).rows()) {
        if (type[tbpag::codigo] == typed_.type) typeName_ = type[tbpag::desc];
    }
    return Verdict::goOn();
}

Verdict FinanceDialog::acceptSlot(Key key) {
    // A click elsewhere leaves the slot unaccepted: `plan_` and the step stay as they are.
    if (key == Key::click) return Verdict::goOn();
    // The mouse can reach the value past the type.
    if (acceptType().way == Verdict::Way::stay) return Verdict::goTo(*typeField_);
    // The two fields are closed for other types but keep their text, so a switch away from cheque
    // has to empty them.
    if (typed_.type != sale::chequeType) {
        typed_.bank.clear();
        typed_.cheque.clear();
    }
    plan_.slot = typed_;
    return askCount();
}

Verdict FinanceDialog::askCount() {
    step_ = Step::count;
    return Verdict::goTo(*grid_);
}

void FinanceDialog::chooseCount() {
    plan_.count = rows_.current()[financ::npresta].toInt();
    form_.accept();
}

std::string describe(const Financing& financing, int count) {
    return format("Valor da Prestação é de ->{:>8}  Nº Vezes ->{:02}  Total =>{:>10}",
                  formatAmount(financing.instalment), count, formatAmount(financing.total));
}

}  // namespace

sale::Bill offerFinancePlan(sale::Sale& order, sale::Bill bill) {
    common::Station& station = order.station();
    const Row header = order.header();
    if (header[nt::tcjuros] == 0 && !station.ask("Usar Tabela Financeira ")) return bill;

    const FinancePlan stored = planOf(header);
    FinancePlan plan = stored;
    while (true) {
        // The first pass hands over the stored count, a later one the count chosen before it.
        // `plan.count` goes back to the stored one, so Esc cannot leave a count that was turned
        // down.
        const int instalments = std::exchange(plan.count, stored.count);
        const bool chosen = FinanceDialog{order, bill.total, instalments, plan}.run();
        const auto financing = finance(station, bill.total, plan);
        // Esc gives up only when the plan cannot be financed. If it can, as with a stored count of
        // 3 that has a factor, the confirmation is asked even after Esc.
        if (!financing && !chosen) return bill;
        if (!station.succeeded(financing) || !station.ask(describe(*financing, plan.count))) continue;
        if (!station.succeeded(storePlan(order, plan, *financing))) continue;

        // The bill changes after the plan has been stored, so a failed store opens the form again
        // with the bill as it came.
        bill.total = financing->total;
        bill.instalments = plan.count;
        return bill;
    }
}

}  // namespace orvak::presale
