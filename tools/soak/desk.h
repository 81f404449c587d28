#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/access/permissions.h"
#include "common/installation/company_list.h"
#include "demo/installation.h"
#include "drive/unattended_shell.h"
#include "peers/peers.h"
#include "platform/base/text.h"
#include "platform/forms/autopilot.h"
#include "soak/inspection.h"

// What the kinds of the names family that work a job as a user would share.
namespace orvak::soak::names {

/// The program at work on an installation in this process, worked through its window as a user would, with the
/// stand-ins of the outside programs and the bank.
class Desk {
public:
    explicit Desk(const std::string& root)
        : files_{drivesAt(root)},
          shell_{files_, opened_},
          standIns_{files_, clock_},
          station_{{files_, clock_, shell_, standIns_, &desktop_}, common::listCompanies(files_).front()} {
        station_.readSwitches();
        station_.admit({demo::userName, demo::userCode}, common::Permissions{});
    }

    common::Station& station() { return station_; }
    const os::FileSystem& files() const { return files_; }

    /// Runs the job to its end: `answer` is handed each screen and question and presses what the user would; a
    /// message that it leaves is read and closed with Enter. Answers the messages, and the failure that ended the job.
    struct Shown {
        std::vector<std::string> messages;
        std::string failure;
    };
    Shown work(const std::function<void()>& job,
               const std::function<bool(const forms::Snapshot&, forms::Autopilot&)>& answer) {
        Shown shown;
        try {
            pilot_.start(job);
            for (int step = 0; pilot_.running() && step < 40; ++step) {
                const forms::Snapshot top = pilot_.snapshot();
                if (answer(top, pilot_)) continue;
                if (top.kind == forms::Snapshot::Kind::message) {
                    shown.messages.push_back(top.message);
                    pilot_.press({forms::Key::enter});
                } else {
                    pilot_.press({forms::Key::escape});
                }
            }
            if (pilot_.running()) shown.failure = "the job never ended:\n" + pilot_.snapshot().describe();
        } catch (const std::exception& error) {
            shown.failure = error.what();
        }
        return shown;
    }

private:
    os::FileSystem files_;
    SystemClock clock_;
    std::ostringstream opened_;
    drive::UnattendedShell shell_;
    peers::Peers standIns_;
    forms::Desktop desktop_;
    common::Station station_;
    // Stops the job before the station goes.
    forms::Autopilot pilot_{desktop_};
};

inline bool anyWith(const std::vector<std::string>& messages, std::string_view part) {
    return std::ranges::any_of(messages, [&](const std::string& message) { return contains(message, part); });
}

inline void link(const os::FileSystem& files, const os::Path& name, const os::Path& target, bool hard) {
    const std::filesystem::path place = files.nativePath(name);
    std::filesystem::create_directories(place.parent_path());
    if (hard) {
        std::filesystem::create_hard_link(files.nativePath(target), place);
    } else if (files.isFolder(target)) {
        std::filesystem::create_directory_symlink(files.nativePath(target), place);
    } else {
        std::filesystem::create_symlink(files.nativePath(target), place);
    }
}

}  // namespace orvak::soak::names
