#include "common/web/web_pages.h"

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/net/http.h"

namespace orvak::common {
namespace {

Result<net::HttpResponse> fetchWhileWaiting(const Station& station, const std::string& url) {
    auto progress = station.desktop().progress("Aguarde a resposta do serviço. <Esc> cancela");
    net::HttpRequest request;
    request.url = url;
    request.headers = {{"Cache-Control", "no-cache"}};
    request.connection.cancelled = [&progress] { return progress.cancelled(); };
    if (const os::Path authority = station.setting("suporte.certificado"); !authority.empty()) {
        request.connection.trustedCertificates = station.files().nativePath(authority);
    }
    return net::fetch(request);
}

}  // namespace

std::optional<std::string> readUrl(const Station& station, const std::string& url) {
    auto response = fetchWhileWaiting(station, url);
    if (response && !isBlank(response->body)) return std::move(response->body);

    if (response) {
        station.tell("O serviço respondeu com uma página em branco");
    } else if (response.error().number() != ErrorNumber::cancelled) {
        station.tell("Internet session cannot be established\n" + response.error().message());
    }
    return std::nullopt;
}

void showWebPage(const Station& station, std::string id, std::string title, std::string_view page, PageWindow window) {
    forms::Form form{station.desktop(), std::move(id), std::move(title)};
    // A window of a set size is the page alone, which fills it; Esc closes it.
    if (window.width > 0) form.size(window.width, window.height).borderless();
    form.viewer().html(fromUnknownEncoding(page));
    if (window.width == 0) form.closeButton();
    form.run();
}

}  // namespace orvak::common
