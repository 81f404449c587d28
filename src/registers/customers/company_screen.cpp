/*
 * Builds the form for customers that are companies on top of `CustomerScreen`, which supplies the
 * draft, the loaded row and the shared fields. The constructor lays out four groups and attaches
 * the checks that this kind of customer needs, which run as the cursor leaves a field. The two
 * overrides hand an added or changed row on to the remote side, and an addition also shows its new
 * code. A changed customer type may demand a code before work goes on.
 */
#include <chrono>

#include "common/codes/field_checks.h"
#include "data/tables/cliente.h"
#include "data/tables/tabmun.h"
#include "lookups/parties.h"
#include "platform/base/text.h"
#include "registers/customers/customer_rules.h"
#include "registers/customers/customer_screen.h"
#include "registers/customers/customers.h"
#include "registers/customers/profile_traits.h"
#include "registers/records/hand_overs.h"
#include "registers/records/record_fields.h"

namespace orvak::registers {
namespace {

using namespace data;
using forms::Key;
using forms::Panel;
using forms::Verdict;

constexpr std::chrono::seconds newCodeShown{1};

constexpr CustomerKind company{.company = true,
                               .id = "clientej",
                               .title = "Cliente Pessoa Juridica",
                               .unknownCode = "Cliente inválido",
                               .otherKind = "Cliente não e Pessoa Juridica",
                               .blankTaxNumber = "CNPJ Inválido",
                               .changeQuestion = "Confirma alteração?                       ",
                               .insertQuestion = "Confirma inclusão?                         ",
                               .rowHeld = "Registro em uso em outro terminal e, impossível fazer alteração !"};

/// `senhax`: there is no way out but the right code.
void demandTypeChangeCode(common::Station& station) {
    forms::Form form{station.desktop(), "senhax", ""};
    auto& code = form.integer("Informe a Senha", 0, 9).starredPassword();
    // The expected code is worked out at each attempt, not once when the form opens.
    code.onLeave(
        [&] { return code.value() == typeChangeCode(station) ? form.accept() : form.refuse("Senha Invalida"); });
    // The caller gets no result to look at, so `run()` must end through `accept()` and not through
    // Escape.
    form.ignore(Key::escape);
    form.run();
}

class CompanyScreen : public CustomerScreen {
public:
    explicit CompanyScreen(common::Station& station) : CustomerScreen{station, company} {
        // This column has no field on the form, unlike `j_banco1`, so it is named to the draft
        // here.
        draft_.carry({cliente::j_banco2});
        addIdentity(form_.group("  Dados Pessoais  "));
        addWhereabouts(form_.group("  Endereço  da Empresa  "));
        addReferences(form_.group("  Dados Complementares  "));

        auto& others = form_.group("  Outros  ").row();
        addSeller(others, "*Vendedor:");
        addRemarks(others, "Mala Dir.:").onLeave([this] { guardType(); });
        addPaymentForm(others, "Forma de Pagamento");
    }

private:
    void addIdentity(Panel& group) {
        auto& first = group.row();
        addCodeAndName(first, "*Razão Social: ", "Nome Razão Social inválido. ");
        addTradeName(first);
        addRegistration(first, "Data Cad.:");

        auto& second = group.row();
        // `true` makes the number compulsory, so a blank one is refused. It is stored in `pf_cpf`,
        // and the state registration below it in `pf_ci`.
        taxNumber_ = &addCnpj(second, "*CNPJ:", true);
        draft_.digits(second, "*Inscrição Estadual :", cliente::pf_ci, "999999999999999");
        draft_.digits(second, "Telefone/Fax :", cliente::pf_tel, landlineMask);
        draft_.digits(second, "Cel", cliente::fone_cli, mobileMask);
        draft_.text(second, "*Email", cliente::obs_).width(36).stretch();
    }

    void addTradeName(Panel& line) {
        auto& name = draft_.capitals(line, "N. Fantasia:", cliente::j_fantasia, 39).width(26).stretch();
        withRecordKeys(name).onKey(Key::f10, [this] { openCustomerCard(station_, draft_[cliente::codigo]); });
        // A blank trade name starts out as the registered name. The refusal below is therefore met
        // when the user empties the field, or when the registered name is blank too.
        name.onEnter([this] {
            if (isBlank(draft_[cliente::j_fantasia])) draft_.set(cliente::j_fantasia, draft_[cliente::nm_cli]);
        });
        name.keys(forms::keys::backUnchecked).onLeave([this, &name] {
            return isBlank(name.value()) ? form_.refuse("Nome Fantasia invalido!                ") : Verdict::goOn();
        });
    }

