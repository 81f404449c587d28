#include "common/installation/company_list.h"

#include "data/table_setup.h"
#include "data/tables/pastatr.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

namespace pastatr = data::pastatr;

tables::Table openList(const os::FileSystem& files) {
    const tables::TableFile file{files, files.home(), pastatr::table};
    data::setUpTable(file);
    return file.open();
}

bool canBeListed(const os::Path& folder) {
    return folder.isAbsolute() && std::cmp_less_equal(length(folder.text()), pastatr::pasta.width);
}

}  // namespace

std::vector<Company> listCompanies(const os::FileSystem& files) {
    std::vector<Company> companies;
    for (const tables::Row& row : openList(files).rows()) {
        companies.push_back({row[pastatr::nomeemp], row[pastatr::pasta], row[pastatr::rede]});
    }
    return companies;
}

Result<void> addCompany(const os::FileSystem& files, const Company& company) {
    const os::Path& network = company.network.empty() ? company.folder : company.network;
    if (isBlank(company.name)) return refusal("Favor preencher o nome da empresa");
    if (!canBeListed(company.folder) || !canBeListed(network)) {
        return refusal(format("Informe o caminho completo da pasta, com até {} caracteres", pastatr::pasta.width));
    }
    // By where each leads: `C:\ORVAK-E\DADOS\.`, a way round by `..` or a link is the listed company's own folder.
    const os::Path leadsTo = files.resolved(company.folder);
    for (const Company& listed : listCompanies(files)) {
        if (files.resolved(listed.folder) == leadsTo) return refusal("Esta pasta já pertence à empresa " + listed.name);
    }

    tables::Table list = openList(files);
    tables::Row row = list.blank();
    row.set(pastatr::nomeemp, company.name).set(pastatr::pasta, company.folder.text());
    list.append(row.set(pastatr::rede, network.text()));
    return {};
}

}  // namespace orvak::common
