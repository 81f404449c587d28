/*
 * Runs the card on which one party's titles are looked up, included, altered, settled and deleted,
 * for customers, suppliers and employees alike, a policy choosing tables, indexes and wording. The
 * grid shows `titles_`, a working copy, while writes go to the stored table and are then repeated
 * in the copy. The number typed on the line passes through `lookUp()`, which sets `mode_`; leaving
 * the remark runs `finish()`, which includes or alters by that mode. In between, `loadedTitle_`
 * keeps the title as it was read, so that `lockForWriting()` can tell another station's change.
 * Deletion goes its own way through `remove()`.
 */
#include "finance/accounts/account_card.h"

#include <algorithm>

#include "common/access/permissions.h"
#include "common/day/day_guards.h"
#include "common/screens/unchanged_rows.h"
#include "data/tables/apagar.h"
#include "data/tables/cad_cli.h"
#include "data/tables/config.h"
#include "data/tables/contafun.h"
#include "data/tables/histre1.h"
#include "data/tables/receber.h"
#include "finance/accounts/account_cards.h"
#include "finance/accounts/partial_settlement.h"
#include "finance/accounts/payment_receipt.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "printing/text/fields.h"
#include "registers/records/hand_overs.h"
#include "remote/titles.h"

namespace orvak::finance {
namespace cards {

using common::Station;
using forms::Verdict;
using printing::shortDate;
using tables::Row;
namespace receber = data::receber;
namespace cad_cli = data::cad_cli;
namespace histre1 = data::histre1;
namespace apagar = data::apagar;

/// The questions of the card end in as many spaces.
const std::string questionTail(16, ' ');

// `titles_` is declared before `rows_`, which wraps it, so the working copy is read before the
// grid's source is made. `policy_` is only a reference: the policy has to outlive the card.
AccountCard::AccountCard(Station& station, const CardPolicy& policy, const std::string& party)
    : station_{station},
      policy_{policy},
      party_{party},
      stored_{station.open(policy.titles)},
      titles_{workCopy(station, policy, party)},
      form_{station.desktop(), policy.id, ""},
      partyRow_{policy.parties} {
    if (const auto found = station.open(policy.parties).find(policy.partyIndex, {party})) partyRow_ = *found;
    const auto summary = station.open(cad_cli::table).find(cad_cli::byCodigo, {party});
    if (summary && policy.receivable) summary_ = *summary;
    addUp();
    const common::Permissions& rights = station.permissions();
    const auto access = policy.receivable ? rights.receivables() : rights.payables();
    readOnlyAmounts_ = access == common::AccountAccess::readOnly;
    if (policy.receivable) line_.account = partyRow_[receber::conta];
    form_.title(policy.caption + partyName());
}

// A title counts by its payment date, not by its amounts: an unpaid one of 100 adds 100 to the
// open total, and one of 50 settled with 45 adds 45 to the paid total and nothing to the open one.
void AccountCard::addUp() {
    paidTotal_ = {};
    openTotal_ = {};
    for (const Row& title : titles_) {
        if (!title[receber::dt_pag].empty()) paidTotal_ += title[receber::pago];
        if (title[receber::dt_pag].empty()) openTotal_ += title[receber::valor];
    }
}

// The copy is read again before the totals are taken from it, and `rows_` goes back to its first
// row because the old position may lie beyond the new list.
void AccountCard::drawAnew() {
    titles_ = workCopy(station_, policy_, party_);
    rows_.first();
    addUp();
    line_.blank(policy_.receivable);
    mode_ = Mode::view;
    leaving_ = false;
    closeLine();
    grid_->focus();
}

/// Receivables are found by number alone, payables by supplier and number.
std::optional<Row> AccountCard::findTitle() const {
    // The customer is not part of this search, so the row found may belong to another one;
    // `lookUp()` compares the party itself. The two searches below have the party in their key and
    // need no such check.
    if (policy_.receivable) return stored_.find(receber::byNumero, {key(line_.number)});
    if (policy_.hours) return stored_.find(data::contafun::byCodigoNumero, {party_, line_.number});
    return stored_.find(apagar::byCodigoNumero, {party_, line_.number});
}

/// Payables remember the day on which they were paid.
void AccountCard::storeLine(Row& title) const {
    if (policy_.hours) {
        line_.storeHoursInto(title, party_);
        return;
    }
    line_.storeInto(title, party_, station_.emp(), policy_.remark, policy_.receivable);
    // What is kept is the station's day, not the typed payment date: a payment dated the 3rd and
    // stored on the 5th gives the 5th. Taking the payment date out empties it again.
    if (!policy_.receivable) title.set(apagar::datam, line_.paidOn.empty() ? Date{} : station_.day());
}

// Runs at each entry into the date field. `keepLine_` serves one entry and is used up here: a
// title chosen in the grid keeps its date and number this time, and the next entry blanks the
// line.
void AccountCard::enterDate() {
    modeCaption_ = "VISUALIZAÇÃO DE TITULOS";
    escHint_ = "Esc - ENCERRAR MOVIMENTAÇÃO";
    leaving_ = true;
    numberLocked_ = false;
    if (!keepLine_) line_.blank(policy_.receivable);
    keepLine_ = false;
}

Verdict AccountCard::refuseOtherParty(const Row& title) {
    station_.tell("Titulo Pertence ao cliente do codigo " + title[receber::codigo]);
    line_.number.clear();
    return toGrid();
}

// Decides from the typed number what the line is for. The order of the cases matters: a settled
// receivable and an employee's credited row are stored titles too, and would otherwise fall into
// the plain alteration further down.
Verdict AccountCard::lookUp() {
    if (isBlank(line_.number)) {
        station_.tell("Titulo Invalido");
        return Verdict::goTo(*date_);
    }
    const auto title = findTitle();
    if (title && policy_.receivable && !(*title)[receber::dt_pag].empty()) {
        if (!station_.ask("Titulo ja foi Baixado Deseja Reabrir?" + questionTail)) {
            line_.number.clear();
            return Verdict::goTo(*date_);
        }
        if ((*title)[receber::codigo] != party_) return refuseOtherParty(*title);
        modeCaption_ = "REABERTURA DE TITULOS";
        line_.load(*title, policy_.remark, policy_.numberLength);
        // Kept apart from the line, where the operator can now change the date. The payment field
        // compares with it to tell a first payment from one that the title already had.
        loadedPayment_ = line_.paidOn;
        loadedTitle_ = *title;
        mode_ = Mode::alteration;
        // With the number locked and the date closed, neither field can be entered, so the
        // reopened title cannot be exchanged for another before it is saved.
        numberLocked_ = true;
        dateOpen_ = false;
        return Verdict::goOn();
    }
    // An employee's credited row can only be looked at.
    if (title && policy_.hours && (*title)[receber::pago] > 0) {
        const bool look = station_.ask("Deseja Visualizar?" + questionTail);
        line_.number.clear();
        if (!look) return Verdict::goTo(*date_);
        modeCaption_ = "VISUALIZAÇÃO DE TITULOS";
        return toGrid();
    }
    if (title) {
        if (!station_.ask("Deseja Alterar?" + questionTail)) {
            line_.number.clear();
            return toGrid();
        }
        mode_ = Mode::alteration;
        modeCaption_ = "ALTERAÇÃO DE TITULOS";
        if (policy_.receivable && (*title)[receber::codigo] != party_) return refuseOtherParty(*title);
        line_.load(*title, policy_.remark, policy_.numberLength);
        loadedPayment_ = line_.paidOn;
        loadedTitle_ = *title;
        return Verdict::goOn();
    }
    // The issue date is asked for only here, once the number is known to be new; a stored title is
    // found without it.
    if (line_.issued.empty()) {
        station_.tell("Data invalida");
        return Verdict::goTo(*date_);
    }
    if (station_.ask("Titulo não Cadastrado Confirma Inclusão?" + questionTail)) {
        mode_ = Mode::inclusion;
        modeCaption_ = "INCLUSÃO DE TITULOS";
    }
    return Verdict::goOn();
}

// Called when the remark is left, and by the form's Esc while the remark has the focus. What is
// written depends on `mode_` alone; in view mode the line is just blanked and the date opened for
// the next title.
Verdict AccountCard::finish() {
    if (!policy_.receivable && !line_.paidOn.empty() && isBlank(line_.remark)) line_.remark = partyName();
    // The two calls cannot both write: `include()` leaves the mode at inclusion or view, never at
    // alteration.
    if (mode_ == Mode::inclusion) include();
    if (mode_ == Mode::alteration) alter();
    // `alter()` may have closed the form, when a settlement in part found nothing to attach its
    // rest to. The focus is then left alone.
    if (form_.isClosing()) return Verdict::goOn();
    line_.blank(false);
    closeLine();
    dateOpen_ = true;
    return Verdict::goTo(*date_);
}

// Both sides are padded and cut to the policy's length, so "12" finds a number stored with
// trailing spaces, and "" finds the row without a number. The pointer goes into `titles_` and does
// not survive a `push_back`.
Row* AccountCard::workRow(const std::string& number) {
    const auto found =
        std::ranges::find_if(titles_, [&](const Row& title) { return key(title[receber::numero]) == key(number); });
    return found == titles_.end() ? nullptr : &*found;
}

// Comes after the title is stored. The results of the copy are dropped on purpose: whatever they
// say, the local title stands.
void AccountCard::copyToRemote(const Row& title) {
    // An employee's account stays here.
    if (policy_.hours || station_.config()[data::config::dadosnanet] != "S") return;
    registers::stageForRemoteCopy(station_, title);
    if (policy_.receivable) {
        (void)remote::copyReceivable(station_, title);
    } else {
        (void)remote::copyPayable(station_, title);
    }
}

void AccountCard::include() {
    if (!station_.ask("Confirma Inclusão?" + questionTail)) return;
    mode_ = Mode::view;
    // The card holds its titles' table open, so a day in place now stays so until the title is written.
    if (!station_.succeeded(common::requireDayInPlace(station_))) return;
    // Another station may have included the number meanwhile: its title is not overwritten.
    if (findTitle()) return;
    // True also means that the empty row was there but could not be locked. Going on would append
    // a second row beside it.
    if (policy_.hours && fillPlaceholder()) return;
    Row title = stored_.blank();
    storeLine(title);
    if (policy_.receivable) {
        writeInclusion(station_, title);
    } else {
        stored_.append(title);
    }
    // The title as stored, so that the card tells what another station does to it from now on.
    titles_.push_back(findTitle().value_or(title));
    copyToRemote(title);
}

void AccountCard::alter() {
    const bool confirmed = station_.ask("Confirma Alteração?" + questionTail);
    // Set before the answer is looked at, so that a refusal, or a day not in place, does not leave
    // the card in alteration.
    mode_ = Mode::view;
    if (!confirmed || !station_.succeeded(common::requireDayInPlace(station_))) return;
    // A title deleted meanwhile is neither written nor recreated, and nothing follows from it.
    auto title = lockForWriting();
    if (!title) return;
    // `storeLine()` writes over the locked row, so the old value, payment date and invoice have to
    // be copied first.
    const Row before = *title;
    storeLine(*title);
    if (policy_.receivable) {
        alterReceivable(title, before);
        return;
    }
    title->commit();
    const Row saved = *title;
    // The lock is released before the remote copy starts, so that other stations do not wait for
    // it. The saved row is copied out first, as `title` is empty from here on.
    title.reset();
    if (Row* work = workRow(line_.number)) *work = saved;
    if (!policy_.hours) copyToRemote(saved);
}

std::optional<tables::LockedRow> AccountCard::lockForWriting() {
    // The loaded row itself is checked: under its number another station may have deleted it, or put a new one.
    const bool loaded = loadedTitle_.number() != 0 && key(loadedTitle_[receber::numero]) == key(line_.number);
    if (loaded) {
        Result<tables::LockedRow> locked = common::lockUnchanged(stored_, loadedTitle_);
        // A row that is merely held elsewhere has not been shown to differ, so it takes the usual
        // way of a failed lock and the card is not drawn anew.
        if (locked || tables::isHeld(locked.error())) return station_.locked(std::move(locked));
        // Deleted, or changed, since it was loaded: told which, and the card shows the titles as they stand now.
        const std::optional<Row> now = stored_.read(loadedTitle_.number());
        // A row that is gone counts as deleted only if nothing stands under the number now. When
        // another station deleted title 12 and entered a new 12, the operator is told of a change.
        const bool deleted = (!now || now->deleted()) && !findTitle();
        const std::string notice =
            deleted ? tables::removedSinceRead().message() : tables::changedSinceRead().message();
        station_.tell(notice);
        // What is typed on after the notice waits for the user to aim at a title again.
        rows_.refuse(notice);
        drawAnew();
        return std::nullopt;
    }
    // The number on the line is not the loaded title's, as when it was never looked up. There is
    // no earlier state to compare with, so the title is locked as it stands.
    const auto found = findTitle();
    if (!found) return std::nullopt;
    return station_.locked(stored_.lock(*found));
}

bool AccountCard::fillPlaceholder() {
    std::optional<Row> first;
    for (const Row& row : stored_.matching(data::contafun::byCodigoNumero, {party_})) {
        // The comparison is strict, so of two rows with the same date the one that the index gives
        // first stays.
        if (!first || row[receber::dt_emissao] < (*first)[receber::dt_emissao]) first = row;
    }
    if (!first || !isBlank((*first)[receber::numero])) return false;
    auto placeholder = station_.locked(stored_.lock(*first));
    if (!placeholder) return true;
    storeLine(*placeholder);
    placeholder->commit();
    if (Row* work = workRow("")) *work = *placeholder;
    return true;
}

// The history holds the old value and the signed difference: a title going from 100 to 80 stores
// 100 and -20. The row is only built here; `writeAlteration()` receives it along with the title.
std::optional<Row> AccountCard::historyOfValue(Decimal previousValue) const {
    if (line_.value == previousValue) return std::nullopt;
    Row history{data::histre1::table};
    history.set(histre1::codigo, party_)
        .set(histre1::dt_emissao, line_.issued)
        .set(histre1::valor, previousValue)
        .set(histre1::dt_venc, line_.due)
        .set(histre1::banco, line_.bank)
        .set(histre1::cheque, line_.cheque)
        .set(histre1::numero, line_.number)
        .set(data::histre1::valor_alt, line_.value - previousValue)
        .set(histre1::emp, station_.emp())
        .set(histre1::dt_alt, station_.day());
    return history;
}

void AccountCard::alterReceivable(std::optional<tables::LockedRow>& title, const Row& before) {
    const Decimal previousValue = before[receber::valor];
    const Date previousPayment = before[receber::dt_pag];
    // The settlement in part is asked for before anything is written, so that the title, its rest and the sale's
    // instalment are written together.
    const Alteration alteration{
        .history = historyOfValue(previousValue),
        .inPart = !line_.paidOn.empty() && previousValue > 0 && line_.value < previousValue &&
                  station_.ask("Valor do Titulo menor que o valor anterior, deseja gerar uma baixa parcial?  ",
                               common::Proposed::yes, "atenção"),
        .previousValue = previousValue,
        .previousInvoice = before[receber::nf_fiscal]};
    // Three outcomes: an error, which is told and ends here; success without a row; and success
    // with the row of the unpaid rest.
    const auto remainder = writeAlteration(station_, *title, before, alteration);
    if (!station_.succeeded(remainder)) return;
    const Row saved = *title;
    title.reset();
    if (Row* work = workRow(line_.number)) *work = saved;
    auditAlteration(previousValue, previousPayment);
    // The title itself is already written at this point, so it is still copied out, but no receipt
    // is offered.
    if (alteration.inPart && !*remainder) {
        station_.tell("Baixa parcial não pode ser gerada pois não faz parte de um pedido ou nota fiscal", "Atenção");
        copyToRemote(saved);
        form_.close();
        return;
    }
    // The type is cleared on a copy that only the grid shows; the row that was returned keeps its
    // own.
    if (*remainder) {
        Row shown = **remainder;
        titles_.push_back(shown.set(receber::tipo, ""));
    }
    copyToRemote(saved);
    offerPaymentProof(station_, saved, partyRow_);
}

// The two date entries are independent. With an old payment on the 1st, a new one on the 3rd and
// the station at the 5th, both are made, the first naming the 3rd and the second the 5th. A first
// payment dated today makes neither, and a reopening only the first.
void AccountCard::auditAlteration(Decimal previousValue, Date previousPayment) {
    const std::string party = "Cl. Codigo " + party_ + " Operador " + station_.user().code;
    const std::string dateChanged =
        "Tit. Data de PAgamento Alterada dt_ant " + shortDate(previousPayment) + " Data Atual ";
    if (!previousPayment.empty() && previousPayment != line_.paidOn) {
        audit(station_, dateChanged + shortDate(line_.paidOn) + party);
    }
    if (!line_.paidOn.empty() && line_.paidOn != station_.day() && line_.paidOn != previousPayment) {
        audit(station_, dateChanged + shortDate(station_.day()) + party);
    }
    if (line_.value != previousValue) {
        audit(station_, ", Tit. valor alterado " + key(line_.number) + "Vl. anterior " +
                            formatNumber(previousValue, money) + " Vl. Atual " +
                            formatNumber(line_.value, " " + std::string{money}) + party);
    }
}

// The paid amount tested is the one on the line, so a receivable with a payment has to be reopened
// before it can be deleted.
void AccountCard::remove() {
    if (policy_.hours || (policy_.receivable && !line_.paid.isZero())) return;
    // The supplier's card proposes "Sim" here, as its users know it to; every other deletion proposes "Não".
    const auto proposed = policy_.receivable ? common::Proposed::no : common::Proposed::yes;
    if (!station_.ask("Confirma Exclusão de Titulo?" + questionTail, proposed)) return;
    if (!station_.succeeded(common::requireDayInPlace(station_))) return;
    auto title = lockForWriting();
    if (!title) return;
    if (policy_.receivable) {
        // Noted while the row is still locked and readable, since the value comes from the stored
        // title and not from the line.
        audit(station_, ", Tit. Excluido " + key(line_.number) + "Vl. " +
                            formatNumber((*title)[receber::valor], money) + "Cl. Codigo " + party_ + " Operador " +
                            station_.user().code);
    }
    title->remove();
    std::erase_if(titles_, [&](const Row& row) { return key(row[receber::numero]) == key(line_.number); });
    // When the last title goes, the list is built again by `workCopy()`, just as on opening the
    // card.
    if (titles_.empty()) titles_ = workCopy(station_, policy_, party_);
    line_.blank(true);
    leaving_ = false;
    closeLine();
    grid_->focus();
}

}  // namespace cards

// An alteration of a receivable may write several rows, so one that was cut short is settled
// first. It has to happen before the card is made, because the constructor already reads the
// titles.
void openCustomerCard(common::Station& station, const std::string& customer) {
    settleInterruptedAlteration(station);
    cards::AccountCard{station, cards::customers, customer}.run();
}

void openSupplierCard(common::Station& station, const std::string& supplier) {
    cards::AccountCard{station, cards::suppliers, supplier}.run();
}

void openEmployeeCard(common::Station& station, const std::string& employee) {
    cards::AccountCard{station, cards::employees, employee}.run();
}

}  // namespace orvak::finance
