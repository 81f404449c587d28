/*
 * Supplies the fields and checks that customer forms share, working on one draft of a `cliente`
 * row. The methods that add fields attach the checks as well, and several return a field so that a
 * screen can shape it further. The checks read the draft when the cursor leaves a field, and their
 * verdict lets it go or holds it. `require` and `requireSeller` answer with a bool instead, for a
 * caller that checks fields on demand.
 */
#include "registers/customers/customer_form.h"

#include "common/codes/field_checks.h"
#include "data/tables/cliente.h"
#include "data/tables/venda.h"
#include "fiscal/senders/postal_code.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "registers/customers/customer_rules.h"
#include "registers/records/record_fields.h"

namespace orvak::registers {
namespace {

using namespace data;
using forms::Key;
using forms::Panel;
using forms::Passage;
using forms::TextField;
using forms::Verdict;

// Page Up and Page Down are held back in the field; other keys may leave it through its check.
Passage noPageKeys(Key key) {
    return key == Key::pageUp || key == Key::pageDown ? Passage::hold : Passage::check;
}

}  // namespace

CustomerForm::CustomerForm(common::Station& station, std::string id, std::string title)
    : station_{station}, draft_{customerDraft(station)}, form_{station.desktop(), std::move(id), std::move(title)} {
    // Done while the form has no fields yet. Keys typed ahead are then dropped, so they do not
    // land in the new form.
    settleCustomerSave(station);
    station.desktop().discardTypeAhead();
}

TextField& CustomerForm::addCpf(Panel& line, std::string caption) {
    return draft_.digits(line, std::move(caption), cliente::cpf_cli, cpfMask).onLeave([this] {
        const std::string cpf = draft_[cliente::cpf_cli];
        // A blank CPF is allowed. The number itself is checked before the search, so other holders
        // are looked for only when it is valid.
        if (isBlank(cpf)) return Verdict::goOn();
        if (!common::checkCpf(station_, cpf)) return Verdict::stay();
        return refuseHolders(cliente::byCpf, cpf, "CPF", "     Nome ");
    });
}

TextField& CustomerForm::addCnpj(Panel& line, std::string caption, bool required) {
    return draft_.digits(line, std::move(caption), cliente::pf_cpf, cnpjMask).onLeave([this, required] {
        const std::string cnpj = draft_[cliente::pf_cpf];
        // `required` decides only what a blank number means: refused when true, accepted when
        // false. A typed number is checked either way.
        if (isBlank(cnpj)) return required ? form_.refuse("CGC em Branco Inválido") : Verdict::goOn();
        if (!common::checkCnpj(station_, cnpj)) return Verdict::stay();
        return refuseHolders(cliente::byCnpj, cnpj, "CNPJ", " Nome ");
    });
}

Verdict CustomerForm::refuseHolders(const tables::IndexDef& index, const std::string& number, std::string_view kind,
                                    std::string_view beforeName) {
    // Each holder gets a message of its own, such as "CNPJ Cadastrado no Código 00012 Nome ANA",
    // and a single one is enough to keep the cursor in the field.
    const auto holders = othersWith(draft_, index, number);
    for (const tables::Row& holder : holders) {
        station_.tell(format("{} Cadastrado no Código {}{}{}", kind, holder[cliente::codigo], beforeName,
                             holder[cliente::nm_cli]));
    }
    return holders.empty() ? Verdict::goOn() : Verdict::stay();
}

TextField& CustomerForm::addAddress(Panel& line, const AddressCaptions& captions) {
    draft_.digits(line, captions.postalCode, cliente::cep_cli, "99999-999").onLeave([this] {
        // An unchanged postal code is not looked up again, as that would overwrite an address
        // corrected by hand.
        if (postalCodeIsNew()) lookUpAddress();
    });
    draft_.capitals(line, captions.street, cliente::end_cli).width(36).stretch();
    draft_.digits(line, captions.number, cliente::num_cli, "99999");
    draft_.capitals(line, captions.district, cliente::bai_cli);
    draft_.capitals(line, captions.city, cliente::cid_cli);
    // The handler gives a message but no verdict, so a blank state does not hold the cursor. The
    // field is returned for a screen that needs a stricter rule.
    return draft_.capitals(line, captions.state, cliente::uf_cli).onLeave([this] {
        if (isBlank(draft_[cliente::uf_cli])) station_.tell("Favor Digitar a UF do Cliente");
    });
}

void CustomerForm::lookUpAddress() {
    const auto address = senders::lookUpPostalCode(station_, draft_[cliente::cep_cli]);
    // Without an answer the typed address stays. With one, street, district, city and state are
    // replaced, while the number is left to the user.
    if (!address) return;
    draft_.set(cliente::end_cli, address->street);
    draft_.set(cliente::bai_cli, address->district);
    draft_.set(cliente::cid_cli, address->city);
    draft_.set(cliente::uf_cli, address->state);
}

void CustomerForm::addSeller(Panel& line, std::string caption) {
    seller_ = &draft_.digits(line, std::move(caption), cliente::vendedor, "999").keys(noPageKeys);
    // The short screen's sale takes the seller chosen in the list, before the field takes him.
    draft_.lookupBeside(*seller_, [this] { return lookups::sellerList(station_); },
                        {.key = venda::numero, .chosen = [this](const tables::Row& seller) {
                             if (const std::string code = seller[venda::numero]; !isBlank(code)) sellerPicked(code);
                         }});
    // `showSeller` also refreshes the name on display. An unknown code is emptied before the
    // refusal, and a blank one is refused too, since it finds no seller.
    seller_->onLeave([this] {
        if (showSeller()) return Verdict::goOn();
        draft_.set(cliente::vendedor, "");
        return form_.refuse("Código do vendedor invalido.       ");
    });
    line.display(
            "Nome do Vendedor", [this] { return upper(sellerName_); }, venda::nome.width)
        .width(20);
}

bool CustomerForm::showSeller() {
    const std::string code = draft_[cliente::vendedor];
    // A blank code is not searched for. The name is emptied when there is no seller, so the
    // display cannot keep the previous one.
    const auto seller = isBlank(code) ? std::nullopt : station_.open(venda::table).find(venda::byNumero, code);
    sellerName_ = seller ? seller->get(venda::nome) : "";
    return seller.has_value();
}

void CustomerForm::warnOfNamesake() {
    const std::string name = draft_[cliente::nm_cli];
    const auto first = isBlank(name) ? std::nullopt : draft_.table().find(cliente::byNome, name);
    // The codes are compared so that a customer already stored is not reported as his own
    // namesake. This only warns; the name may be kept.
    if (first && first->get(cliente::codigo) != draft_.code()) {
        station_.tell("Cliente Cadastrado no codigo =>" + first->get(cliente::codigo));
    }
}

bool CustomerForm::require(TextField& field, std::string_view message) {
    if (!isBlank(field.value())) return true;
    station_.tell(message);
    field.focus();
    return false;
}

// `addSeller` must have run before, since it sets `seller_`.
bool CustomerForm::requireSeller() {
    return require(*seller_, "Codigo do Vendedor Inválido");
}

}  // namespace orvak::registers
