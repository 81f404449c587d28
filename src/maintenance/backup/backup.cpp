#include "maintenance/backup/backup.h"

#include "common/screens/main_window.h"
#include "common/settings/switches.h"
#include "common/station/computer.h"
#include "data/tables/config.h"
#include "platform/archive/zip.h"
#include "platform/base/format.h"
#include "platform/forms/form.h"
#include "platform/os/pending_file.h"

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
    const std::string& kind = station.switches().tipodesistema;
    const std::string terminal = station.config().padded(data::config::nterminal);
    const os::Path archive =
        backupArchive(station, "C:\\LER", format("{}I{:02}{}{:02}.ZIP", kind, day.month(), terminal, day.day()))
            .value();
    // What a backup of this terminal that was cut short left, of any day: only one backup of a terminal runs at a time.
    os::PendingFile::removeDeadBuilds(station.files(), archive.parent(), format("{}I??{}??.ZIP", kind, terminal));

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
