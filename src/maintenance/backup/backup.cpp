#include "maintenance/backup/backup.h"

#include "common/screens/main_window.h"
#include "common/settings/switches.h"
#include "common/station/computer.h"
#include "data/tables/config.h"
#include "platform/archive/zip.h"
#include "platform/base/format.h"
#include "platform/forms/form.h"

namespace orvak::maintenance {

Result<void> packDataFolder(const common::Station& station, const os::Path& archive) {
    const std::vector<os::Path> contents =
        common::filesToCopy(station, station.folders().network, {"*.dbf", "*.ini", "*.fpt"});
    return archive::pack(station.files(), archive, contents);
}

Result<os::Path> backupArchive(const common::Station& station, const os::Path& folder, const std::string& name) {
    const std::string& kind = station.switches().tipodesistema;
    // What follows the system type in the name is plain, so the type alone decides whether it can begin one.
    if (!os::isPlainName(kind + "I")) {
        return refusal(
            format("Tipo de sistema [0038] do CONFIG.INI não serve para nome de arquivo em {}: {}", folder, kind));
    }
    return os::entryIn(folder, name);
}

void makeBackup(common::Station& station) {
    const Date day = station.day();
    const os::Path archive = backupArchive(station, "C:\\LER",
                                           format("{}I{:02}{}{:02}.ZIP", station.switches().tipodesistema, day.month(),
                                                  station.config().padded(data::config::nterminal), day.day()))
                                 .value();

    const common::InputLock noTyping{station.desktop()};
    forms::Form form{station.desktop(), "backup", "Backup de Segurança"};
    auto& text = form.heading("Por Favor Aguarde Fazendo Backup").width(44);
    form.showDuring([&] {
        text.set("Por Favor Aguarde Sistema Fazendo Backup");
        station.desktop().repaint();
        packDataFolder(station, archive).orThrow();
    });
    // The user must know where to find it, to copy it off the server.
    station.tell(format("Copia de Seguranca gravada em {}", archive));
}

}  // namespace orvak::maintenance
