#include "maintenance/backup/backup.h"

#include "platform/archive/zip.h"
#include "platform/base/attempt.h"
#include "support/shop/shop.h"

namespace orvak::maintenance {
namespace {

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
