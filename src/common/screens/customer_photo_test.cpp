#include "common/screens/customer_photo.h"

#include "common/station/hooks.h"
#include "data/tables/fotocli.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using testing::ElementsAre;
using CustomerPhoto = support::ShopTest;

TEST_F(CustomerPhoto, IsTakenWhenItIsTheOnlyPictureAndTheFirst) {
    std::vector<std::string> shown;
    station.hooks().showCustomerPhoto = [&](const std::string& customer) { shown.push_back(customer); };
    const os::Path folder = station.folders().photos();
    const std::string picture{"BM\0\xFF\x81 ", 6};

    shop.files().write(folder / "ana.bmp", picture);
    takeDroppedPhoto(station, "0100001");
    shop.files().write(folder / "outra.bmp", "BM2");
    takeDroppedPhoto(station, "0100001");
    shop.files().write(folder / "terceira.bmp", "BM3");
    takeDroppedPhoto(station, "0100002");

    EXPECT_THAT(shop.column(data::fotocli::table, data::fotocli::foto), ElementsAre(picture));
    EXPECT_THAT(shop.root.names(folder / "*.*"), ElementsAre("outra.bmp", "terceira.bmp"));
    EXPECT_THAT(shown, ElementsAre("0100001", "0100001"));
}

}  // namespace
}  // namespace orvak::common
