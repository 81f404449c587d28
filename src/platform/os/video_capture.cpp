#include "platform/os/video_capture.h"

namespace orvak::os {
namespace {

class NoDevice final : public VideoCapture {
public:
    bool connect() override { return false; }
    void disconnect() override {}
    bool hasOverlay() override { return false; }
    VideoFormat format() override { return {}; }
    void startPreview(int /*rateMs*/, bool /*overlay*/) override {}
    void stopPreview() override {}
    void grabFrame() override {}
    bool saveBitmap(const Path& /*file*/) override { return false; }
    void formatDialog() override {}
};

}  // namespace

std::unique_ptr<VideoCapture> openVideoCapture() {
    return std::make_unique<NoDevice>();
}

}  // namespace orvak::os
