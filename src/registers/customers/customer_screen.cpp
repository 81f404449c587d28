/*
 * Runs the customer screen that persons and companies share, from finding a code to changing,
 * adding or deleting the row. The code field leads to findCustomer, which shows a stored row or
 * goes on to offerNewCustomer; save then picks between saveChange and saveAddition, chiefly by
 * whether loaded_ has a record number. So loaded_ must stay the row as found, while draft_ takes
 * the typing. A derived screen adds its fields before run and has to set taxNumber_ itself, as
 * save dereferences it. maySave_ ties the steps together: entering the code withdraws it, leaving
 * the form of payment grants it.
 */
#include "registers/customers/customer_screen.h"

#include <algorithm>

#include "common/access/authorisation.h"
#include "common/day/day_guards.h"
#include "common/settings/switches.h"
#include "data/tables/cliente.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "platform/base/text.h"
#include "registers/customers/customer_rules.h"
#include "registers/customers/place_of_payment.h"
#include "registers/customers/profile_traits.h"
#include "registers/records/hand_overs.h"
#include "registers/records/record_fields.h"

namespace orvak::registers {
namespace {

using namespace data;
using forms::Key;
using forms::Panel;
using forms::TextField;
using forms::Verdict;
using tables::Row;

constexpr std::string_view newCustomerQuestion = "Cliente inexistente! Deseja cadastrar? ";
constexpr std::array creditStatuses{"LIBERADO", "OBSERVAR", "BLOQUEAR"};
constexpr int noStatus = -1;

// Gives the place in the list, so OBSERVAR is 1; blank or unknown text gives noStatus.
int statusPosition(const std::string& status) {
    const auto found = std::ranges::find(creditStatuses, status);
    return found == creditStatuses.end() ? noStatus : static_cast<int>(found - creditStatuses.begin());
}

// Answers blank for a place outside the list, so callers may step past either end.
std::string statusAt(int position) {
    const bool listed = position >= 0 && position < std::ssize(creditStatuses);
    return listed ? creditStatuses[static_cast<std::size_t>(position)] : "";
}

}  // namespace

CustomerScreen::CustomerScreen(common::Station& station, const CustomerKind& kind)
    : CustomerForm{station, kind.id, kind.title}, kind_{kind} {
    // No field shows the place of payment or the route, but a customer from the head office brings them along.
    draft_.carry({cliente::endp_cli, cliente::baip_cli, cliente::cidp_cli, cliente::ufp_cli, cliente::cepp_cli,
                  cliente::tempores});
    draft_.carry({cliente::credito, cliente::obsm});
}

void CustomerScreen::run() {
    form_.hint("Passe pela Forma de Pagamento para liberar o botão Salvar");
    form_.legend(Key::escape, "ESC-Sair");
    form_.legend(Key::f2, "F2-Consulta");
    form_.legend(Key::f9, "F9-Movimento");
    if (!isStore(station_)) form_.legend(Key::f8, "F8-Exclui");
    // The focus counts too, because maySave_ is set only when the field is left: a user still in
    // it can press the button. addPaymentForm has to come before run, as paymentForm_ is read
    // here.
    form_.buttons().button("&Salvar", forms::Icon::save, [this] { save(); }).primary().enabledWhen([this] {
        return maySave_ || paymentForm_->hasFocus();
    });
    form_.closeButton();
    form_.run();
}

TextField& CustomerScreen::addCodeAndName(Panel& line, std::string nameCaption, std::string blankName) {
    code_ = &draft_.digits(line, "Código <F2>", cliente::codigo, "9999999");
    asCodeField(form_, *code_, [this] { return findCustomer(); });
    lookups::lookupBeside(
        *code_, [this] { return customerList(); }, cliente::codigo);
    // Coming back to the code may begin another customer, so the form of payment must be passed
    // again before "Salvar".
    code_->hint("Enter com o código em branco inclui um novo cliente").onEnter([this] {
        maySave_ = false;
        lastCode_ = draft_.lastCodeAdded();
    });

    auto& name = draft_.capitals(line, std::move(nameCaption), cliente::nm_cli, customerNameLength);
    name.keys(forms::keys::backUnchecked).canEnter([this] { return mayRename(station_, draft_.row()); });
    name.onLeave([this, blankName = std::move(blankName)] {
        if (isBlank(draft_[cliente::nm_cli])) return form_.refuse(blankName);
        if (!kind_.company) warnOfNamesake();
        return Verdict::goOn();
    });
    return withRecordKeys(name).onKey(Key::f10, [this] { openCustomerCard(station_, draft_[cliente::codigo]); });
}

void CustomerScreen::addRegistration(Panel& line, std::string dateCaption) {
    line.date(std::move(dateCaption), [this] { return draft_[cliente::datac]; }).readOnly();
    line.display("Último código cadastrado", lastCode_, cliente::codigo.width);
}

void CustomerScreen::addCreditStatus(Panel& line, std::string caption) {
    const auto position = [this] { return statusPosition(draft_[cliente::credito]); };
    const auto choose = [this](const int& chosen) { draft_.set(cliente::credito, statusAt(chosen)); };
    auto& list = line.dropDown(std::move(caption), {position, choose}, {creditStatuses.begin(), creditStatuses.end()});
    // A customer without a status gets LIBERADO as soon as the list is entered, so the first press
    // of Down leads to OBSERVAR.
    list.onEnter([=] {
        if (position() == noStatus) choose(0);
    });
    // After BLOQUEAR, place 2, the step to 3 stores a blank; the next press goes from -1 to 0 and
    // starts over at LIBERADO.
    list.onKey(Key::down, [=] { choose(position() + 1); });
    list.onKey(Key::up, [this] { form_.press(Key::backTab); });
}

TextField& CustomerScreen::addRemarks(Panel& line, std::string mailCaption) {
    line.date("Vencimento do boleto", draft_.bind(cliente::datalan));
    auto& observed = draft_.capitals(line, "Obs.:", cliente::obs_sn).keys(forms::keys::backUnchecked);
    auto& mail = draft_.capitals(line, std::move(mailCaption), cliente::contrato, 1);
    // The editor runs while this field is being left, so the focus is sent on to the mail field
    // explicitly once it closes.
    observed.hint("S abre as observações").onLeave([this, &mail] {
        if (draft_[cliente::obs_sn] != "S") return Verdict::goOn();
        editObservations();
        return Verdict::goTo(mail);
    });
    return draft_.capitals(line, "Tipo:", cliente::tipo).show(station_.has(classifiesCustomers));
}

TextField& CustomerScreen::addPaymentForm(Panel& line, std::string caption) {
    paymentForm_ = &draft_.capitals(line, std::move(caption), cliente::nomepro).width(22).stretch();
    return paymentForm_->onLeft([this](Key) { maySave_ = true; });
}

TextField& CustomerScreen::withPlaceOfPayment(TextField& field) {
    return field.onLeft([this](Key) {
        if (!station_.switches().emclienteexibirpracadepagamento) return;
        showPlaceOfPayment(station_, {draft_[cliente::endp_cli], draft_[cliente::baip_cli], draft_[cliente::cidp_cli],
                                      draft_[cliente::ufp_cli], draft_[cliente::cepp_cli]});
    });
}

TextField& CustomerScreen::withRecordKeys(TextField& field) {
    return field.onKey(Key::f8, [this] { remove(); }).onKey(Key::f9, [this] {
        openCustomerCard(station_, draft_[cliente::codigo]);
    });
}

// Compared with the row as found, so passing over an unchanged postal code does not look the
// address up and replace one that was corrected by hand.
bool CustomerScreen::postalCodeIsNew() const {
    return draft_[cliente::cep_cli] != loaded_[cliente::cep_cli];
}

std::unique_ptr<lookups::PickList> CustomerScreen::customerList() {
    // A customer whom only the head office knows is handed over with a blank code, and so offered as a new one.
    fromHeadOffice_.reset();
    // The list can leave a head office's customer through this pointer. Clearing it first keeps
    // one from an earlier list from being offered under a code typed later.
    return lookups::customerList(station_, &fromHeadOffice_, kind_.company);
}

Verdict CustomerScreen::findCustomer() {
    const auto customer = draft_.stored();
    if (!customer) return offerNewCustomer();
    if (isCompany(*customer) != kind_.company) {
        draft_.set(cliente::nm_cli, customer->get(cliente::nm_cli));
        return form_.refuse(kind_.otherKind);
    }
    // A stored row with a blank name is treated as not yet registered and asked about. On No a
    // person's screen closes, while a company's shows the row all the same.
    const bool declined = isBlank(customer->get(cliente::nm_cli)) && !station_.ask(newCustomerQuestion);
    if (declined && !kind_.company) return form_.close();
    show(*customer);
    return Verdict::goOn();
}

Verdict CustomerScreen::offerNewCustomer() {
    // Taken and emptied in one step, so the head office's row serves one offer, even one that is
    // refused or declined below.
    const std::optional<Row> known = std::exchange(fromHeadOffice_, std::nullopt);
    // Kept aside because show loads another row over the draft, code included.
    const std::string code = draft_.code();
    if (station_.switches().servativ) {
        return form_.refuse("Sistema é um Servidor de Loja não é Permitido Incluir Cliente");
    }
    if (station_.switches().codigoautomaticoemcliente && !isBlank(code)) {
        draft_.set(cliente::codigo, "");
        return form_.refuse(kind_.unknownCode);
    }
    if (!station_.ask(newCustomerQuestion)) return Verdict::stay();

    show(known.value_or(Row{}));
    // show has just put the offered row here. Blank again, it sends save to the addition, and
    // makes a postal code from the head office count as new.
    loaded_ = Row{};
    draft_.set(cliente::codigo, code);
    draft_.set(cliente::datac, station_.day());
    return Verdict::goOn();
}

void CustomerScreen::show(const Row& customer) {
    loaded_ = customer;
    draft_.load(customer);
    if (!kind_.company) draft_.set(cliente::contrato, left(customer[cliente::contrato], 1));
    showSeller();
}

void CustomerScreen::editObservations() {
    forms::Form editor{station_.desktop(), "observacoes", "OBSERVAÇÕES"};
    editor.memo("", draft_.bind(cliente::obsm), 80, 12).named("obsm").upper().onLeave([&] { return editor.close(); });
    editor.closeButton();
    editor.run();
}

bool CustomerScreen::requireName() {
    if (!isBlank(draft_[cliente::nm_cli])) return true;
    station_.tell(blankCustomerName);
    form_.close();
    return false;
}

void CustomerScreen::save() {
    // The checks stop at the first failure, so one message is told at a time. A blank name closes
    // the screen; a blank tax number gets the focus and leaves the typing in place.
    if (!requireName() || !require(*taxNumber_, kind_.blankTaxNumber) || !requireSeller()) return;
    if (kind_.company) draft_.set(cliente::j, "S");

    // A customer whom another terminal has changed or removed since he was found is not this screen's to write over;
    // nor is a typed code that another terminal has registered meanwhile.
    const auto target = draft_.saveTarget();
    if (!target) return refuseSave(target.error());
    // The target holds the stored row, or nothing when the code is free. Both halves are needed: a
    // new customer whose typed code got taken has a target but no record number, and goes to
    // saveAddition, where addCustomer refuses him.
    if (loaded_.number() > 0 && *target) {
        saveChange(**target);
    } else {
        saveAddition();
    }
}

void CustomerScreen::refuseSave(const Error& error) {
    station_.tell(tables::isHeld(error) ? std::string{kind_.rowHeld} : error.message());
}

void CustomerScreen::saveChange(const Row& stored) {
    if (station_.ask(kind_.changeQuestion)) {
        const auto customer = changeCustomer(station_, draft_, stored);
        // The typing stays on the screen, so the user can press "Salvar" again once a held row is
        // free.
        if (!customer) return refuseSave(customer.error());
        // Cleared before changed runs, so an override must take what it needs from its argument
        // and not from draft_ or loaded_; what it puts on the screen stays.
        show(Row{});
        changed(*customer);
    }
    code_->focus();
}

void CustomerScreen::saveAddition() {
    if (station_.ask(kind_.insertQuestion)) {
        // A company's addition writes no log line; its changes and deletions do.
        const auto customer = addCustomer(station_, draft_, !kind_.company);
        if (!station_.succeeded(customer)) {
            form_.close();
            return;
        }
        show(Row{});
        added(*customer);
    } else {
        additionDeclined();
    }
    code_->focus();
}

void CustomerScreen::remove() {
    if (isStore(station_)) return;
    if (draft_.code() == walkInCode) return station_.tell("Cliente avulso não pode ser excluido ");
    if (hasSales(station_, draft_.code())) return station_.tell("Cliente não pode ser excluido contem  movimentação");
    if (!station_.ask("Confirma exclusão de cliente?                ", common::Proposed::no)) return;
    // The screen holds the customers open, so a day in place now stays so until the customer is gone.
    if (!station_.succeeded(common::requireDayInPlace(station_))) return;

    // The refusals up to here leave the screen open. From the supervisor's prompt on it closes,
    // whatever the outcome.
    const auto supervisor = common::askSupervisor(station_);
    const auto stored = draft_.stored();
    if (!supervisor || !stored ||
        !station_.succeeded(removeCustomer(station_, draft_, *stored, *supervisor, !kind_.company))) {
        station_.tell("Registro não foi Excluido");
    }
    form_.close();
}

}  // namespace orvak::registers
