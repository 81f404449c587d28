#include "common/station/station.h"

#include "common/access/permissions.h"
#include "common/access/price_rights.h"
#include "common/day/day_fence.h"
#include "common/settings/installation_settings.h"
#include "common/settings/sealed_settings.h"
#include "common/settings/switches.h"
#include "common/station/hooks.h"
#include "common/text/numbers.h"
#include "data/tables/conect.h"
#include "data/tables/config.h"
#include "data/tables/email.h"
#include "data/tables/empresa.h"
#include "data/tables/filial.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace orvak::common {
namespace {

constexpr int cnpjDigits = 14;
/// Where the store's closings and the archives between the head office and the stores lie.
const os::Path storeArchives{"C:\\LER"};
/// The folder of the program's folder with the XML and PDF of every document, by tax number and month.
constexpr std::string_view documentArchive = "Empresa_XML";

Folders foldersOf(const os::FileSystem& files, const Company& company) {
    const os::Path own = files.absolute(company.folder);
    return {files.home(), own, company.network.empty() ? own : files.absolute(company.network)};
}

const os::Path& folderOf(const Folders& folders, tables::Folder kind) {
    if (kind == tables::Folder::program) return folders.program;
    return kind == tables::Folder::network ? folders.network : folders.company;
}

tables::Row firstRow(const tables::TableFile& file) {
    return file.exists() ? file.open().firstOrBlank() : tables::Row{*file.definition()};
}

}  // namespace

Station::Station(Devices devices, Company company)
    : devices_{devices},
      company_{std::move(company)},
      folders_{foldersOf(devices.files, company_)},
      day_{devices.clock.today()},
      switches_{std::make_unique<Switches>()},
      permissions_{std::make_unique<Permissions>()},
      hooks_{std::make_unique<Hooks>(*this)} {
    devices_.files.reserveForData(folders_.company);
    devices_.files.reserveForData(folders_.network);
    devices_.files.reserveForData(folders_.program / std::string{documentArchive});
    devices_.files.reserveForData(storeArchives);
    devices_.files.setWriteFence(dayClosingFence());
    devices_.files.setFieldSeal(tableSecrets(file(data::email::table).path(), file(data::config::table).path(),
                                             file(data::conect::table).path()));
}

Station::~Station() = default;

forms::Desktop& Station::desktop() const {
    if (!devices_.desktop) throw Error{ErrorNumber::unexpected, "Este programa não tem telas"};
    return *devices_.desktop;
}

os::Path monitorFolderNamed(std::string_view setting) {
    const std::string folder = trim(setting);
    if (folder.empty()) return defaultMonitorFolder;
    return folder.ends_with('\\') ? folder : folder + '\\';
}

MonthFolders Station::monthFolders() const {
    const std::string month = left(day_.ymd(), 6);
    const std::string taxNumber = cnpj();
    // The monitor's folders of the month are only read from, and made at the start.
    const os::Path monitor = monitorFolderNamed(config()[data::config::monitor]);
    const os::Path archive = folders_.program / std::string{documentArchive} / taxNumber;
    const auto ofMonitor = [&](const os::Path& root, std::string_view kind, std::string_view model) {
        return os::Path{(root / kind / taxNumber / model / month / model).text() + '\\'};
    };
    return {
        .pastabol = folders_.program / "boleto" / month,
        .dirconsulta = folders_.program / "CONSULTA" / month,
        .novodiretorio = archive / month,
        .novodiretoriofor = archive / "FORNECEDOR" / month,
        .outrocaminho = ofMonitor(monitor, "Arqs", "NFe"),
        .origenfce = ofMonitor(monitor, "Arqs", "NFCe"),
        .pdfnfce = ofMonitor(monitor, "PDF", "NFCe"),
        .origempdf = ofMonitor(monitor, "PDF", "NFe"),
        .origempdf1 = ofMonitor(defaultMonitorFolder, "PDF", "NFe"),
        .pdfmdfe = ofMonitor(defaultMonitorFolder, "PDF", "MDFe"),
    };
}

tables::Table Station::open(const tables::TableDef& table) const {
    return file(table).open();
}

tables::TableFile Station::file(const tables::TableDef& table) const {
    return file(table, folderOf(folders_, table.folder));
}

