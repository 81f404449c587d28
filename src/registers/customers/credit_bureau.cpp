/*
 * Builds a query URL from the settings and the user's data, reads the page it returns, keeps two
 * copies and shows it. `askCreditBureau` collects the query in a form and passes it to
 * `queryCreditBureau`, which stops at the first step without a result, so files are written only
 * once there is a page. `fetchBureauSample` shares the URL building but takes its query from the
 * settings, fetches through a component and returns the text without storing or showing it.
 */
#include "registers/customers/credit_bureau.h"

#include "common/web/web_pages.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/net/http.h"
#include "platform/os/automation.h"

namespace orvak::registers {
namespace {

using common::Station;

constexpr const char* screenTitle = "Consulta de Crédito";

/// The path of a service, and the settings that hold the rest.
struct Endpoint {
    // The path is used as it stands; the other three are names of settings, looked up at each
    // query.
    const char* path;
    const char* server;
    const char* cnpj;
    const char* token;
};

constexpr Endpoint production{"/consultas/assincrona", "serasa.consulta", "serasa.cnpj", "serasa.token"};
constexpr Endpoint homologation{"/production/consultas/homologacao", "serasa.homologacao", "serasa.homologacao.cnpj",
                                "serasa.homologacao.token"};

/// It holds the password, so it is never to be shown or logged.
Result<std::string> queryUrl(const Station& station, const Endpoint& endpoint, const CreditQuery& query) {
    const std::string server = station.setting(endpoint.server);
    // Only the server is checked; a blank CNPJ or token is not refused here. The message names the
    // setting to fill in, such as `serasa.consulta`.
    if (isBlank(server)) return refusal(format("Informe o endereço do serviço em {}, no ORVAK.INI", endpoint.server));
    // Server and path are joined with nothing between them, as the path brings its own slash. The
    // values are escaped, so the password `a&b c` is sent as `a%26b%20c`.
    return server + endpoint.path + "?" +
           net::queryString({{"login", query.login},
                             {"senha", query.password},
                             {"tipo", query.type},
                             {"documento", query.document},
                             {"cnpjSh", station.setting(endpoint.cnpj)},
                             {"tokenSh", station.setting(endpoint.token)}});
}

void storeAnswer(const Station& station, const std::string& document, const std::string& page) {
    const os::Path archive = station.monthFolders().dirconsulta;
    const DateTime now = station.clock().now();
    // At 10:30:00 this is (10 * 60 + 30) * 60 + 0 = 37800, so document 52998224725 is filed as
    // CON5299822472537800.htm.
    const int secondOfDay = (now.hour * 60 + now.minute) * 60 + now.second;
    station.files().makeFolder(archive);
    station.files().replace(station.folders().program / "CONSULTA" / "ret.htm", page);
    // Only the digits of the document enter the name, so slashes or dots in it cannot change the
    // folder. A second answer for the same document within the same second replaces the first.
    station.files().replace(archive / format("CON{}{:5}.htm", digitsOnly(document), secondOfDay), page);
}

}  // namespace

void queryCreditBureau(const Station& station, const CreditQuery& query, BureauService service) {
    const auto url = queryUrl(station, service == BureauService::production ? production : homologation, query);
    if (!station.succeeded(url)) return;
    const auto page = common::readUrl(station, *url);
    // A page that comes with an error status still counts as a page, and is stored and shown.
    if (!page) return;
    storeAnswer(station, query.document, *page);
    common::showWebPage(station, "FORMHTM", screenTitle, *page);
}

void askCreditBureau(const Station& station) {
    // Declared before the form because the fields write into it and it must outlive them.
    CreditQuery query;
    forms::Form form{station.desktop(), "serasa", screenTitle};
    auto& subject = form.row();
    auto& document = subject.masked("CPF/CNPJ", query.document, "99999999999999").width(20);
    auto& type = subject.text("Tipo de Consulta", query.type, 20);
    auto& account = form.row();
    auto& login = account.text("Login", query.login, 40).width(20);
    auto& password = account.text("Senha", query.password, 40).width(20).password();

    // Shared by the button and `onFinish`, so neither way gets past a blank field.
    const auto confirm = [&] {
        for (forms::TextField* field : {&document, &type, &login, &password}) {
            if (!isBlank(field->value())) continue;
            station.tell("Favor preencher todos os campos");
            return field->focus();
        }
        form.accept();
    };
    form.onFinish(confirm).ignore(forms::alt('X'));
    form.buttons().button("&Consultar", forms::Icon::search, confirm).primary();
    form.closeButton();
    if (form.run()) queryCreditBureau(station, query);
}

Result<std::string> fetchBureauSample(const Station& station) {
    const auto url = queryUrl(station, homologation,
                              {.document = station.setting("serasa.teste.documento"),
                               .type = station.setting("serasa.teste.tipo"),
                               .login = station.setting("serasa.teste.login"),
                               .password = station.setting("serasa.teste.senha")});
    if (!url) return url.error();
    const auto request = station.automation().create("MSXML2.XMLHTTP");
    if (!request) return request.error();

    os::Component& http = **request;
    // `false` makes the request synchronous: `send` returns when the response is complete, so
    // `responseText` can be read at once.
    http.call("open", {"GET", *url, false});
    http.call("send");
    return R"(<head><meta charset="utf-8"></head>)" + http.get("responseText").text();
}

}  // namespace orvak::registers
