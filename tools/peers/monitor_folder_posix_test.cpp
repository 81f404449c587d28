#include <filesystem>

#include "common/station/folders.h"
#include "data/tables/config.h"
#include "support/peers/shop_peers.h"

namespace orvak::peers {
namespace {

using MonitorFolder = support::ShopTest;

// The monitor's folder of the settings is a link into the company folder: the stand-in makes nothing through it,
// and the monitor of its own folder still serves.
TEST_F(MonitorFolder, IsNeverALinkThatTheStandInFollows) {
    const os::Path linked{"C:\\MONITOR"};
    std::filesystem::create_directory_symlink(shop.files().nativePath(station.folders().company),
                                              shop.files().nativePath(linked));
    shop.config(data::config::monitor, linked.text());
    const support::ShopPeers peers{shop};
    EXPECT_FALSE(shop.files().exists(station.folders().company / "ACBrMonitor.exe"));
    EXPECT_TRUE(shop.files().exists(os::Path{common::defaultMonitorFolder} / "ACBrMonitor.exe"));
}

}  // namespace
}  // namespace orvak::peers
