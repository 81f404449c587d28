#pragma once

#include <memory>

#include "platform/os/path.h"

namespace orvak::os {

/// The picture size that a capture driver reports; 0 while it is not known.
struct VideoFormat {
    int width = 0;
    int height = 0;
};

/// The first video-capture device of the PC, a webcam, as its driver is driven: connect, preview, grab a frame and
/// save it as a bitmap.
class VideoCapture {
public:
    virtual ~VideoCapture() = default;

    /// Whether the driver connected and says that its capture is initialised.
    virtual bool connect() = 0;
    virtual void disconnect() = 0;
    virtual bool hasOverlay() = 0;
    virtual VideoFormat format() = 0;
    /// The preview refreshes at that rate, in milliseconds; the overlay too where the driver has one.
    virtual void startPreview(int rateMs, bool overlay) = 0;
    virtual void stopPreview() = 0;
    virtual void grabFrame() = 0;
    /// Writes the current frame as a device-independent bitmap; false when no file was written.
    virtual bool saveBitmap(const Path& file) = 0;
    /// The driver's own dialog of video formats.
    virtual void formatDialog() = 0;
};

/// The PC's device. This build carries no capture driver, so it connects to nothing, and every request to it is let
/// pass, as a driver that is not there lets it.
std::unique_ptr<VideoCapture> openVideoCapture();

}  // namespace orvak::os
