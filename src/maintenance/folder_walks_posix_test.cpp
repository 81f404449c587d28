#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "common/station/computer.h"
#include "data/tables/segfech.h"
#include "exchange/closing/store_closing.h"
#include "exchange/closing/weekday_copy.h"
#include "exchange/stores/transmission.h"
#include "exchange/table_moves.h"
#include "maintenance/backup/backup.h"
#include "maintenance/purge/movement_purge.h"
#include "platform/archive/zip.h"
#include "support/shop/shop.h"

// Every job that walks the data folder takes its plain files, and nothing that a link, another name of a file or a
// pipe stands for, nor a copy that a start set aside for support.
namespace orvak::maintenance {
namespace {

namespace fs = std::filesystem;
using common::Station;
using support::Key;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// What a job took of a folder, by name.
using Taken = std::vector<std::string>;

Taken membersOf(const Station& station, const os::Path& archive) {
    Taken names;
    for (const archive::Member& member : archive::members(station.files(), archive).value())
        names.push_back(member.name);
    return names;
}

Taken namesIn(const Station& station, const os::Path& folder) {
    Taken names;
    for (const os::Path& file : station.files().list(folder / "*")) names.push_back(file.name());
    return names;
}

struct Walker {
    const char* job;
    std::function<os::Path(const Station&)> folder;
    /// How a file that the job walks is named, from its stem.
    std::function<std::string(std::string_view stem)> named;
    std::function<Taken(support::Shop&, const Station&)> run;
    /// Whether the job copies or packs what it takes, and so tells each file that it leaves out.
    bool copies = true;
};

void PrintTo(const Walker& walker, std::ostream* out) {
    *out << walker.job;
}

std::string table(std::string_view stem) {
    return std::string{stem} + ".dbf";
}

os::Path company(const Station& station) {
    return station.folders().company;
}

os::Path network(const Station& station) {
    return station.folders().network;
}

Taken closeTheStoresDay(support::Shop& shop, const Station& station) {
    static_cast<void>(shop.sale());
    const exchange::ClosingName name{station.day(), station.terminal(), ""};
    shop.files().write(station.folders().company / name.printedReport(), "FECHAMENTO\r\n");
    shop.add(data::segfech::table, "data|descricao\n" + station.day().ymd() + "|NAO COMPLETOU");
    EXPECT_EQ(exchange::runStoreClosing(station, name).value(), 1);
    Taken taken = namesIn(station, exchange::WeekdayCopy::folderOf(company(station), station.day()));
    std::ranges::move(membersOf(station, exchange::exchangeFolder / name.archive()), std::back_inserter(taken));
    return taken;
}

Taken packTheBackup(support::Shop&, const Station& station) {
    packDataFolder(station, "C:\\LER\\copia.zip").orThrow();
    return membersOf(station, "C:\\LER\\copia.zip");
}

Taken purgeTheMovement(support::Shop&, const Station& station) {
    purge::purgeMovement(station, station.day().plusMonths(-12)).orThrow();
    return namesIn(station, purge::archiveFolder(station));
}

Taken transmitToTheStores(support::Shop&, const Station& station) {
    exchange::transmitToStores(station, "").orThrow();
    return membersOf(station, exchange::exchangeFolder / std::string{exchange::transmissionArchive});
}

/// Takes the marks off a table file, and through a link would take them off the file that it leads to.
Taken clearTheMarks(support::Shop& shop, const Station& station) {
    common::clearTableAttributes(station, company(station));
    const fs::perms now = fs::status(shop.files().nativePath(company(station) / "ok.dbf")).permissions();
    return (now & fs::perms::owner_write) != fs::perms::none ? Taken{"ok.dbf"} : Taken{};
}

const Walker walkers[] = {
    {"the store's day closing", company, table, closeTheStoresDay},
    {"the backup", network, table, packTheBackup},
    {"the purge", company, table, purgeTheMovement},
    {"the transmission to the stores", network, [](std::string_view stem) { return "saldof" + table(stem); },
     transmitToTheStores},
    {"the marks cleared off the tables", company, table, clearTheMarks, false},
};

class FolderWalks : public support::ShopTest, public testing::WithParamInterface<Walker> {
protected:
    std::string native(const os::Path& path) { return shop.files().nativePath(path); }
};

TEST_P(FolderWalks, TakeThePlainFilesAndLeaveLinksPipesOtherNamesAndWhatWasSetAside) {
    const Walker& walker = GetParam();
    const os::Path folder = walker.folder(station);
    const os::Path outside = "C:\\FORA\\segredo.dbf";
    shop.files().makeFolder(outside.parent());
    shop.files().write(outside, "de fora");
    const auto name = [&](std::string_view stem) { return walker.named(stem); };
    shop.files().write(folder / name("ok"), "comum");
    shop.files().write(folder / name("x~recusada"), "guardada para o suporte");
    fs::create_symlink(native(outside), native(folder / name("fora")));
    fs::create_hard_link(native(outside), native(folder / name("outro")));
    ASSERT_EQ(::mkfifo(native(folder / name("fila")).c_str(), 0644), 0);
    for (const os::Path& file : {outside, folder / name("ok"), folder / name("x~recusada")}) {
        fs::permissions(native(file), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const auto lookOf = [&](const os::Path& path) {
        const fs::file_status status = fs::symlink_status(native(path));
        return std::pair{status.type(), status.permissions()};
    };
    const std::vector<os::Path> left{folder / name("fora"), folder / name("outro"), folder / name("fila"),
                                     folder / name("x~recusada"), outside};
    std::vector<std::pair<fs::file_type, fs::perms>> before;
    for (const os::Path& path : left) before.push_back(lookOf(path));

    Taken taken;
    cashier.start([&] { taken = walker.run(shop, station); });
    // Each file left out of a copy is told in a message of its own.
    while (cashier.running()) cashier.press(Key::enter);

    EXPECT_THAT(taken, Contains(name("ok")));
    for (const char* stem : {"fora", "outro", "fila", "x~recusada"}) EXPECT_THAT(taken, Not(Contains(name(stem))));
    for (std::size_t at = 0; at < left.size(); ++at) EXPECT_EQ(lookOf(left[at]), before[at]) << left[at];
    EXPECT_EQ(fs::read_symlink(native(folder / name("fora"))), native(outside));
    EXPECT_EQ(fs::hard_link_count(native(outside)), 2U);
    EXPECT_EQ(shop.files().read(outside), "de fora");
    EXPECT_EQ(shop.files().read(folder / name("x~recusada")), "guardada para o suporte");

    // A real table that also has a name elsewhere is no less missing from the copy: the user is told which.
    const auto told = [&](std::string_view stem) {
        return Contains(AllOf(HasSubstr(name(stem)), HasSubstr("não é um arquivo comum desta pasta e ficou fora")));
    };
    for (const char* stem : {"fora", "outro", "fila"}) {
        if (walker.copies) {
            EXPECT_THAT(cashier.transcript(), told(stem));
        } else {
            EXPECT_THAT(cashier.transcript(), Not(told(stem)));
        }
    }
    EXPECT_THAT(cashier.transcript(), Not(Contains(HasSubstr("x~recusada"))));
}

INSTANTIATE_TEST_SUITE_P(EveryJob, FolderWalks, testing::ValuesIn(walkers),
                         [](const testing::TestParamInfo<Walker>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace orvak::maintenance
