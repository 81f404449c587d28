#include <filesystem>
#include <functional>
#include <map>

#include "common/installation/preparation.h"
#include "data/tables/segfech.h"
#include "exchange/closing/store_closing.h"
#include "maintenance/purge/movement_purge.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "support/shop/shop.h"

// Every job that makes a folder of its own inside ours, or enters one that is there, and writes into it: where that
// folder is a link to another of our folders, or to one that holds them, the job writes nothing there and says why,
// or takes the link away as its own leftover and makes the folder afresh.
namespace orvak::maintenance {
namespace {

namespace fs = std::filesystem;
using common::Station;
using testing::HasSubstr;

struct FolderMaker {
    const char* job;
    /// The folder that the job makes or enters.
    std::function<os::Path(const Station&)> folder;
    /// The folder of ours that the link leads to, whose files the job would write over.
    std::function<os::Path(const Station&)> ours;
    std::function<Result<void>(support::Shop&, const Station&)> run;
    /// What the job needs before the link is planted.
    std::function<void(support::Shop&, const Station&)> prepare = [](support::Shop&, const Station&) {};
};

void PrintTo(const FolderMaker& maker, std::ostream* out) {
    *out << maker.job;
}

os::Path program(const Station& station) {
    return station.folders().program;
}

os::Path network(const Station& station) {
    return station.folders().network;
}

Result<void> purgeTheMovement(support::Shop&, const Station& station) {
    return purge::purgeMovement(station, station.day().plusMonths(-12));
}

/// A day with a sale: a day closing cut short, whose way back the link looks like, would refuse it.
void sellForTheDay(support::Shop& shop, const Station& station) {
    static_cast<void>(shop.sale());
    shop.add(data::segfech::table, "data|descricao\n" + station.day().ymd() + "|NAO COMPLETOU");
}

Result<void> closeTheStoresDay(support::Shop&, const Station& station) {
    const exchange::ClosingName name{station.day(), station.terminal(), ""};
    const Result<int> closed = exchange::runStoreClosing(station, name);
    if (!closed) return closed.error();
    return {};
}

Result<void> prepareTheProgramFolder(support::Shop&, const Station& station) {
    return attempt([&] { common::prepareProgramFolder(station.files(), station.day()); });
}

Result<void> prepareTheCompanyFolder(support::Shop&, Station& station) {
    return attempt([&] { common::prepareCompanySwitches(station); });
}

Result<void> prepareTheMonthFolders(support::Shop&, const Station& station) {
    return attempt([&] { common::prepareMonthFolders(station); });
}

const FolderMaker makers[] = {
    {"the purge's archive", [](const Station& station) { return purge::archiveFolder(station); }, program,
     purgeTheMovement},
    {"the purge's archive, to the network folder", [](const Station& station) { return purge::archiveFolder(station); },
     network, purgeTheMovement},
    {"the purge's archive, to its own company folder",
     [](const Station& station) { return purge::archiveFolder(station); },
     [](const Station& station) { return station.folders().company; }, purgeTheMovement},
    {"the purge's staging folder, inside its archive",
     [](const Station& station) { return purge::archiveFolder(station) / "novo"; }, program, purgeTheMovement},
    {"the way back of the store's day closing",
     [](const Station& station) { return station.folders().company / "FECHANDO"; }, program, closeTheStoresDay,
     sellForTheDay},
    {"the start's folders of bank slips", [](const Station& station) { return program(station) / "boleto"; }, network,
     prepareTheProgramFolder},
    {"the start's folder of customers' photos", [](const Station& station) { return station.folders().photos(); },
     program, [](support::Shop& shop, const Station&) { return prepareTheCompanyFolder(shop, shop.station()); }},
    {"the month's folder of the notes issued, in the document archive",
     [](const Station& station) { return station.monthFolders().novodiretorio.parent(); }, network,
     prepareTheMonthFolders},
    {"the month's folder of the credit bureau's answers",
     [](const Station& station) { return station.monthFolders().dirconsulta.parent(); }, network,
     prepareTheMonthFolders},
    {"the start's folder of issued notes", [](const Station& station) { return station.folders().issuedNotes(); },
     program, [](support::Shop& shop, const Station&) { return prepareTheCompanyFolder(shop, shop.station()); }},
};

class FoldersInsideOurs : public support::ShopTest, public testing::WithParamInterface<FolderMaker> {
protected:
    /// Every file directly in the folder, with its contents.
    std::map<std::string, std::string> filesIn(const os::Path& folder) {
        std::map<std::string, std::string> found;
        for (const os::Path& file : shop.files().list(folder / "*")) found[file.name()] = shop.files().read(file);
        return found;
    }
};

TEST_P(FoldersInsideOurs, AreRefusedWhereALinkLeadsThemIntoAnotherOfOurFolders) {
    const FolderMaker& maker = GetParam();
    const os::Path folder = maker.folder(station);
    const os::Path ours = maker.ours(station);
    maker.prepare(shop, station);
    shop.files().makeFolder(folder.parent());
    if (shop.files().isFolder(folder)) shop.files().removeFolder(folder, folder.parent());
    fs::create_directory_symlink(shop.files().nativePath(ours), shop.files().nativePath(folder));
    const std::map<std::string, std::string> before = filesIn(ours);
    ASSERT_FALSE(before.empty());

    const Result<void> ran = maker.run(shop, station);
    EXPECT_EQ(filesIn(ours), before);
    // A job may instead take the link away as a leftover of its own, and make the folder afresh.
    if (ran) {
        EXPECT_FALSE(fs::is_symlink(shop.files().nativePath(folder))) << "it wrote into " << folder;
        return;
    }
    EXPECT_THAT(ran.error().message(), HasSubstr(format("A pasta {}", folder)));
    EXPECT_THAT(ran.error().message(), HasSubstr(format("leva a {}", shop.files().resolved(folder))));
    EXPECT_TRUE(fs::is_symlink(shop.files().nativePath(folder)));
}

using FoldersInsideOursAtStart = support::ShopTest;

// Without a purge to finish, the start clears the purge's staging folder away: not through an archive that is a link.
TEST_F(FoldersInsideOursAtStart, ThePurgesStagingFolderIsNotClearedThroughAnArchiveThatIsALink) {
    const os::Path program = station.folders().program;
    const os::Path archive = purge::archiveFolder(station);
    shop.files().makeFolder(program / "novo");
    shop.files().write(program / R"(novo\leia.txt)", "nosso");
    fs::create_directory_symlink(shop.files().nativePath(program), shop.files().nativePath(archive));

    const Result<void> recovered = purge::recoverPurge(station);
    ASSERT_FALSE(recovered);
    EXPECT_THAT(recovered.error().message(), HasSubstr(format("A pasta {}", archive)));
    EXPECT_EQ(shop.files().read(program / R"(novo\leia.txt)"), "nosso");
}

INSTANTIATE_TEST_SUITE_P(EveryJob, FoldersInsideOurs, testing::ValuesIn(makers),
                         [](const testing::TestParamInfo<FolderMaker>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace orvak::maintenance
