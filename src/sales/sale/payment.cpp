/*
 * Takes the payment of a sale one instalment at a time: proposes each instalment, checks what is
 * typed and writes it to the sale's header, its lines' marks and the receivable titles. A count or
 * a modality is chosen first, since the proposals divide what is open by `count_`. They draw on
 * the slot stored in the header, the chosen modality and the instalment recorded just before.
 * After construction only a successful `record` moves `open_`, `number_` and `previous_`, so the
 * proposing steps can be repeated for the same instalment. Writing takes its locks first and goes
 * through a journal that can take the instalment back.
 */
#include "sales/sale/payment.h"

#include "common/day/day_guards.h"
#include "common/settings/switches.h"
#include "common/stock/posting_journal.h"
#include "data/tables/config.h"
#include "data/tables/modpag.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "sales/sale/holding.h"
#include "sales/sale/profile_traits.h"
#include "sales/sale/titles.h"

namespace orvak::sale {
namespace {

namespace modpag = data::modpag;
namespace nt = data::notasaid;
namespace saida = data::saida;
using tables::LockedRow;
using tables::Row;

// Upper bound of a term in days; a later due date keeps its date but counts as 999.
constexpr int longestTerm = 999;

Result<void> checkCount(int count) {
    if (count < 1) return refusal("Numero de Parcela tem que ser maior que zero");
    if (count > mostInstalments) return refusal("Numero de Parcela Invalida");
    return {};
}

}  // namespace

Result<void> checkPaymentType(const Sale& sale, std::string_view type, const PaymentPlace& place) {
    const auto is = [&](std::string_view kind) { return isType(sale.policy(), type, kind); };
    if (is(cashType) && place.line > 1) return refusal("Dinheiro tem que ser a Primeira");
    if (isBlank(type)) return refusal("Forma de Pagamento em Branco nao e Valido");
    if (is(billType) && sale.isWalkIn()) return refusal("Venda em Duplicata Invalido para Cliente  Avulso");
    if (is(pendingType) && sale.isWalkIn()) return refusal("Venda em Pendencia Invalido para Cliente  Avulso");
    if (is(cashType) && place.deferred) return refusal("Venda nao Pode ser em Dinheiro");
    if (!is(pendingType)) return {};

    if (place.line > 1) return refusal("Pendencia tem que ser a Primeira");
    if (place.count > 1) return refusal("Pendencia so e Aceita com Numero de Vezes =1");
    if (std::ranges::any_of(sale.lines(), isReturn)) {
        return refusal("Esta Nota Contem Devolucao nao Serar Aceita Como Pendencia");
    }
    return {};
}

// The count comes from the bill, or else from the recalled sale, and a stored 0 becomes 1. A
// frozen sale keeps its titles from the start where the policy allows it, without a question to
// the operator.
Payment::Payment(Sale& sale, const Bill& bill, DiscountWay way)
    : sale_{sale},
      bill_{bill},
      open_{std::max<Decimal>(0, bill.toPay().rounded(2))},
      totalBefore_{sale.recalled()[nt::total]},
      count_{std::clamp(bill.instalments.value_or(sale.recalled()[nt::n_vezes].toInt()), 1, mostInstalments)},
      keepsTitles_{sale.policy().mayKeepTitles && sale.isFrozen()} {
    // Without a discount step nothing is compared: the stored slots are proposed again, and the last line still has
    // to settle the rest, so what is recorded adds up whatever was stored.
    const bool moved = way != DiscountWay::skipped && totalBefore_ != bill.toPay();
    if (sale.station().switches().modalidadepagamento && moved) clearSlots();
    // Must be read after the clearing above: an emptied slot gives 0, and the first line then
    // proposes all that is open. With 50 stored and 110 to pay, a percentage proposes 50 and an
    // amount 110.
    const Decimal stored = sale.header()[nt::valor1];
    firstProposal_ = way != DiscountWay::amount && stored > 0 ? stored : open_;
}

void Payment::clearSlots() {
    // With the header held elsewhere the old instalments are merely proposed again.
    (void)sale_.changeHeader([](Row& header) { clearSlotsAfter(header, 0); });
}

// Needs the new `count_` to be in place. If the count or the discount differs from the recalled
// sale's, the slots are emptied, so that `acceptTerm` finds no stored values and divides anew. A
// `totalBefore_` of 0 also keeps `needsLeaveToReplaceTitles` from asking, unless the new total is
// 0 itself.
void Payment::redivide() {
    const Row header = sale_.header();
    const bool unchanged = count_ == header[nt::n_vezes] && sale_.recalled()[nt::desconto] == header[nt::desconto];
    if (unchanged || !sale_.station().switches().redividirparcelas) return;
    totalBefore_ = 0;
    clearSlots();
}

Result<void> Payment::chooseCount(int count) {
    const int storedCount = sale_.recalled()[nt::n_vezes].toInt();
    // A frozen sale keeps its stored count whatever is typed, except for 0, which goes on to the
    // check and is refused.
    if (count != 0 && sale_.isFrozen() && storedCount > 0) count = storedCount;
    if (auto valid = checkCount(count); !valid) return valid;
    count_ = count;
    redivide();
    return {};
}

// The first row with the code decides. Its count is checked before anything is assigned, so a
// refused modality leaves the earlier choice in force.
Result<std::string> Payment::chooseModality(std::string_view code) {
    if (isBlank(code)) return refusal("Modalidade em Branco Invalido");
    for (const Row& modality : sale_.station().open(modpag::table).rows()) {
        if (modality[modpag::tipo] != code) continue;
        if (auto valid = checkCount(modality[modpag::nvezes].toInt()); !valid) return valid.error();
        modality_ = modality;
        count_ = modality[modpag::nvezes].toInt();
        sale_.terms.modality = code;
        redivide();
        return modality[modpag::desc];
    }
    return refusal("Modalidade não cadastrada");
}

// The tax is handed over only while no modality is chosen, and then makes one instalment larger,
// as `proposedValue` does for the first.
std::vector<std::string> Payment::split() const {
    const bool apart = modality_.number() == 0 && sale_.station().has(collectsSubstitutionFirst);
    return describeSplit(open_, count_, apart ? sale_.header()[nt::icmsubst] : 0);
}

Instalment Payment::stored() const {
    return slotOf(sale_.header(), number_);
}

Instalment Payment::begin() const {
    const Instalment slot = stored();
    Instalment shown = slot;
    if (line() == 1) {
        // The types that the close put into the slots are no choice of the operator's.
        shown = number_ == 1 && sale_.isRecalled() ? slot : Instalment{.term = slot.term, .due = slot.due};
    }
    // A modality proposes what is to pay; its shares come with the term.
    shown.value = number_ == 1 && modality_.number() == 0 ? firstProposal_ : open_;
    // Row number 0 means that no modality is chosen. Past the last `prN` field the modality has no
    // term to give.
    if (modality_.number() == 0 || number_ > modpag::prN.last()) return shown;

    if (shown.term == 0) shown.term = modality_[modpag::prN[number_]].toInt();
    if (line() == 1 && slot.term == 0) shown.due = sale_.station().day() + shown.term;
    const bool showsShare = line() > 1 || keepsDiscount();
    if (showsShare && !isLast()) shown.value = percentOf(open_, modality_[modpag::pN[number_]]).rounded(2);
    return shown;
}

bool Payment::keepsDiscount() const {
    const Decimal before = sale_.recalled()[nt::desconto];
    return before > 0 && before == bill_.discount;
}

bool Payment::carriesSubstitution() const {
    return number_ == 1 && sale_.station().has(collectsSubstitutionFirst);
}

// Divides what is open by the instalments still to come, so that each corrects the rounding before
// it: 100 in 3 gives 33.33, then 66.67 / 2 = 33.34, then 33.33. A first instalment with the tax
// takes what the even parts leave: for 500 in 7 with 50 of tax, (500 - 50) / 7 = 64.29 and 500 - 6
// x 64.29 = 114.26.
Decimal Payment::proposedValue() const {
    if (carriesSubstitution()) {
        const Decimal each = ((open_ - sale_.header()[nt::icmsubst]) / count_).rounded(2);
        return open_ - each * (count_ - 1);
    }
    // The lower bound of 1 keeps the divisor valid if `number_` has passed `count_`.
    return (open_ / std::max(1, count_ + 1 - number_)).rounded(2);
}

// With a count of 1 the value that `begin` proposed is left alone.
void Payment::acceptTerm(Instalment& typed) const {
    const Instalment slot = stored();
    if (sale_.isFrozen()) typed.term = slot.term;

    // A stored instalment wins over a new division, except for a first one that carries the tax
    // when there is neither a modality nor a stored discount that still holds.
    if (count_ > 1 && slot.value > 0) {
        const bool dividesAgain = carriesSubstitution() && modality_.number() == 0 && !keepsDiscount();
        typed.value = dividesAgain ? proposedValue() : slot.value;
        typed.type = slot.type;
    } else if (count_ > 1) {
        typed.value = proposedValue();
        if (number_ > 1 && (line() > 1 || modality_.number() == 0)) typed.type = previous_.type;
    }
    if (typed.type.empty()) typed.type = modality_[modpag::tipoN[line()]];
    if (typed.type.empty() && line() == 1) typed.type = sale_.station().switches().tipodevendadefalt;

    const bool keepsDue = typed.term == slot.term && !slot.due.empty() && (line() == 1 || typed.term > 0);
    const Date start = line() == 1 && typed.term == 0 ? sale_.station().day() : sale_.header()[nt::data];
    typed.due = keepsDue ? slot.due : start + typed.term;
}

// Only the term is bounded, never the date: 10 days before the sale's date gives 0, and 1200 days
// after it gives 999.
void Payment::acceptDue(Instalment& typed) const {
    if (const Date due = stored().due; sale_.isFrozen() && !due.empty()) typed.due = due;
    typed.term = std::clamp(typed.due - sale_.header()[nt::data], 0, longestTerm);
}

Result<void> Payment::checkType(std::string_view type) const {
    return checkPaymentType(sale_, type, {.line = line(), .deferred = number_ > 1, .count = count_});
}

// A bank that is already filled in stops the proposal, so a typed cheque is not overwritten.
void Payment::proposeCheque(Instalment& typed) const {
    if (typed.type != chequeType) {
        typed.bank.clear();
        typed.cheque.clear();
    } else if (typed.bank.empty() && !previous_.bank.empty()) {
        typed.bank = previous_.bank;
        typed.cheque = nextCheque(previous_.cheque);
    }
}

Payment::ValueFault Payment::checkValue(Instalment& typed) const {
    if (sale_.isFrozen()) {
        const Decimal value = stored().value;
        typed.value = !isLast() && value > 0 && value <= open_ ? value : open_;
    }
    const Decimal value = typed.value.rounded(2);
    if (isBlank(typed.type)) return ValueFault::noType;
    if (value < 0 || value > open_ || (value == 0 && line() > 1)) return ValueFault::outOfRange;
    return isLast() && value != open_ ? ValueFault::notTheRest : ValueFault::none;
}

bool Payment::isCashInFull(const Instalment& typed) const {
    return isLast() && isType(sale_.policy(), typed.type, cashType);
}

Decimal Payment::headerTotal(const Row& header) const {
    Decimal total = bill_.subtotal - header[nt::desconto];
    if (!sale_.policy().totalsByProfile) return total;
    if (sale_.station().has(spendsCustomerCredit)) total -= header[nt::descprom];
    // A subtotal that already holds the tax must not get it a second time.
    if (sale_.station().has(totalsSubstitution) && !bill_.holdsSubstitution) total += header[nt::icmsubst];
    return total;
}

// If the total has changed since the sale was stored, there is no question and the old titles are
// replaced.
bool Payment::needsLeaveToReplaceTitles() const {
    return number_ == 1 && sale_.policy().mayKeepTitles && !sale_.isFrozen() &&
           sale_.settings()[data::config::rtv] == "N" && !titlesOf(sale_.station(), sale_.number()).empty() &&
           totalBefore_ == headerTotal(sale_.header());
}

void Payment::describeOnFirstLine(Row& header, const Instalment& typed) const {
    const Date day = sale_.station().day();
    if (header[nt::tipo1] == pendingType) {
        header.set(nt::pendencia, "P");
    } else {
        header.set(nt::dt_alt, day);
        if (header[nt::datal] == day) header.clear(nt::pendencia);
    }
    setSlot(header, number_, typed);
    header.set(nt::total, headerTotal(header)).set(nt::modpag, sale_.terms.modality);
    stampSaleDate(sale_.station(), header);
}

// Locks the rows but leaves marking them to the caller, which commits them with the rest. Only
// instalment 1 decides the mark; returns and lines that already bear it are passed over.
Result<std::vector<LockedRow>> Payment::holdLinesToMark(const Instalment& typed) const {
    std::vector<LockedRow> marked;
    const bool pending = isType(sale_.policy(), typed.type, pendingType);
    if (number_ > 1 || !(pending || sale_.policy().clearsPendingLines)) return marked;

    const std::string_view mark = pending ? "P" : "";
    tables::Table lines = sale_.station().open(saida::table);
    for (const Row& line : lines.matching(saida::byNota, sale_.number())) {
        if (isReturn(line) || line[saida::situacao] == mark) continue;
        auto held = holding(lines.lock(line));
        if (!held) return held.error();
        marked.push_back(std::move(*held));
    }
    return marked;
}

// Locks by way of trial, so the answer may be outdated at once and `record` still has to take the
// lock itself. Errors other than a held row answer false.
bool Payment::isHeldElsewhere() const {
    const auto header = sale_.station().open(nt::table).lock(nt::byNota, sale_.number());
    return !header && tables::isHeld(header.error());
}

/// A write that fails once the instalment's journal is written puts back, at once, what the others wrote.
Result<void> Payment::record(Instalment typed, std::string_view account) {
    const common::Station& station = sale_.station();
    return common::PostingJournal::guarded(station, lineJournalOf(station), lineTables(),
                                           [&] { return recordInstalment(std::move(typed), account); });
}

// The locks and the day check come before the first change, so a refusal there leaves the tables
// and this object as they were.
Result<void> Payment::recordInstalment(Instalment typed, std::string_view account) {
    const common::Station& station = sale_.station();
    auto header = holding(station.open(nt::table).lock(nt::byNota, sale_.number()));
    if (!header) return header.error();
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;
    auto lines = holdLinesToMark(typed);
    if (!lines) return lines.error();
    // Old titles go with instalment 1 alone; a later one would otherwise remove the titles that
    // this payment has just written.
    auto oldTitles = number_ == 1 && !keepsTitles_ ? holding(holdTitles(station, sale_.number()))
                                                   : Result<std::vector<LockedRow>>{std::vector<LockedRow>{}};
    if (!oldTitles) return oldTitles.error();

    // The journal needs the rows as they were, so they are copied before the marks and slots are
    // set.
    const Row headerBefore = *header;
    const std::vector<Row> linesBefore(lines->begin(), lines->end());
    const std::string_view mark = isType(sale_.policy(), typed.type, pendingType) ? "P" : "";
    for (LockedRow& line : *lines) line.set(saida::situacao, mark);

    typed.value = typed.value.rounded(2);
    if (line() == 1) {
        describeOnFirstLine(*header, typed);
    } else {
        setSlot(header->set(nt::dt_alt, station.day()), number_, typed);
    }
    // The header counts the instalments written so far, not `count_`: a payment that stops after 1
    // of 2 still agrees with its titles.
    header->set(nt::n_vezes, number_).set(nt::hora, station.clock().now().timeText());
    // A value that covers the rest ends the payment even before `count_` is reached, so what an
    // earlier payment left in later slots goes here.
    if (typed.value == open_) clearSlotsAfter(*header, number_);

    Date issued = sale_.terms.date;
    // Here the first instalment takes over the issue date of the last old title. Later ones find
    // `oldTitles` empty and use the header's date.
    if (!sale_.policy().mayKeepTitles) {
        if (number_ > 1) issued = header->get(nt::data);
        if (!oldTitles->empty()) issued = oldTitles->back()[data::receber::dt_emissao];
    }
    const bool owed = sale_.terms.createsReceivables && sale_.terms.purpose == Purpose::sale;
    const Row title = titleFor(sale_, *header, number_, account, issued);
    // An instalment of 0 gets a slot but no title.
    const bool writesTitle = owed && !keepsTitles_ && typed.value > 0;
    tables::Table titles = station.open(data::receber::table);

    // The line's marks, the titles it replaces, its slot and its title are noted first and its title is written
    // last: a crash before that takes the instalment back whole at the next start, so that a header never holds an
    // instalment without its title, nor a sale loses its old titles for none.
    common::PostingJournal journal;
    for (std::size_t at = 0; at < lines->size(); ++at) journal.change(saida::table, linesBefore[at], (*lines)[at]);
    for (const LockedRow& old : *oldTitles) journal.remove(data::receber::table, old);
    journal.change(nt::table, headerBefore, *header);
    if (writesTitle) journal.append(data::receber::table, titles.recordCount(), title);
    journal.write(station, lineJournalOf(station));
    for (LockedRow& line : *lines) line.commit();
    for (LockedRow& old : *oldTitles) old.remove();
    header->commit();
    if (writesTitle) titles.append(title);
    station.files().remove(lineJournalOf(station));

    // Reached only when the writes went through. `open_` needs the value before `typed` is moved
    // away, and `number_` stays on the final instalment once all is paid.
    open_ -= typed.value;
    paid_ = open_ == 0;
    previous_ = std::move(typed);
    if (!paid_) ++number_;
    return {};
}

}  // namespace orvak::sale
