#include "maintenance/backup/backup.h"

#include <fstream>

#include "data/tables/senhaser.h"
#include "platform/archive/zip.h"
#include "platform/base/attempt.h"
#include "support/shop/shop.h"

namespace orvak::maintenance {
namespace {

using support::Key;
using testing::Contains;
using testing::Not;

class Backup : public support::ShopTest {
protected:
    std::vector<std::string> packed() {
        std::vector<std::string> names;
        for (const auto& member : archive::members(shop.files(), "C:\\LER\\LI030110.ZIP").value()) {
            names.push_back(member.name);
        }
        return names;
    }
};

TEST_F(Backup, HoldsTheTablesOfNowAndNothingOfAnEarlierArchive) {
    const os::Path gone = station.folders().network / "velha.dbf";
    shop.files().write(gone, "x");
    cashier.start([&] { makeBackup(station); }).expectMessage("Copia de Seguranca gravada em C:\\LER\\LI030110.ZIP");
    cashier.expectFinished();
    EXPECT_THAT(packed(), testing::IsSupersetOf({"velha.dbf", "estoque.dbf", "CONFIG.INI"}));

    shop.files().copy("C:\\LER\\LI030110.ZIP", station.folders().network / "backup.zip");
    shop.files().remove(gone);
    cashier.start([&] { makeBackup(station); }).expectMessage("Copia de Seguranca gravada em C:\\LER\\LI030110.ZIP");
    cashier.expectFinished();
    EXPECT_THAT(packed(), Not(Contains("velha.dbf")));
    EXPECT_THAT(packed(), Not(Contains(testing::EndsWith(".idx"))));
    EXPECT_THAT(packed().back(), testing::EndsWith(".fpt"));
}

/// A stray file whose name differs from a table's only in case is left out, told by name, and the archive holds the
/// table that the program works on; twins of which neither is ours are refused naming both, and nothing is packed.
TEST_F(Backup, TakesTheTableThatTheProgramOpensOfTwoNamesThatDifferOnlyInCase) {
    const os::Path network = station.folders().network;
    const os::Path table = station.file(data::senhaser::table).path();
    ASSERT_EQ(table.name(), "SENHASER.dbf");
    const std::string real = shop.files().read(table);
    // Planted by its own spelling: the program's names reach the table whatever their case.
    const auto plant = [&](const std::string& name, const std::string& bytes) {
        std::ofstream{shop.files().nativePath(network) + "/" + name, std::ios::binary} << bytes;
    };
    plant("senhaser.dbf", "a stray file");
    cashier.start([&] { makeBackup(station); });
    cashier.expectMessage(format("{} tem o nome de {}, a não ser por maiúsculas e minúsculas, e ficou fora da cópia.",
                                 network / "senhaser.dbf", table));
    cashier.expectMessage("Copia de Seguranca gravada em C:\\LER\\LI030110.ZIP").expectFinished();
    EXPECT_THAT(packed(), Contains("SENHASER.dbf"));
    EXPECT_THAT(packed(), Not(Contains("senhaser.dbf")));
    const os::Path unpacked = "C:\\TEMP\\unpacked";
    archive::unpack(shop.files(), "C:\\LER\\LI030110.ZIP", unpacked).value();
    EXPECT_EQ(shop.files().read(unpacked / "SENHASER.dbf"), real);

    plant("NOTAS.ini", "one");
    plant("notas.INI", "another");
    shop.files().remove("C:\\LER\\LI030110.ZIP");
    Result<void> made;
    cashier.start([&] { made = attempt([&] { makeBackup(station); }); });
    while (cashier.running() && cashier.screen().kind == forms::Snapshot::Kind::message) cashier.press(Key::enter);
    cashier.expectFinished();
    ASSERT_FALSE(made);
    EXPECT_THAT(made.error().message(), testing::AllOf(testing::HasSubstr((network / "NOTAS.ini").text()),
                                                       testing::HasSubstr((network / "notas.INI").text())));
    EXPECT_FALSE(shop.files().exists("C:\\LER\\LI030110.ZIP"));
}

/// What a backup of this terminal that a kill cut short left, today or another day, goes at its next run; another
/// terminal's and every other file stay.
TEST_F(Backup, SweepsWhatABackupCutShortLeftOfItsOwnArchives) {
    const os::Path folder = "C:\\LER";
    shop.files().makeFolder(folder);
    const std::vector<std::string> dead{"LI030110.ZIP.0a1b2c3d.new", "LI020101.ZIP.ffee0011.new.Ab12Cd"};
    const std::vector<std::string> kept{"LI030210.ZIP.0a1b2c3d.new", "LI020101.ZIP", "OUTRO.ZIP.0a1b2c3d.new"};
    for (const std::string& name : dead) shop.files().write(folder / name, "cut short");
    for (const std::string& name : kept) shop.files().write(folder / name, "kept");
    cashier.start([&] { makeBackup(station); }).expectMessage("Copia de Seguranca gravada em C:\\LER\\LI030110.ZIP");
    cashier.expectFinished();
    for (const std::string& name : dead) EXPECT_FALSE(shop.files().exists(folder / name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(shop.files().read(folder / name), "kept") << name;
}

/// A system type that cannot begin a file's name is refused naming its key, and no archive is made anywhere.
TEST_F(Backup, RefusesASystemTypeThatWouldNameAnotherFolder) {
    for (const char* kind : {R"(..\..\Y)", R"(..\ORVAK-E\dados\X)", R"(C:\TMP\Z)", R"(\\server\x)", "A/B"}) {
        SCOPED_TRACE(kind);
        shop.switches().tipodesistema = kind;
        const std::vector<std::string> before = shop.root.everyFile();
        Result<void> made;
        cashier.start([&] { made = attempt([&] { makeBackup(station); }); }).expectFinished();
        ASSERT_FALSE(made);
        EXPECT_EQ(made.error().number(), ErrorNumber::refused);
        EXPECT_EQ(made.error().message(),
                  format("Tipo de sistema [0038] do CONFIG.INI não serve para nome de arquivo em C:\\LER: {}", kind));
        EXPECT_EQ(shop.root.everyFile(), before);
    }
}

}  // namespace
}  // namespace orvak::maintenance
