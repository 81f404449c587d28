/*
 * Adds a customer from a reduced form and gives the new code back to the caller. The user's rights
 * decide which kind of customer is preselected and whether it can be switched, and the kind
 * decides which documents are open and required. Saving checks the fields, asks for confirmation
 * and then inserts the customer. Only a successful insertion accepts the form, and only an
 * accepted form yields a code.
 */
#include "common/access/register_rights.h"
#include "data/tables/cliente.h"
#include "platform/base/text.h"
#include "registers/customers/customer_form.h"
#include "registers/customers/customer_rules.h"
#include "registers/customers/customers.h"
#include "registers/records/record_fields.h"

namespace orvak::registers {
namespace {

using namespace data;
using forms::Panel;
using forms::TextField;

class ShortScreen : public CustomerForm {
public:
    ShortScreen(common::Station& station, std::string& seller)
        : CustomerForm{station, "clired", "Inclusão de Cliente"},
          saleSeller_{seller},
          mayAddPersons_{common::mayWork(station, common::Register::personCustomers)},
          mayAddCompanies_{common::mayWork(station, common::Register::companyCustomers)} {
        // Without the right to add persons the choice of kind is disabled, so the form has to
        // start on the company.
        if (!mayAddPersons_) kind_ = 1;
        draft_.set(cliente::vendedor, seller);
        auto& identity = form_.group("  Dados do Cliente");
        addName(identity.row());
        addDocuments(identity.row());
        addContacts(identity.row());

        auto& address = form_.group("  Endereço  ");
        addAddress(address.row(), {"Cep:", "Endereço:", "Num.", "Bairro:", "Cidade:", "UF:"});
        addSeller(form_.row(), "Vendedor:");

        form_.legend(forms::Key::escape, " ESC-Sair");
        auto& saving = form_.buttons().button("&Salvar", forms::Icon::save, [this] { save(); }).primary().disable();
        // Saving stays disabled until the name is entered for the first time. addName must have
        // run before this line, because `name_` is null until then.
        name_->onEnter([&saving] { saving.enable(); });
        form_.closeButton();
    }

    // The caller gets nullopt alike for a form left early, a declined question and a failed
    // insertion.
    std::optional<std::string> run() { return form_.run() ? std::optional{draft_.code()} : std::nullopt; }

private:
    bool ofCompany() const { return kind_ == 1; }

    void addName(Panel& line) {
        line.display(
            "Código:", [this] { return draft_.code(); }, cliente::codigo.width);
        // The kind whose records are closed to the user is not offered.
        line.options("Tipo de Cliente", kind_, {"Física ", "Jurídica"})
            .onChange([this] {
                // Documents typed for one kind must not be saved with the other. An identity
                // number entered under "Física" would otherwise remain in a company's row, in a
                // field that is by then disabled.
                for (const auto& field : {cliente::cpf_cli, cliente::ci_insc, cliente::pf_cpf, cliente::pf_ci}) {
                    draft_.set(field, "");
                }
            })
            .enabledWhen([this] { return mayAddPersons_ && mayAddCompanies_; });
        name_ = &draft_.capitals(line, "Nome", cliente::nm_cli, customerNameLength).stretch();
        name_->keys(forms::keys::backUnchecked).onLeave([this] { warnOfNamesake(); });
        // Read once while the form is built: the last row in code order has the highest code, and
        // an empty table falls back to an empty row.
        const tables::Row highest = draft_.table().rows(cliente::byCodigo).last().value_or(tables::Row{});
        line.display("Último código cadastrado", highest[cliente::codigo], cliente::codigo.width);
    }

    void addDocuments(Panel& line) {
        // Conditions are passed as functions because the kind can still change after the fields
        // are built.
        const auto person = [this] { return !ofCompany(); };
        const auto company = [this] { return ofCompany(); };
        cpf_ = &addCpf(line, "CPF:").enabledWhen(person);
        draft_.text(line, "Identidade:", cliente::ci_insc, 12).enabledWhen(person);
        cnpj_ = &addCnpj(line, "C.N.P.J.:", false).enabledWhen(company);
        draft_.text(line, "Insc. Estadual :", cliente::pf_ci, 15).enabledWhen(company);
        // Open to both kinds, since `nasc_fund` has no condition on it.
        line.date("Data Nasc.:", draft_.bind(cliente::nasc_fund));
    }

    void addContacts(Panel& line) {
        draft_.digits(line, "Tel. Fixo", cliente::empr_tel, landlineMask);
        draft_.digits(line, "Celular", cliente::fone_cli, mobileMask);
        draft_.text(line, "Email", cliente::obs_).width(40).stretch();
    }

    // Writes through to the caller's string at once, so the picked seller stays with the caller
    // even if the customer is never saved.
    void sellerPicked(const std::string& code) override { saleSeller_ = code; }

    bool isComplete() {
        // The checks stop at the first that fails: name, then the tax number of the chosen kind,
        // then seller.
        return require(*name_, blankCustomerName) &&
               (ofCompany() ? require(*cnpj_, "CNPJ Inválido") : require(*cpf_, "CPF Inválido")) && requireSeller();
    }

    void save() {
        if (!isComplete()) return;
        if (!station_.ask(insertQuestion)) {
            station_.tell(customerNotAdded);
            form_.close();
            return;
        }
        // Has to happen before addCustomer takes the draft. A company is marked with "S", and its
        // landline is stored in a second column as well.
        if (ofCompany()) {
            draft_.set(cliente::j, "S");
            draft_.set(cliente::j_tel, draft_[cliente::empr_tel]);
        }
        const auto customer = addCustomer(station_, draft_);
        // accept() makes run() return the code in the draft, while close() makes it return
        // nullopt.
        if (station_.succeeded(customer)) {
            form_.accept();
        } else {
            form_.close();
        }
    }

    // Refers to the caller's string, which must outlive the form.
    std::string& saleSeller_;
    bool mayAddPersons_;
    bool mayAddCompanies_;
    int kind_ = 0;
    TextField* name_ = nullptr;
    TextField* cpf_ = nullptr;
    TextField* cnpj_ = nullptr;
};

}  // namespace

std::optional<std::string> addCustomerAtCounter(common::Station& station, std::string& seller) {
    // Rights come first, so a user without them leaves the walk-in customer untouched.
    if (!common::mayAddCustomers(station)) return std::nullopt;
    seedWalkInCustomer(station);
    return ShortScreen{station, seller}.run();
}

}  // namespace orvak::registers
