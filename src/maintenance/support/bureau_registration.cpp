/*
 * Builds request addresses for a credit service from the station's settings and the company's row,
 * reads the reply page, and keeps it in the program folder. Each public function first asks for
 * the service address and gives up, after a message, when it is not an https one. The two
 * registration functions share the step that saves and shows the reply, while the test query only
 * saves it. The test service has an address, a number and a token of its own in the settings.
 */
#include "maintenance/support/bureau_registration.h"

#include "common/web/web_pages.h"
#include "data/tables/cadser.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/net/http.h"

namespace orvak::maintenance {
namespace {

using common::Station;
namespace cadser = data::cadser;

constexpr char registrationPath[] = "/pro/cadastros/";

/// Every request carries a token, so none goes out unencrypted.
std::optional<std::string> serviceAddress(const Station& station, std::string_view key) {
    std::string address = station.setting(key);
    if (address.ends_with('/')) address.pop_back();
    if (lower(address).starts_with("https://")) return address;
    station.tell(format("Informe em ORVAK.INI o endereço https do serviço de crédito ({})", key));
    return std::nullopt;
}

std::string softwareHouse(const Station& station, std::string token) {
    return net::queryString({{"cnpjSh", station.setting("serasa.cnpj")}, {"tokenSh", std::move(token)}});
}

std::string describeCompany(const tables::Row& company) {
    net::Fields fields{
        {"nomeFantasia", company[cadser::fanta]},
        {"razaoSocial", company[cadser::nome]},
        {"cnpj", company[cadser::cgc]},
        {"nomeRepresentante", company[cadser::nome_conta]},
        {"cpfRepresentante", company[cadser::cpfrep]},
        {"telefone", company[cadser::telefone]},
        {"email", company[cadser::email]},
        {"endereco", company[cadser::endereco]},
        {"numeroEndereco", std::to_string(company[cadser::numero].toInt())},
        {"complementoEndereco", company[cadser::cplm]},
        {"bairro", company[cadser::bairro]},
        {"cep", company[cadser::cep]},
        {"cidade", company[cadser::cidade]},
        {"uf", company[cadser::estado]},
    };
    // Trimmed in one place for all fields, so blanks around a column's text do not end up in the
    // query.
    for (auto& field : fields) field.second = trim(field.second);
    return net::queryString(fields);
}

void sendRegistration(const Station& station, const std::string& url) {
    const auto page = common::readUrl(station, url);
    // Without a page nothing is replaced, so a reply saved earlier stays in the folder.
    if (!page) return;
    station.files().replace(station.folders().program / "cadser.htm", *page);
    common::showWebPage(station, "FORMHTM2", "Cadastro no serviço de crédito", *page);
}

}  // namespace

void registerWithBureau(Station& station) {
    const auto address = serviceAddress(station, "serasa.cadastro");
    if (!address) return;
    const std::string company = describeCompany(station.open(cadser::table).firstOrBlank());
    const auto request = [&](std::string token) {
        return format("{}{}?{}&{}", *address, registrationPath, softwareHouse(station, std::move(token)), company);
    };
    // The file gets the same address with an empty token; the real token goes only into the
    // request on the next line. It is written first, so it is there even if the request brings no
    // page.
    station.files().replace(station.folders().program / "SERASA.TXT", request(""));
    sendRegistration(station, request(station.setting("serasa.token")));
}

void identifySoftwareHouse(Station& station) {
    const auto address = serviceAddress(station, "serasa.cadastro");
    if (!address) return;
    sendRegistration(station, *address + registrationPath + softwareHouse(station, station.setting("serasa.token")));
}

void queryBureauTestService(Station& station, const BureauTestQuery& query) {
    const auto address = serviceAddress(station, "serasa.homologacao");
    if (!address) return;
    const std::string values = net::queryString({
        {"login", query.login},
        {"senha", query.password},
        {"tipo", query.type},
        {"documento", query.document},
        {"cnpjSh", station.setting("serasa.homologacao.cnpj")},
        {"tokenSh", station.setting("serasa.homologacao.token")},
    });
    const auto page = common::readUrl(station, format("{}/production/consultas/homologacao?{}", *address, values));
    // The reply is saved but not shown, and without a reply the previous file is left as it was.
    if (page) station.files().replace(station.folders().program / "ret.htm", *page);
}

}  // namespace orvak::maintenance
