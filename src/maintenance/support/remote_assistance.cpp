#include "maintenance/support/remote_assistance.h"

#include "common/station/station.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "platform/base/signature.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/os/shell.h"

namespace orvak::maintenance {
namespace {

using common::Station;

constexpr std::string_view offlineMessage =
    "O Computador Não está Conectado a Internet, ou Há um Bloqueio do Firewall ou o Servidor de Internet está fora do "
    "Ar!";
constexpr std::string_view unsignedToolMessage =
    "O programa de acesso remoto não tem a assinatura do suporte e não foi iniciado.";
constexpr std::string_view narrowCodeMessage = "Arquivo de entrada com campo codigo menor que o permitido";
// Product codes of the remittance have this many characters.
constexpr int widestCode = 14;
/// The support's program is a few megabytes, its signature a line: larger files are neither, and are not read.
constexpr std::uint64_t largestTool = 256 << 20;
constexpr std::uint64_t largestSignature = 4 << 10;

Result<void> open(const Station& station, std::string_view url, std::string_view setting) {
    const std::string address = url.empty() ? trim(station.setting(setting)) : std::string{url};
    if (address.empty()) return refusal("Endereço do suporte não configurado");
    return station.shell().openUrl(address);
}

os::Path toolOf(const Station& station) {
    return station.folders().program / ("TV-" + trim(station.setting("suporte.acesso.modulo")) + ".exe");
}

}  // namespace

Result<void> openToolDownload(const Station& station, std::string_view url) {
    return open(station, url, "suporte.acesso");
}

Result<void> openSecondToolDownload(const Station& station, std::string_view url) {
    return open(station, url, "suporte.acesso2");
}

Result<void> openSupportPage(const Station& station, std::string_view url) {
    return open(station, url, "suporte.pagina");
}

bool openHelpDeskPage(const Station& station) {
    if (!station.shell().isOnline()) {
        station.desktop().message(std::string{offlineMessage}, {.title = "Aviso", .icon = forms::Icon::information});
        return false;
    }
    station.succeeded(openSupportPage(station, trim(station.setting("suporte.atendimento"))));
    return true;
}

void startRemoteTool(const Station& station) {
    const os::Path tool = toolOf(station);
    const os::FileSystem& files = station.files();
    if (!files.isFile(tool)) return;
    const std::string signature = files.tryRead(tool.text() + ".sig", largestSignature).valueOr("");
    const Result<std::string> bytes = files.tryRead(tool, largestTool);
    if (!station.succeeded(bytes)) return;
    if (!isSignedBy(*bytes, trim(signature), station.setting("suporte.acesso.chave"))) {
        return station.tell(unsignedToolMessage);
    }
    station.succeeded(station.shell().start({.program = tool, .hidden = true}));
}

bool prepareRemittanceEntries(const Station& station) {
    const tables::Table entries = station.open(data::entra::table);
    const tables::Column* code = entries.layout().find(data::entra::codigo);
    if (code == nullptr || code->width < widestCode) {
        station.tell(narrowCodeMessage);
        return false;
    }
    const tables::TableFile copy{
        station.files(),
        os::entryIn(station.folders().company, station.config()[data::config::computador] + "entra.dbf").value()};
    if (!copy.exists()) copy.create(entries.layout());
    return true;
}

}  // namespace orvak::maintenance
