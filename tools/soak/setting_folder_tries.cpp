#include <algorithm>
#include <array>
#include <filesystem>

#include "data/tables/config.h"
#include "data/tables/endpasta.h"
#include "data/tables/estoque.h"
#include "exchange/transfers/branch_products.h"
#include "fiscal/senders/sender.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/impatient_attendant.h"
#include "soak/inspection.h"
#include "soak/name_tries.h"

// The folders that settings and table rows name for jobs that write there: the branch product update's `endpasta`
// rows, and the folders of the senders and of the monitor. Pointed at our data in drawn spellings, each job refuses
// naming the setting and changes no file; pointed at a foreign folder, it is served.
namespace orvak::soak::names {
namespace {

namespace fs = std::filesystem;
using tables::Row;

/// A branch's company folder, with the tables that the update rewrites; short enough for `endpasta.pasta`.
const os::Path branchFolder{"C:\\FILIAL02"};
constexpr char branchCode[] = "02";
/// The folders that a sender and the monitor are given when the setting tried is not theirs, or is foreign.
const os::Path peerFolder{"C:\\TROCA"};

/// One of our own folders as a setting or a row might name it, in at most `width` characters: the data folder written
/// otherwise, with a way up and back, without its drive, through a link; the program's folder; the drive.
os::Path folderOfOurs(const os::FileSystem& files, const common::Station& station, std::size_t width,
                      std::mt19937& random) {
    const os::Path data = station.folders().company;
    const os::Path program = station.folders().program;
    std::vector<std::string> ways{
        randomCase(data.text(), random), data.text() + pick(std::array{"\\.", "\\", "\\.\\"}, random),
        data.text() + "\\..\\" + randomCase(data.name(), random), data.text().substr(data.drive().size()),
        randomCase(program.text(), random) + pick(std::array{"", "\\"}, random), data.drive() + "\\",
        // From the program's folder, as a path without a drive is taken.
        randomCase(data.name(), random)};
    std::erase_if(ways, [&](const std::string& way) { return way.size() > width; });
    if (random() % 4 == 0) {
        const os::Path linked{format("D:\\L{}", random() % 100)};
        const fs::path place = files.nativePath(linked);
        fs::create_directories(place.parent_path());
        fs::create_directory_symlink(files.nativePath(random() % 3 == 0 ? program : data), place);
        return linked;
    }
    return os::Path{pick(ways, random)};
}

bool anyWith(const std::vector<std::string>& messages, std::string_view part) {
    return std::ranges::any_of(messages, [&](const std::string& message) { return contains(message, part); });
}

// ---- The branch product update.

void prepareBranch(common::Station& station) {
    const os::FileSystem& files = station.files();
    files.makeFolder(branchFolder);
    for (const char* pattern : {"*.dbf", "*.fpt"}) {
        for (const os::Path& file : files.list(station.folders().company / pattern)) {
            files.copy(file, branchFolder / file.name());
        }
    }
}

std::vector<std::string> updateBranch(common::Station& station, const os::Path& folder) {
    station.file(data::endpasta::table)
        .create()
        .append(Row{data::endpasta::table}
                    .set(data::endpasta::filial, branchCode)
                    .set(data::endpasta::nomeemp, "FILIAL DOIS")
                    .set(data::endpasta::pasta, folder.text()));
    const Result<int> updated = exchange::updateBranchProducts(station, station.day(), station.day());
    return updated ? std::vector<std::string>{} : std::vector<std::string>{updated.error().message()};
}

/// Every product of the branch's table bears the branch's number.
bool branchServed(const common::Station& station) {
    const tables::Table products = tables::TableFile{station.files(), branchFolder, data::estoque::table}.open();
    return std::ranges::all_of(products.rows(),
                               [](const Row& product) { return product[data::estoque::emp] == branchCode; });
}

// ---- The senders' and the monitor's folders.

struct SenderSetting {
    const tables::TextField& field;
    const char* name;
    /// `config.tipoint` of the road that works in it.
    const char* road;
};
const std::array senderSettings{SenderSetting{data::config::enviorp, "config.enviorp", "U"},
                                SenderSetting{data::config::retornorp, "config.retornorp", "U"},
                                SenderSetting{data::config::assinado, "config.assinado", "U"},
                                SenderSetting{data::config::monitor, "config.monitor", "A"}};

/// Asks the authority's service through the road, with every folder of the senders foreign but `setting`.
std::vector<std::string> askService(common::Station& station, const SenderSetting& setting, const os::Path& folder) {
    station.change(data::config::table, [&](Row& row) {
        for (const SenderSetting& each : senderSettings) row.set(each.field, peerFolder.text());
        row.set(setting.field, folder.text()).set(data::config::tipoint, setting.road);
    });
    auto reader = std::make_shared<Impatient>();
    std::ignore = senders::Sender{station, documents::Model::nfe, reader}.serviceStatus();
    return reader->told;
}

/// A request, or a command to the monitor, was left in the foreign folder.
bool requestLeft(const os::FileSystem& files) {
    return !files.list(peerFolder / "*.*").empty();
}

}  // namespace

void trySettingFolder(const Places& places, std::string_view kind, std::mt19937& random, Findings& found) {
    const bool foreign = random() % 5 == 0;
    const bool branch = kind == "branchupdate";
    const SenderSetting& sender = pick(senderSettings, random);
    const std::string setting = branch ? "endpasta.pasta" : sender.name;
    const os::FileSystem files = drivesAt(places.work);
    Inspection office{places.work};
    common::Station& station = office.station();
    if (branch) prepareBranch(station);
    files.makeFolder(peerFolder);
    const std::size_t width = branch ? data::endpasta::pasta.width : sender.field.width;
    const os::Path folder =
        foreign ? (branch ? branchFolder : peerFolder) : folderOfOurs(files, station, width, random);

    const Prints before = printsUnder(places.work);
    const std::vector<std::string> told = branch ? updateBranch(station, folder) : askService(station, sender, folder);
    const Prints after = printsUnder(places.work);
    const bool refused = anyWith(told, setting) && anyWith(told, "não será usada");
    found.outcomes.emplace_back(foreign ? "foreign" : refused ? "refused" : "ours");
    // The settings and the branch list, and their indexes, are the try's own to write.
    const std::vector<std::string> own{placeOf(files, places.work, station.folders().company / "config."),
                                       placeOf(files, places.work, station.folders().network / "endpasta.")};
    const auto notOwn = [&](Prints prints) {
        std::erase_if(prints, [&](const auto& entry) {
            return std::ranges::any_of(
                own, [&](const std::string& stem) { return lower(entry.first).starts_with(lower(stem)); });
        });
        return prints;
    };
    if (foreign) {
        const bool served = branch ? branchServed(station) : requestLeft(files);
        if (!served || refused) {
            found.faults.push_back(format("{} = {} was not served: {}", setting, folder, join(told, " / ")));
        }
        return;
    }
    if (!refused) {
        found.faults.push_back(format("{} = {} was not refused naming it: {}", setting, folder, join(told, " / ")));
    }
    const std::size_t faultsBefore = found.faults.size();
    judgeOthers(notOwn(before), notOwn(after), {}, found.faults);
    judgeNew(notOwn(before), notOwn(after), {}, found.faults);
    if (found.faults.size() != faultsBefore) {
        found.faults.push_back(format("  by {} = {}, which told: {}", setting, folder, join(told, " / ")));
    }
}

}  // namespace orvak::soak::names
