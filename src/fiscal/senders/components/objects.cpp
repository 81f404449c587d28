/*
 * Creates and configures the automation object of each note model and names the files those
 * objects leave behind. objectFor looks in a map kept by the station and calls create when the
 * model has no entry yet, so the settings are read at first use and not again. fileName and filed
 * work together: the first yields a name such as KEY-nfce.xml, the second places it in the
 * objects' folder.
 */
#include "fiscal/senders/components/objects.h"

#include "common/settings/sealed_settings.h"
#include "data/tables/email.h"
#include "data/tables/filial.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders::components {
namespace {

const char* const homeFolder = "C:\\ORVAK-e";

struct Objects {
    std::map<Model, std::shared_ptr<os::Component>> byModel;
};

std::shared_ptr<os::Component> create(const Job& job, Model model) {
    const bool nfce = model == Model::nfce;
    std::shared_ptr<os::Component> object = *job.station.automation().create(nfce ? "NFCeX.spdNFCeX" : "NFeX.spdNFeX");
    object->call("ConfigurarSoftwareHouse", {job.station.setting("softhouse.cnpj"), ""});

    const char* const ini = nfce ? "nfceconfig.ini" : "nfeconfig.ini";
    // An ini in the company's own folder wins; without one, the file under homeFolder is loaded.
    const os::Path own = job.station.folders().company / ini;
    object->call("LoadConfig", {(job.files.has(own) ? own : os::Path{homeFolder} / ini).text()});
    if (nfce) object->set("ParamsAvancados", "QRCodeLateral=1");

    // These values are set after LoadConfig, so the station's own settings are the last ones
    // given.
    const tables::Row settings = job.mailSettings();
    const std::string state = trim(job.station.filial()[data::filial::uf]);
    object->set("UF", state.empty() ? "ES" : state);
    object->set(nfce ? "SenhaEmail" : "EmailSenha",
                common::revealSetting(job.station.files(), settings[data::email::em7]));
    const std::string pin = common::revealSetting(job.station.files(), settings[data::email::pincode]);
    if (!pin.empty()) object->set("PinCode", pin);
    return object;
}

}  // namespace

os::Component& objectFor(const Job& job, Model model) {
    std::shared_ptr<os::Component>& object = job.station.kept<Objects>().byModel[model];
    // create may throw; the entry then stays empty and the next call tries again.
    if (!object) object = create(job, model);
    return *object;
}

os::Path filed(std::string_view name) {
    return os::Path{homeFolder} / "tecDEST" / name;
}

std::string fileName(const Note& note, std::string_view extension) {
    return format("{}-{}{}", note.key, note.isNfce() ? "nfce" : "nfe", extension);
}

}  // namespace orvak::senders::components
