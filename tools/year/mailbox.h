#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/path.h"

// The firm's shared network folder, through which the stores send their closings to the head office and the head
// office its transmission to the stores. The installations work in processes of their own and at their own pace: a
// file is put there aside and renamed into place, so a file that is there is whole, and whoever waits for one waits a
// bounded time, and not at all once its sender has ended.
namespace orvak::year {

class Mailbox {
public:
    /// The folder of the year that stands for the share, as the operating system names it.
    explicit Mailbox(const std::string& folder, std::chrono::seconds patience = std::chrono::minutes{15});

    /// The share as every installation names it, a mapped drive, and a box of it.
    static os::Path share();
    static os::Path box(std::string_view name);

    /// Lets the installation under `root` reach the share.
    void connect(const std::string& root) const;
    /// Makes the box, where a program is to write.
    void makeBox(std::string_view name) const;

    /// Puts `content` into the box under `name`, whole.
    void post(std::string_view box, std::string_view name, const std::string& content) const;
    /// Moves the file that a program wrote into the share at `from` to the box under `name`, in one rename.
    void moveIn(const os::Path& from, std::string_view box, std::string_view name) const;
    /// The file of the box, as the operating system names it.
    std::string nativePath(std::string_view box, std::string_view name) const;

    /// Waits for the box's `name` and answers its content; nothing, with `fault` told, when `sender` ended without
    /// posting it or it did not come within the patience.
    std::optional<std::string> await(std::string_view box, std::string_view name, std::string_view sender,
                                     std::string& fault) const;

    /// Marks `installation` as ended, so that nobody waits for it any longer.
    void markEnded(std::string_view installation) const;

private:
    bool ended(std::string_view installation) const;

    std::string folder_;
    std::chrono::seconds patience_;
};

}  // namespace orvak::year
