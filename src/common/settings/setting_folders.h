#pragma once

#include <string>
#include <string_view>

#include "common/station/station.h"
#include "data/tables/config.h"
#include "platform/base/result.h"
#include "platform/tables/row.h"

// Folders that settings and table rows name for jobs that write into them, rename into them or take files from them:
// a sender's or the monitor's folders, another company's data, a branch's, the exchange with the stores, a restore.
// None of them may be this installation's own, so a job gets such a folder only as a ForeignFolder, which only the
// judge below makes.
namespace orvak::common {

/// A folder that a setting or a row names, judged none of ours (foreignFolder), with the name of what named it.
class ForeignFolder {
public:
    const os::Path& path() const { return path_; }
    /// Where a job takes a path, the judged folder serves.
    operator const os::Path&() const { return path_; }  // NOLINT(google-explicit-constructor)
    /// How the setting or the field is known to the user: "Caminho de Envio do Arquivo (config.enviorp)".
    const std::string& setting() const { return setting_; }
    os::Path operator/(std::string_view name) const { return path_ / name; }

private:
    ForeignFolder(os::Path path, std::string_view setting) : path_{std::move(path)}, setting_{setting} {}
    friend Result<ForeignFolder> foreignFolder(const Station& station, const os::Path& folder,
                                               std::string_view setting);
    friend Result<ForeignFolder> monitorFolder(const Station& station, const tables::Row& config);

    os::Path path_;
    std::string setting_;
};

/// Refused, naming `setting` and the folder, where the folder is the program's folder or one of this company's data
/// folders, or lies above one, by its name or wherever its links lead: the job would change or spend our own files.
/// A blank folder stands for the program's own, and is refused too.
Result<ForeignFolder> foreignFolder(const Station& station, const os::Path& folder, std::string_view setting);

/// A folder setting of `config`, with the words that the settings screen gives it.
struct FolderSetting {
    const tables::TextField& field;
    std::string_view name;
};

/// The folder settings of `config` that the senders and the monitor exchange files in.
namespace folderSettings {
/// `enviorp`: where requests are dropped for the sender.
inline const FolderSetting sending{data::config::enviorp, "Caminho de Envio do Arquivo (config.enviorp)"};
/// `retornorp`: where the sender answers.
inline const FolderSetting replies{data::config::retornorp, "Caminho de Retorno do Arquivo (config.retornorp)"};
/// `assinado`: the prefix to which year and month are appended to name a folder of authorised files.
inline const FolderSetting authorised{data::config::assinado,
                                      "Caminho de Retorno do Arquivo assinado (config.assinado)"};
/// `emproce`: where a document built again is placed for the sender.
inline const FolderSetting rebuilt{data::config::emproce, "Caminho pra recriar o XML (config.emproce)"};
/// `monitor`: the ACBr Monitor's folder, where its command files are written and its replies read and removed.
inline const FolderSetting monitor{data::config::monitor, "Pasta do monitor (config.monitor)"};
}  // namespace folderSettings

/// The folder that the setting names in `config` (a row of the settings, as a job read them), trimmed and judged.
Result<ForeignFolder> settingFolder(const Station& station, const tables::Row& config, const FolderSetting& setting);
/// The same with the settings as they stand.
Result<ForeignFolder> settingFolder(const Station& station, const FolderSetting& setting);

/// `vmonitor`: the ACBr Monitor's folder, `config.monitor` or else `C:\ACBrMonitorPLUS\`, judged.
Result<ForeignFolder> monitorFolder(const Station& station, const tables::Row& config);

/// `config.trq`, "Trans. de Arquivo": the data folder of the other company that orders and entry notes are copied
/// into. It must be set, exist and be foreign (foreignFolder).
Result<ForeignFolder> transferFolder(const Station& station);

}  // namespace orvak::common
