/*
 * Shows the company's row in a form whose fields are bound straight to it, so an edit reaches
 * `empresa` without waiting for the save button. Saving is what turns those data into the
 * emitter's: it checks the required fields, locks the first row of `filial`, asks for a day in
 * place, and only then copies and commits. The fields to be checked are collected while the form
 * is built, so the layout also sets the order of the checks. A save that stops early leaves the
 * form open and the branch as it was.
 */
#include "registers/company/company_data.h"

#include "common/codes/field_checks.h"
#include "common/day/day_guards.h"
#include "common/screens/stored_row.h"
#include "data/tables/empresa.h"
#include "data/tables/filial.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::registers {
namespace {

using namespace data;
using forms::Panel;
using forms::TextField;
using forms::Verdict;
using tables::Row;

// Sets the values only; the caller must hold the lock on the branch's row and commit it
// afterwards.
void copyToBranch(const Row& company, Row& branch) {
    branch.set(filial::nome, company[empresa::nome]);
    branch.set(filial::endereco, company[empresa::endereco]);
    branch.set(filial::end_numero, company[empresa::numero]);
    branch.set(filial::bairro, company[empresa::bairro]);
    branch.set(filial::cidade, company[empresa::cidade]);
    branch.set(filial::cep, company[empresa::cep]);
    // `uf` takes the state without surrounding blanks, while `estado` takes the same value as it
    // is stored.
    branch.set(filial::uf, trim(company[empresa::estado]));
    branch.set(filial::estado, company[empresa::estado]);
    branch.set(filial::cgc, company[empresa::cgc]);
    branch.set(filial::inscricao, company[empresa::insc]);
    branch.set(filial::telefone, company[empresa::telefone]);
    // The form has a single telephone number, which serves as the fax too: 2733334444 ends up in
    // both columns.
    branch.set(filial::fax, company[empresa::telefone]);
    branch.set(filial::contato, company[empresa::nome_conta]);
    // The email is kept in `obs`. When that is blank, the branch keeps the email it already had.
    if (!isBlank(company[empresa::obs])) branch.set(filial::email, company[empresa::obs]);
}

class CompanyDataScreen {
public:
    explicit CompanyDataScreen(common::Station& station)
        : station_{station},
          company_{station.open(empresa::table)},
          form_{station.desktop(), "dempr1", "Dados da Empresa"} {
        auto& names = form_.row();
        require(text(names, "Nome da Empresa", empresa::nome), "Favor preencher o nome da empresa");
        text(names, "Nome Fantasia", empresa::empresa).stretch();
        addAddress();
        addDocuments(form_.row());
        auto& contact = form_.row();
        require(text(contact, "Nome para Contato", empresa::nome_conta).width(36),
                "Favor preencher  o nome do contato da empresa");
        text(contact, "Email", empresa::obs).width(36).stretch();

        form_.buttons().button("&Salvar", forms::Icon::save, [this] { save(); }).primary();
        form_.closeButton();
    }

    void run() { form_.run(); }

private:
    struct Required {
        TextField& field;
        std::string_view message;
    };

    TextField& text(Panel& line, std::string caption, const tables::TextField& field) {
        return line.text(std::move(caption), company_.bind(field), field.width);
    }

    void require(TextField& field, std::string_view message) { required_.push_back({field, message}); }

    void addAddress() {
        auto& street = form_.row();
        require(text(street, "Endereco", empresa::endereco).stretch(), "Favor preencher o endereço da empresa");
        // There is no `require` here, so an address without a number can be saved.
        street.number("Numero", company_.bind(empresa::numero), "99999");
        auto& town = form_.row();
        require(text(town, "Bairro", empresa::bairro).stretch(), "Favor preencher o bairro da empresa");
        require(text(town, "Cidade", empresa::cidade).stretch(), "Favor preencher a cidade empresa");
        require(town.masked("CEP", company_.bind(empresa::cep), "99999999"), "Favor preencher o CEP da empresa");
        require(town.masked("UF", company_.bind(empresa::estado), "!!"), "Favor preencher a UF da empresa");
    }

    void addDocuments(Panel& line) {
        require(text(line, "Telefone", empresa::telefone), "Favor preencher  o telefone da empresa");
        auto& cnpj = line.masked("CNPJ", company_.bind(empresa::cgc), "99999999999999");
        require(cnpj, "Favor preencher  CGC da empresa");
        // A blank number gets its own refusal before the digits are checked. A number that fails
        // `checkCnpj` keeps the cursor in the field.
        cnpj.onLeave([this, &cnpj] {
            if (isBlank(cnpj.value())) return form_.refuse("CGC em Branco Inválido");
            return common::checkCnpj(station_, trim(cnpj.value())) ? Verdict::goOn() : Verdict::stay();
        });
        line.masked("Inscrição", company_.bind(empresa::insc), "99999999999999");
    }

    void save() {
        // Stops at the first blank field, so each attempt gives one message and puts the cursor
        // where the answer is due.
        for (const auto& [field, message] : required_) {
            if (!isBlank(field.value())) continue;
            station_.tell(message, common::attentionTitle);
            return field.focus();
        }
        auto branch = station_.locked(station_.open(filial::table).lockFirst());
        // The branch's row is held, so a day in place now stays so until it is written.
        if (!branch || !station_.succeeded(common::requireDayInPlace(station_))) return;
        copyToBranch(station_.empresa(), *branch);
        branch->commit();
        form_.accept();
    }

    common::Station& station_;
    common::StoredRow company_;
    std::vector<Required> required_;
    // Declared last so that it is destroyed first, as its fields are bound to `company_`.
    forms::Form form_;
};

}  // namespace

void editCompanyData(common::Station& station) {
    CompanyDataScreen{station}.run();
}

}  // namespace orvak::registers