    void addWhereabouts(Panel& group) {
        // `addAddress` returns the state field, so this handler goes on that field. The shared
        // form only tells of a blank state; here the cursor is held as well.
        addAddress(group.row(), {.number = "*Numero:"}).onLeave([this] {
            return isBlank(draft_[cliente::uf_cli]) ? form_.refuse("UF Inválida") : Verdict::goOn();
        });
        auto& second = group.row();
        // Leaving the field blank opens the list of municipalities. Closing the list without a
        // choice leaves the code empty, and as the handler gives no verdict, it does not hold the
        // cursor.
        draft_.text(second, "*Código do Município (Tabela do IBGE):", cliente::codmun).onLeave([this] {
            if (!isBlank(draft_[cliente::codmun])) return;
            const auto chosen = lookups::fieldOf(lookups::pickMunicipality(station_), tabmun::cmun);
            draft_.set(cliente::codmun, chosen.value_or(""));
        });
        withPlaceOfPayment(draft_.capitals(second, "P. de Refer.:", cliente::j_ref).width(30).stretch());
        draft_.capitals(second, "Contato:", cliente::j_contato).width(24);
        draft_.digits(second, "Tel.", cliente::j_tel, landlineMask);
    }

    void addReferences(Panel& group) {
        auto& first = group.row();
        draft_.capitals(first, "Socio 1:", cliente::j_socio1).width(28).stretch();
        // Here `cpf_cli` holds the first partner's CPF. Without a partner's name it is not
        // checked; with one, even a blank CPF goes to `checkCpf`. Unlike `addCpf`, this looks for
        // no other holder, so one partner may stand in several companies.
        draft_.digits(first, "CPF Socio 1:", cliente::cpf_cli, "999999999-99").onLeave([this] {
            const bool sound =
                isBlank(draft_[cliente::j_socio1]) || common::checkCpf(station_, draft_[cliente::cpf_cli]);
            return sound ? Verdict::goOn() : Verdict::stay();
        });
        draft_.capitals(first, "Socio 2:", cliente::j_socio2).width(28).stretch();
        draft_.capitals(first, "Ramo de Atividade:", cliente::j_ramo).width(24);

        auto& second = group.row();
        draft_.capitals(second, "Banco/Agencia/Conta:", cliente::j_banco1).width(34).stretch();
        draft_.capitals(second, "Inf. Comercial:", cliente::j_com1).width(34).stretch();
        second.number("Credito / Valor:", draft_.bind(cliente::vcredito), "9,999.99");
        addCreditStatus(second, "");  // the list has no caption of its own
    }

    // Only a type that was already stored and is now another counts. From "1" to "2" the code is
    // demanded where the station has the guard; from an empty type to "2" it is not.
    // `demandTypeChangeCode` returns only after the right code, so there is nothing to undo here.
    void guardType() {
        const std::string stored = loaded_[cliente::tipo];
        const bool differs = !stored.empty() && draft_[cliente::tipo] != stored;
        if (differs && station_.has(guardsCustomerType)) demandTypeChangeCode(station_);
    }

    void changed(const tables::Row& customer) override { passOn(customer); }

    void added(const tables::Row& customer) override {
        // The row is handed on before the pause, so that does not wait for the user.
        passOn(customer);
        // The new code stays on show for a moment, or until a key, before the screen is blank again.
        draft_.set(cliente::codigo, customer[cliente::codigo]);
        station_.desktop().pause("Código do cliente incluído: " + customer[cliente::codigo], newCodeShown);
        // Emptied again so that the next customer does not start with the code just added.
        draft_.set(cliente::codigo, "");
    }

    // Additions and changes take the same path. The row is staged before the copy is attempted,
    // and the outcome of neither call alters what the screen does next.
    void passOn(const tables::Row& customer) {
        stageForRemoteCopy(station_, customer);
        copyCustomerToRemote(station_, customer);
    }
};

}  // namespace

void editCompanyCustomers(common::Station& station) {
    CompanyScreen{station}.run();
}

}  // namespace orvak::registers
