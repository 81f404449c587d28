#include "startup/company_choice.h"

#include "common/installation/company_list.h"
#include "data/tables/pastatr.h"
#include "platform/forms/form.h"

namespace orvak::startup {
namespace {

using common::Company;
using forms::Icon;
namespace pastatr = data::pastatr;

constexpr char newCompanyTitle[] = "Cadastro de Nova Empresa";

/// True when a company was added to the list.
bool addNewCompany(forms::Desktop& desktop, const os::FileSystem& files) {
    std::string name;
    std::string folder;
    std::string network;

    forms::Form form{desktop, "novaemp", newCompanyTitle};
    form.text("Nome da Empresa", name, pastatr::nomeemp.width).upper();
    form.text("Pasta Local", folder, pastatr::pasta.width).hint("Pasta deste computador, como C:\\ORVAK-e\\loja2");
    form.text("Pasta da Rede", network, pastatr::rede.width)
        .hint("Em um terminal, a pasta do servidor, como \\\\servidor\\dados. No servidor, deixe em branco");
    const auto save = [&] {
        const auto added = common::addCompany(files, {name, folder, network});
        added ? form.accept() : form.refuse(added.error().message());
    };
    form.buttons().button("&Salvar", Icon::save, save).primary();
    form.closeButton();
    return form.run();
}

}  // namespace

std::optional<Company> chooseCompany(forms::Desktop& desktop, const os::FileSystem& files) {
    std::vector<Company> companies = common::listCompanies(files);
    forms::VectorRows rows{companies};
    const auto shown = [&rows](os::Path Company::*folder) {
        return [&rows, folder] { return rows.empty() ? std::string{} : (rows.current().*folder).text(); };
    };

    forms::Form form{desktop, "pastatr", " "};
    const auto choose = [&] {
        if (!rows.empty()) form.accept();
    };
    form.heading("Escolha a empresa");
    auto& list = form.grid(rows).lines(8).onChoose(choose).onKey(forms::Key::click, choose);
    list.text(
            "Nome da  Empresa", [&rows] { return rows.current().name; }, pastatr::nomeemp.width)
        .stretch();
    auto& folders = form.row();
    folders.display("Pasta Local", shown(&Company::folder), pastatr::pasta.width);
    folders.display("Pasta da Rede", shown(&Company::network), pastatr::rede.width);
    form.buttons().button(newCompanyTitle, Icon::add, [&] {
        if (addNewCompany(desktop, files)) {
            companies = common::listCompanies(files);
            rows.last();
        }
        list.focus();
    });
    form.closeButton();
    return form.run() ? std::optional{rows.current()} : std::nullopt;
}

}  // namespace orvak::startup
