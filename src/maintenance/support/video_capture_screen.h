#pragma once

#include "platform/os/path.h"
#include "platform/os/video_capture.h"

namespace orvak::common {
class Station;
}

namespace orvak::maintenance {

/// Where the capture window puts the picture, and how large the window becomes around it.
struct CaptureLayout {
    int width;
    int height;
    int closeTop;  ///< of "Fechar"
};

/// The window as it starts, before the driver reports a picture size.
inline constexpr CaptureLayout startingCaptureLayout{760, 500, 440};

/// Fitted to a picture of that format beside the buttons, never below 320 x 240; a size of 0 keeps `current`.
CaptureLayout captureLayout(os::VideoFormat format, CaptureLayout current = startingCaptureLayout);

/// `pic` + a part unique to the moment + `.bmp`, in the folder, for a file that is not there yet.
os::Path newPictureFile(const common::Station& station, const os::Path& folder);

/// `video`: shows the device's live picture, grabs frames and saves them as bitmaps in the company folder.
void showVideoCapture(common::Station& station, os::VideoCapture& device);

}  // namespace orvak::maintenance
