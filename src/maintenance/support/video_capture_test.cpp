#include "maintenance/support/video_capture_screen.h"
#include "support/shop/shop.h"

namespace orvak::maintenance {
namespace {

/// A camera that remembers what it was asked and writes a few bytes for a frame.
class StandInCamera final : public os::VideoCapture {
public:
    StandInCamera(os::FileSystem files, bool present) : files_{std::move(files)}, present_{present} {}

    bool connect() override { return present_; }
    void disconnect() override { asked.push_back("disconnect"); }
    bool hasOverlay() override { return false; }
    os::VideoFormat format() override { return present_ ? size : os::VideoFormat{}; }
    void startPreview(int rateMs, bool /*overlay*/) override { asked.push_back("preview " + std::to_string(rateMs)); }
    void stopPreview() override {}
    void grabFrame() override { asked.push_back("frame"); }
    bool saveBitmap(const os::Path& file) override {
        if (!present_) return false;
        files_.write(file, "BM");
        saved.push_back(file.name());
        return true;
    }
    void formatDialog() override { size = {160, 120}; }

    os::VideoFormat size{640, 480};
    std::vector<std::string> asked;
    std::vector<std::string> saved;

private:
    os::FileSystem files_;
    bool present_;
};

TEST(CaptureLayout, FitsTheWindowToThePictureButNeverBelowItsLeast) {
    struct Case {
        os::VideoFormat format;
        CaptureLayout expected;
    };
    for (const Case& c : {Case{{640, 480}, {765, 510, 450}}, Case{{160, 120}, {320, 240, 180}},
                          Case{{0, 480}, startingCaptureLayout}, Case{{640, 0}, startingCaptureLayout}}) {
        const CaptureLayout layout = captureLayout(c.format);
        EXPECT_EQ(layout.width, c.expected.width);
        EXPECT_EQ(layout.height, c.expected.height);
        EXPECT_EQ(layout.closeTop, c.expected.closeTop);
    }
}

class VideoCapture : public support::ShopTest {};

TEST_F(VideoCapture, PreviewsAndSavesEachFrameUnderANewName) {
    StandInCamera camera{shop.files(), true};
    cashier.start([&] { showVideoCapture(station, camera); }).expectScreen("video").screenshot("/tmp/video.png");
    EXPECT_EQ(cashier.screen().width, 765) << "fitted to the picture beside the buttons";
    EXPECT_EQ(cashier.screen().height, 510);
    EXPECT_EQ(cashier.screen().status, "Updates the frame");
    cashier.press(forms::Key::tab);
    EXPECT_EQ(cashier.screen().status, "Turns preview mode on");
    cashier.click("Quadro").click("Save to BMP").click("Save to BMP").click("Fechar").expectFinished();
    EXPECT_EQ(camera.asked, (std::vector<std::string>{"preview 30", "frame", "disconnect"}));
    ASSERT_EQ(camera.saved.size(), 2U);
    EXPECT_NE(camera.saved[0], camera.saved[1]);
    for (const std::string& name : camera.saved) {
        EXPECT_TRUE(name.starts_with("pic") && name.ends_with(".bmp")) << name;
        EXPECT_TRUE(shop.files().exists(station.folders().company / name));
    }
}

TEST_F(VideoCapture, WithoutADeviceOnlySavingAndTheFormatAreOffered) {
    StandInCamera camera{shop.files(), false};
    cashier.start([&] { showVideoCapture(station, camera); }).expectScreen("video");
    cashier.screenshot("/tmp/orvak-video.png");
    EXPECT_EQ(cashier.screen().width, 760) << "without a picture the window keeps its size at start";
    EXPECT_EQ(cashier.screen().height, 500);
    EXPECT_THROW(cashier.click("Quadro"), std::exception) << "disabled";
    EXPECT_EQ(cashier.screen().status, "Saves current frame to BMP file");
    cashier.press(forms::Key::tab);
    EXPECT_EQ(cashier.screen().status, "Displays available formats");
    cashier.click("Save to BMP").click("Format").press(forms::Key::escape).expectFinished();
    EXPECT_TRUE(camera.saved.empty());
}

}  // namespace
}  // namespace orvak::maintenance
