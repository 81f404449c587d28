#include "startup/company_data.h"

#include "common/codes/field_checks.h"
#include "common/screens/stored_row.h"
#include "data/tables/empresa.h"
#include "data/tables/filial.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::startup {
namespace {

using tables::Row;
namespace empresa = data::empresa;
namespace filial = data::filial;

constexpr std::size_t cnpjDigits = 14;

struct Requirement {
    const tables::TextField& field;
    const char* message;
};

constexpr std::array<Requirement, 9> requiredToSave{{
    {empresa::nome, "Favor preencher o nome da empresa"},
    {empresa::endereco, "Favor preencher o endereço da empresa"},
    {empresa::bairro, "Favor preencher o bairro da empresa"},
    {empresa::cidade, "Favor preencher a cidade empresa"},
    {empresa::cep, "Favor preencher o CEP da empresa"},
    {empresa::estado, "Favor preencher a UF da empresa"},
    {empresa::telefone, "Favor preencher  o telefone da empresa"},
    {empresa::cgc, "Favor preencher  CGC da empresa"},
    {empresa::nome_conta, "Favor preencher  o nome do contato da empresa"},
}};

void describeEmitter(Row& branch, const Row& company) {
    branch.set(filial::nome, company[empresa::nome]);
    branch.set(filial::endereco, company[empresa::endereco]).set(filial::end_numero, company[empresa::numero]);
    branch.set(filial::bairro, company[empresa::bairro]).set(filial::cidade, company[empresa::cidade]);
    branch.set(filial::cep, company[empresa::cep]);
    branch.set(filial::uf, trim(company[empresa::estado])).set(filial::estado, company[empresa::estado]);
    branch.set(filial::cgc, company[empresa::cgc]).set(filial::inscricao, company[empresa::insc]);
    branch.set(filial::telefone, company[empresa::telefone]).set(filial::fax, company[empresa::telefone]);
    branch.set(filial::contato, company[empresa::nome_conta]);
    if (!isBlank(company[empresa::obs])) branch.set(filial::email, company[empresa::obs]);
}

class CompanyDataScreen {
public:
    explicit CompanyDataScreen(common::Station& station) : station_{station} {
        text(form_, "Nome da Empresa", empresa::nome).stretch();

        auto& street = form_.row();
        text(street, "Endereco", empresa::endereco).stretch();
        street.number("Numero", company_.bind(empresa::numero), "99999");

        auto& city = form_.row();
        text(city, "Bairro", empresa::bairro);
        text(city, "Cidade", empresa::cidade).stretch();
        text(city, "CEP", empresa::cep).picture("99999999");
        text(city, "UF", empresa::estado).upper();

        auto& numbers = form_.row();
        text(numbers, "Telefone", empresa::telefone).stretch();
        text(numbers, "CNPJ", empresa::cgc).picture(repeat("9", cnpjDigits)).onLeave([this] { return checkCnpj(); });
        text(numbers, "Inscrição Estadual", empresa::insc).picture(repeat("9", empresa::insc.width));

        text(form_, "Nome para Contato", empresa::nome_conta).stretch();
        auto& names = form_.row();
        text(names, "Email", empresa::obs).width(34).stretch();
        text(names, "Nome Fantasia", empresa::empresa);

        form_.label("Ao salvar, o sistema se fecha: abra-o de novo para continuar.").tone(forms::Tone::muted);
        form_.buttons().button("&Salvar", forms::Icon::save, [this] { save(); }).primary();
        form_.closeButton();
    }

    void run() { form_.run(); }

private:
    forms::TextField& text(forms::Panel& panel, const char* caption, const tables::TextField& field) {
        auto& control = panel.text(caption, company_.bind(field), field.width);
        controls_[field.name] = &control;
        return control;
    }

    forms::Verdict checkCnpj() {
        const std::string cnpj = company_.row()[empresa::cgc];
        if (isBlank(cnpj)) return form_.refuse("CGC em Branco Inválido");
        return common::checkCnpj(station_, cnpj) ? forms::Verdict::goOn() : forms::Verdict::stay();
    }

    void save() {
        const Row& company = company_.row();
        for (const auto& [field, message] : requiredToSave) {
            if (!isBlank(company[field])) continue;
            station_.tell(message, common::attentionTitle);
            return controls_.at(field.name)->focus();
        }
        // A number left by Esc on an earlier visit has not been checked.
        if (!common::checkCnpj(station_, company[empresa::cgc])) return controls_.at(empresa::cgc.name)->focus();

        station_.change(filial::table, [&company](Row& branch) { describeEmitter(branch, company); });
        form_.accept();
    }

    common::Station& station_;
    common::StoredRow company_{station_.open(empresa::table)};
    forms::Form form_{station_.desktop(), "dempr", "Dados da Empresa"};
    std::map<std::string_view, forms::Control*> controls_;
};

}  // namespace

bool isComplete(const Row& company) {
    const std::array required{empresa::nome, empresa::endereco, empresa::bairro,     empresa::cidade,  empresa::insc,
                              empresa::cep,  empresa::estado,   empresa::nome_conta, empresa::telefone};
    return std::ranges::none_of(required, [&company](const auto& field) { return isBlank(company[field]); }) &&
           trim(company[empresa::cgc]) != repeat("0", cnpjDigits);
}

bool namesEmitter(const Row& branch) {
    return !isBlank(branch[filial::nome]);
}

void editCompanyData(common::Station& station) {
    CompanyDataScreen{station}.run();
}

}  // namespace orvak::startup
