/*
 * Turns folders named in the configuration into `ForeignFolder` values, each only after the file
 * system has checked the path against the station's own folders. The functions for particular
 * settings find the path and leave that check to `foreignFolder`, whose error goes back to the
 * caller.
 */
#include "common/settings/setting_folders.h"

#include "platform/base/text.h"

namespace orvak::common {

Result<ForeignFolder> foreignFolder(const Station& station, const os::Path& folder, std::string_view setting) {
    if (Result<void> foreign = station.files().checkForeignFolder(folder, station.folders().own(), setting); !foreign) {
        return foreign.error();
    }
    return ForeignFolder{folder, setting};
}

Result<ForeignFolder> settingFolder(const Station& station, const tables::Row& config, const FolderSetting& setting) {
    return foreignFolder(station, os::Path{trim(config[setting.field])}, setting.name);
}

// Judges the station's current configuration; the overload above judges whatever row its caller
// holds.
Result<ForeignFolder> settingFolder(const Station& station, const FolderSetting& setting) {
    return settingFolder(station, station.config(), setting);
}

Result<ForeignFolder> monitorFolder(const Station& station, const tables::Row& config) {
    // Judged and named as typed; the backslash that ends the folder for the monitor's files was never typed.
    const std::string typed = trim(config[data::config::monitor]);
    // A blank setting is checked as the default folder, not as an empty path.
    const auto judged = foreignFolder(station, typed.empty() ? os::Path{defaultMonitorFolder} : os::Path{typed},
                                      folderSettings::monitor.name);
    if (!judged) return judged.error();
    // Only the setting's name is taken from the judged folder. The path is built again from the
    // typed text, which may be empty here.
    return ForeignFolder{monitorFolderNamed(typed), judged->setting()};
}

Result<ForeignFolder> transferFolder(const Station& station) {
    const std::string folder = trim(station.config()[data::config::trq]);
    // A blank setting and a folder that does not exist each get their own refusal before the
    // general check.
    if (folder.empty()) return refusal("Pasta não Definida no Arquivo de Configuração do Sistema");
    if (!station.files().isFolder(folder)) {
        return refusal("Favor definir pasta no arquivo pastatr e executar a configuração");
    }
    return foreignFolder(station, folder, "Trans. de Arquivo (config.trq)");
}

}  // namespace orvak::common
