/*
 * Runs `takeDroppedPhoto` on files laid in the shop's photo folder and checks what the photo table
 * holds and which files are left. The photo hook is replaced in each test, once by a recorder of
 * the codes it is given. The cases cover the number of pictures, the kinds of directory entry that
 * do not count as one, and the size limit.
 */
#include "common/screens/customer_photo.h"

#include <filesystem>

#include <sys/stat.h>

#include "common/station/hooks.h"
#include "data/tables/fotocli.h"
#include "platform/base/format.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using testing::ElementsAre;
using CustomerPhoto = support::ShopTest;

TEST_F(CustomerPhoto, IsTakenWhenItIsTheOnlyPictureAndTheFirst) {
    std::vector<std::string> shown;
    station.hooks().showCustomerPhoto = [&](const std::string& customer) { shown.push_back(customer); };
    const os::Path folder = station.folders().photos();
    // The explicit length of 6 keeps what follows the NUL, where a plain C string would end after
    // "BM". The last blank must survive storage too.
    const std::string picture{"BM\0\xFF\x81 ", 6};

    shop.files().write(folder / "ana.bmp", picture);
    takeDroppedPhoto(station, "0100001");
    shop.files().write(folder / "outra.bmp", "BM2");
    // This customer already has a photo, so the new file stays where it is, but the hook is still
    // called.
    takeDroppedPhoto(station, "0100001");
    shop.files().write(folder / "terceira.bmp", "BM3");
    // Two pictures now lie in the folder, so the call returns before the hook and 0100002 is
    // missing from `shown`.
    takeDroppedPhoto(station, "0100002");

    EXPECT_THAT(shop.column(data::fotocli::table, data::fotocli::foto), ElementsAre(picture));
    EXPECT_THAT(shop.root.names(folder / "*.*"), ElementsAre("outra.bmp", "terceira.bmp"));
    EXPECT_THAT(shown, ElementsAre("0100001", "0100001"));
}

TEST_F(CustomerPhoto, ALinkAnotherNameOfAFileOrAPipeInTheFolderIsNoPicture) {
    station.hooks().showCustomerPhoto = [](const std::string&) {};
    const os::Path folder = station.folders().photos();
    shop.root.put("C:\\GUARDADO\\segredo.txt", "segredo");
    // The link is the only entry here; if it counted as a picture, the text it leads to would be
    // stored as the photo.
    shop.root.link(folder / "atalho.bmp", "C:\\GUARDADO\\segredo.txt");
    takeDroppedPhoto(station, "0100001");
    EXPECT_THAT(shop.column(data::fotocli::table, data::fotocli::foto), testing::IsEmpty());

    const auto native = [&](const os::Path& path) { return shop.files().nativePath(path); };
    // A hard link is no symbolic link but a second name of the same file, and it must be passed
    // over as well.
    std::filesystem::create_hard_link(native("C:\\GUARDADO\\segredo.txt"), native(folder / "outro.bmp"));
    // Opening a pipe that has no writer would normally block the reader, so it has to be left out
    // before any read.
    ASSERT_EQ(::mkfifo(native(folder / "fila.bmp").c_str(), 0600), 0);
    shop.files().write(folder / "ana.bmp", "BM1");
    // Four BMP names lie in the folder but only `ana.bmp` counts, so the test for exactly one
    // picture passes.
    takeDroppedPhoto(station, "0100001");
    EXPECT_THAT(shop.column(data::fotocli::table, data::fotocli::foto), ElementsAre("BM1"));
    EXPECT_THAT(shop.root.names(folder / "*.*"), ElementsAre("atalho.bmp", "fila.bmp", "outro.bmp"));
    EXPECT_EQ(shop.files().read("C:\\GUARDADO\\segredo.txt"), "segredo");
}

TEST_F(CustomerPhoto, APictureLargerThanAnyPhotoIsRefusedByNameUnreadAndLeft) {
    station.hooks().showCustomerPhoto = [](const std::string&) {};
    const os::Path picture = station.folders().photos() / "ana.bmp";
    shop.files().write(picture, "BM");
    const std::uint64_t size = std::uint64_t{314} << 20;
    // Resizing gives the file its length without writing the content: 314 << 20 is 329252864
    // bytes, above the limit of 64 << 20, which is 67108864.
    std::filesystem::resize_file(shop.files().nativePath(picture), size);
    cashier.start([&] { takeDroppedPhoto(station, "0100001"); });
    cashier.expectMessage(
        format("O arquivo {} tem 314.0 MB ({} bytes), mais do que qualquer arquivo desse tipo: não foi "
               "lido",
               picture.text(), size));
    cashier.expectFinished();
    EXPECT_THAT(shop.column(data::fotocli::table, data::fotocli::foto), testing::IsEmpty());
    EXPECT_EQ(shop.files().size(picture), size);
}

}  // namespace
}  // namespace orvak::common
