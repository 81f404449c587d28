/*
 * Binds a customer's row to four groups of inputs through the shared draft and fits the common
 * customer screen to natural persons. The constructor builds the groups from top to bottom, and
 * the overrides at the end receive the outcome of a save. A changed or added row is passed on to
 * the remote copy, whereas a declined addition ends the screen.
 */
#include "data/tables/cliente.h"
#include "registers/customers/customer_rules.h"
#include "registers/customers/customer_screen.h"
#include "registers/customers/customers.h"
#include "registers/records/hand_overs.h"
#include "registers/records/record_fields.h"

namespace orvak::registers {
namespace {

using namespace data;
using forms::Panel;

// The wording and form id that the common screen uses for this kind of customer; showPhoto borrows
// `unknownCode` as well.
constexpr CustomerKind person{.id = "clientef",
                              .title = "Ficha de Cliente Pessoa Física",
                              .unknownCode = "Código inválido",
                              .otherKind = "Cliente nao é Pessoa Fisica",
                              .blankTaxNumber = "CPF Inválido",
                              .changeQuestion = changeQuestion,
                              .insertQuestion = insertQuestion};

class PersonScreen : public CustomerScreen {
public:
    explicit PersonScreen(common::Station& station) : CustomerScreen{station, person} {
        addIdentity(form_.group("  Dados Pessoais  "));
        addWhereabouts(form_.group("  Endereço  "));
        addCredit(form_.group("  Dados Complementares  ").row());

        auto& others = form_.group("  Outros  ").row();
        addRemarks(others, "Mala Direta: ");
        // This is the last input added to the screen, so the name is checked when the user comes
        // to the end of it.
        addPaymentForm(others, "Forma de Pagamento:").onLeave([this] { requireName(); });
        // Until the first customer is found or saved, the screen shows the day on which a new one would be registered.
        draft_.set(cliente::datac, station.day());
    }

private:
    void addIdentity(Panel& group) {
        auto& first = group.row();
        addCodeAndName(first, "*Nome do Cliente:", "Nome do cliente inválido. ");
        auto& parents = draft_.capitals(first, "Filiação:", cliente::pf_fil, 47).width(26).stretch();
        // F5 hangs on this field and not on the whole form, which is why the hint stands here too.
        withRecordKeys(parents).hint("F5 - Foto").onKey(forms::Key::f5, [this] { showPhoto(); });
        addRegistration(first, "Data Cadastro:");

        auto& second = group.row();
        taxNumber_ = &addCpf(second, "*CPF:");
        draft_.text(second, "Identidade:", cliente::ci_insc);
        second.date("Data Nascimento:", draft_.bind(cliente::nasc_fund));
        // The landline is kept in `empr_tel` and the mobile number in `fone_cli`. ShortScreen
        // binds the same columns, so a change here has to be made there too.
        draft_.digits(second, "Tel. Fixo:", cliente::empr_tel, landlineMask);
        draft_.digits(second, "Celular:", cliente::fone_cli, mobileMask);
        draft_.capitals(second, "L. Trabalh.:", cliente::empr_cli).width(24).stretch();
    }

    void addWhereabouts(Panel& group) {
        addAddress(group.row(), {});
        auto& second = group.row();
        // Leaving the reference point is what offers the place of payment, so the wrapper belongs
        // to this field.
        withPlaceOfPayment(draft_.capitals(second, "P. de Refer.:", cliente::j_ref).width(45).stretch());
        // The e-mail address is stored in `obs_`, here as in ShortScreen.
        draft_.text(second, "*Email:", cliente::obs_).width(45).stretch();
    }

    void addCredit(Panel& line) {
        addCreditStatus(line, "Credito / Limite:");
        line.number("Limite", draft_.bind(cliente::vcredito), "9,999.99");
        addSeller(line, "*Vendedor:");
        draft_.capitals(line, "Infor. SPC/SCI:", cliente::spc).width(40).stretch();
    }

    void showPhoto() {
        // A photo hangs on the code, which a new customer may not have yet.
        if (draft_.code().empty()) return station_.tell(person.unknownCode);
        showCustomerPhoto(station_, draft_.code());
    }

    void changed(const tables::Row& customer) override {
        // The draft takes the code of the saved row, so that a later F5 looks for the photo of the
        // customer just changed.
        draft_.set(cliente::codigo, customer[cliente::codigo]);
        copyCustomerToRemote(station_, customer);
    }

    void added(const tables::Row& customer) override { copyCustomerToRemote(station_, customer); }

    // Nothing was stored, so nothing is copied to the remote.
    void additionDeclined() override {
        station_.tell(customerNotAdded);
        form_.close();
    }
};

}  // namespace

// Each call builds a new screen, so no draft carries over from one opening to the next.
void editPersonCustomers(common::Station& station) {
    PersonScreen{station}.run();
}

}  // namespace orvak::registers
