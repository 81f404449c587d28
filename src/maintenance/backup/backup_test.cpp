#include "maintenance/backup/backup.h"

#include "platform/archive/zip.h"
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
    cashier.start([&] { makeBackup(station); }).expectFinished();
    EXPECT_THAT(packed(), testing::IsSupersetOf({"velha.dbf", "estoque.dbf", "CONFIG.INI"}));

    shop.files().copy("C:\\LER\\LI030110.ZIP", station.folders().network / "backup.zip");
    shop.files().remove(gone);
    cashier.start([&] { makeBackup(station); }).expectFinished();
    EXPECT_THAT(packed(), Not(Contains("velha.dbf")));
    EXPECT_THAT(packed(), Not(Contains(testing::EndsWith(".idx"))));
    EXPECT_THAT(packed().back(), testing::EndsWith(".fpt"));
}

}  // namespace
}  // namespace orvak::maintenance
