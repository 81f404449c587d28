#include "fiscal/senders/update.h"

#include "common/station/station.h"
#include "platform/base/format.h"
#include "platform/base/signature.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/os/shell.h"

namespace orvak::senders {
namespace {

using common::Station;

constexpr const char* scriptName = "versao.bat";
constexpr const char* installerName = "versao.exe";
/// The update script is a batch of some lines, its signature one: larger files are neither, and are not read.
constexpr std::uint64_t largestScript = 4 << 20;
constexpr std::uint64_t largestSignature = 4 << 10;

os::Path signatureOf(const os::Path& file) {
    return file.text() + ".sig";
}

Result<void> verify(const Station& station, std::string_view name, std::string_view bytes, std::string_view signature) {
    if (isSignedBy(bytes, trim(signature), station.setting("atualizacao.chave"))) return {};
    return refusal(format("A assinatura de {} não confere: a atualização foi descartada.", name));
}

Result<std::string> get(const Fetch& fetch, const std::string& url) {
    net::HttpRequest request;
    request.url = url;
    request.connection.timeLimit = std::chrono::minutes{30};
    auto response = fetch(request);
    if (!response) return response.error();
    if (response->successful()) return std::move(response->body);
    return Error{ErrorNumber::connectionFailed, format("O servidor de atualizações respondeu {}.", response->status)};
}

Result<void> download(Station& station, const Fetch& fetch, std::string_view name) {
    std::string address = station.setting("atualizacao.endereco");
    if (!lower(address).starts_with("https://")) return refusal("O endereço de atualização deve começar por https://.");
    if (!address.ends_with('/')) address += '/';

    net::HttpRequest login;
    login.url = address;
    login.method = "POST";
    login.body = station.setting("atualizacao.usuario") + "&" + station.setting("atualizacao.senha");
    (void)fetch(login);

    const auto bytes = get(fetch, format("{}{}", address, name));
    if (!bytes) return bytes.error();
    const auto signature = get(fetch, format("{}{}.sig", address, name));
    if (!signature) return signature.error();
    if (auto verified = verify(station, name, *bytes, *signature); !verified) return verified;

    const os::Path file = station.folders().program / name;
    station.files().replace(signatureOf(file), *signature);
    station.files().replace(file, *bytes);
    return {};
}

/// The script was fetched at another time, so it is checked again as it now lies on the disk.
Result<void> startScript(Station& station) {
    const os::Path script = station.folders().program / scriptName;
    const auto bytes = station.files().tryRead(script, largestScript);
    if (!bytes) return bytes.error();
    const auto verified =
        verify(station, scriptName, *bytes, station.files().tryRead(signatureOf(script), largestSignature).valueOr(""));
    if (verified) return station.shell().startBatch(script);
    station.files().remove(script);
    return verified;
}

}  // namespace

Result<void> downloadUpdateScript(Station& station, const Fetch& fetch) {
    return download(station, fetch, scriptName);
}

Error installUpdate(Station& station, const Fetch& fetch) {
    const os::Path installer = station.folders().program / installerName;
    station.files().remove(station.folders().program / "versao" / installerName);
    station.files().remove(installer);

    station.desktop().notice(" Aguarde Baixando Atualizações");
    Result<void> started = download(station, fetch, installerName);
    station.desktop().notice("");
    if (started) started = startScript(station);
    if (started) station.endProgram();
    station.files().remove(installer);
    return started.error();
}

}  // namespace orvak::senders
