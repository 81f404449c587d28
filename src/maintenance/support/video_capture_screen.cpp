#include "maintenance/support/video_capture_screen.h"

#include <algorithm>

#include "common/station/station.h"
#include "platform/base/format.h"
#include "platform/forms/form.h"

namespace orvak::maintenance {
namespace {

// The picture stands right of the buttons, at this place.
constexpr int pictureLeft = 120;
constexpr int pictureTop = 5;
constexpr int rightMargin = 5;
constexpr int bottomMargin = 25;
constexpr int closeFromBottom = 60;
constexpr int narrowest = 320;
constexpr int lowest = 240;
constexpr int previewRateMs = 30;

}  // namespace

CaptureLayout captureLayout(os::VideoFormat format, CaptureLayout current) {
    if (format.width == 0 || format.height == 0) return current;
    const int width = std::max(narrowest, pictureLeft + format.width + rightMargin);
    const int height = std::max(lowest, pictureTop + format.height + bottomMargin);
    return {width, height, height - closeFromBottom};
}

os::Path newPictureFile(const common::Station& station, const os::Path& folder) {
    const DateTime now = station.clock().now();
    const std::string moment = format("{}{:02}{:02}{:02}", now.date.ymd(), now.hour, now.minute, now.second);
    for (int serial = 1;; ++serial) {
        const os::Path file = folder / format("pic{}{}.bmp", moment, serial);
        if (!station.files().exists(file)) return file;
    }
}

void showVideoCapture(common::Station& station, os::VideoCapture& device) {
    forms::Form form{station.desktop(), "video", "Using Video Capture"};
    CaptureLayout layout = startingCaptureLayout;
    form.size(layout.width, layout.height);
    bool connected = false;
    std::string picture;
    const auto fit = [&] {
        layout = captureLayout(device.format(), layout);
        form.size(layout.width, layout.height);
        const os::VideoFormat size = device.format();
        picture = size.width == 0 ? "" : format("{} x {}", size.width, size.height);
    };

    form.onOpen([&] {
        connected = device.connect();
        if (connected) fit();
        if (connected) device.startPreview(previewRateMs, device.hasOverlay());
    });
    forms::Panel& body = form.row();
    forms::Panel& buttons = body.column();
    buttons.button("Quadro", [&] { device.grabFrame(); })
        .enabledWhen([&] { return connected; })
        .hint("Updates the frame");
    buttons.button("Video", [&] { device.startPreview(previewRateMs, device.hasOverlay()); })
        .enabledWhen([&] { return connected; })
        .hint("Turns preview mode on");
    buttons
        .button("Save to BMP",
                [&] { static_cast<void>(device.saveBitmap(newPictureFile(station, station.folders().company))); })
        .hint("Saves current frame to BMP file");
    buttons
        .button("Format",
                [&] {
                    device.formatDialog();
                    fit();
                })
        .hint("Displays available formats");
    buttons.button("Fechar", [&] { form.close(); });
    body.label([&] { return picture; });
    form.run();
    device.stopPreview();
    device.disconnect();
}

}  // namespace orvak::maintenance