tables::TableFile Station::file(const tables::TableDef& table, const os::Path& folder) const {
    tables::Naming naming{.company = emp(), .workstation = {}};
    if (table.perWorkstation) naming.workstation = trim(config()[data::config::computador]);
    tables::TableFile opened{files(), folder, table, std::move(naming)};
    // A table that keeps a price asks the user's rights over it at each write, whichever road writes it.
    if (!keepsPrices(table)) return opened;
    std::shared_ptr<const tables::ColumnGuard> guard = priceGuard(*permissions_);
    return guard ? opened.guarded(std::move(guard)) : opened;
}

tables::Row Station::config() const {
    return firstRow(file(data::config::table));
}

tables::Row Station::filial() const {
    return firstRow(file(data::filial::table));
}

tables::Row Station::empresa() const {
    return firstRow(file(data::empresa::table));
}

void Station::change(const tables::TableDef& table, const std::function<void(tables::Row&)>& change) const {
    tables::LockedRow row = open(table).lockFirst(tables::counterWait).value();
    change(row);
    row.commit();
}

void Station::readSwitches() {
    const os::Path path = folders_.company / "CONFIG.INI";
    *switches_ =
        files().exists(path) ? parseSwitches(fromUnknownEncoding(files().read(path)), path.text()) : Switches{};
}

std::string Station::setting(std::string_view key) const {
    return readSetting(files(), key);
}

const std::string& Station::emp() const {
    return switches_->vemp;
}

std::string Station::terminal() const {
    return trim(config()[data::config::nterminal]);
}

std::optional<tables::Row> Station::ownBranch() const {
    for (const os::Path& folder : {folders_.company, folders_.network}) {
        const tables::TableFile branches = file(data::filial::table, folder);
        if (branches.exists()) return branches.open().firstOrBlank();
    }
    return std::nullopt;
}

std::string Station::branchNumber() const {
    const auto branch = ownBranch();
    return branch ? trim(branch->get(data::filial::numero)) : std::string{};
}

std::string Station::cnpj() const {
    const auto branch = ownBranch();
    return branch ? zeroFilledDigits(branch->get(data::filial::cgc), cnpjDigits) : std::string{};
}

Profile Station::profile() const {
    return Profile{config()[data::config::mrelf].toInt()};
}

void Station::admit(User user, Permissions permissions) {
    user_ = std::move(user);
    *permissions_ = std::move(permissions);
}

void Station::tell(std::string_view text, std::string_view title) const {
    desktop().message(std::string{text}, {.title = std::string{title}});
}

void Station::inform(std::string_view text, std::string_view title) const {
    desktop().message(std::string{text}, {.title = std::string{title}, .icon = forms::Icon::information});
}

bool Station::ask(std::string_view text, Proposed proposed, std::string_view title) const {
    const auto preset = proposed == Proposed::yes ? forms::Answer::yes : forms::Answer::no;
    return desktop().confirm(std::string{text}, {.title = std::string{title}, .preset = preset});
}

bool Station::askPlainly(std::string_view text, Proposed proposed) const {
    const auto preset = proposed == Proposed::yes ? forms::Answer::yes : forms::Answer::no;
    return desktop().confirm(std::string{text},
                             {.title = std::string{versionTitle}, .icon = forms::Icon::none, .preset = preset});
}

std::optional<tables::LockedRow> Station::locked(Result<tables::LockedRow> attempt, std::string_view whenHeld) const {
    if (attempt) return std::move(attempt).value();
    tellFailure(attempt.error(), whenHeld);
    return std::nullopt;
}

void Station::tellFailure(const Error& error, std::string_view whenHeld) const {
    if (error.number() == ErrorNumber::cancelled) return;
    tell(error.number() == ErrorNumber::rowInUse ? std::string{whenHeld} : error.message());
}

void Station::endProgram() const {
    desktop().endProgram();
}

void notAvailable(const Station& station, std::string_view what) {
    station.tell(format("{}: função não disponível nesta versão.", what));
}

std::optional<tables::Row> branchRow(const tables::Table& branches, const std::string& company) {
    for (const tables::Row& row : branches.rows()) {
        if (row[data::filial::numero] == company) return row;
    }
    return std::nullopt;
}

}  // namespace orvak::common
