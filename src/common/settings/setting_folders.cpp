#include "common/settings/setting_folders.h"

#include "data/tables/config.h"
#include "platform/base/text.h"

namespace orvak::common {

Result<os::Path> foreignFolder(const Station& station, const os::Path& folder, std::string_view setting) {
    if (Result<void> foreign = station.files().checkForeignFolder(folder, station.folders().own(), setting); !foreign) {
        return foreign.error();
    }
    return folder;
}

Result<os::Path> transferFolder(const Station& station) {
    const std::string folder = trim(station.config()[data::config::trq]);
    if (folder.empty()) return refusal("Pasta não Definida no Arquivo de Configuração do Sistema");
    if (!station.files().isFolder(folder)) {
        return refusal("Favor definir pasta no arquivo pastatr e executar a configuração");
    }
    return foreignFolder(station, folder, "Trans. de Arquivo (config.trq)");
}

}  // namespace orvak::common
