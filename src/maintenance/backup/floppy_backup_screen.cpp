/*
 * Shows the form from which a set of diskettes is written or read back. Two buttons lead to one
 * private method, which gathers the drive chosen, the folder to restore into and a set of options,
 * and then calls the backup or the restore. While that runs, it calls back into the screen object
 * to change the status line and to put questions, so the object must outlive the call;
 * showFloppyBackup keeps it alive by waiting for the form to close.
 */
#include "maintenance/backup/floppy_backup_screen.h"

#include <random>

#include "maintenance/backup/floppy_backup.h"
#include "platform/base/format.h"
#include "platform/forms/form.h"

namespace orvak::maintenance {
namespace {

/// The folder whose files a backup copies.
const os::Path sourceFolder{"C:\\tmpcop"};
/// `sgcapppre`, `sgcapptitle`.
constexpr std::string_view namePrefix = "xxx";
constexpr std::string_view messageTitle = "Título da mensagem";

/// The folder to restore into, as the user types it; empty when given up.
os::Path askTargetFolder(common::Station& station) {
    std::string typed;
    forms::Form form{station.desktop(), "pastarestaura", std::string{floppy::formTitle(false)}};
    // Leaving the form's one field accepts it, so this form needs no button. Closed in another way
    // it gives the empty path, which restore answers with a message and the outcome cancelled.
    form.text("Restaurar na pasta", typed, 60).onLeave([&form] { return form.accept(); });
    return form.run() ? os::Path{typed} : os::Path{};
}

class FloppyBackupScreen {
public:
    explicit FloppyBackupScreen(common::Station& station)
        : station_{station}, drives_{station.files().removableDrives()} {}

    void run() {
        forms::Form form{station_.desktop(), "easyback", std::string{floppy::formTitle(false)}};
        form.dropDown("Selecione o Drive", drive_, drives_.empty() ? std::vector<std::string>{""} : drives_);
        form.display("", status_, 60).named("situacao");
        auto& buttons = form.buttons();
        buttons.button("Copiar", [this] { run(Operation::backUp); });
        buttons.button("Restaurar", [this] { run(Operation::restore); });
        buttons.button("Cancelar", [&form] { form.close(); });
        form.run();
    }

private:
    enum class Operation { backUp, restore };

    void run(Operation operation) {
        const os::Path target = operation == Operation::restore ? askTargetFolder(station_) : os::Path{};
        // Without a removable drive the operation still runs, and waits for a diskette that cannot come.
        const os::Path drive =
            drives_.empty() ? os::Path{} : os::Path{drives_[static_cast<std::size_t>(std::max(drive_, 0))] + "\\"};
        // An entry "A:" of the list becomes the folder "A:\" here. drive_ is an index that may be
        // negative, which counts as the first entry.
        const floppy::Options options = optionsFor(drive);
        // The outcome is dropped because the operation has already told the user about it through
        // ask.
        std::ignore =
            operation == Operation::backUp ? floppy::backUp(options, sourceFolder) : floppy::restore(options, target);
    }

    // Built anew for each operation, so that each gets a working folder with its own random
    // digits. The callbacks hold this screen, not copies of its members.
    floppy::Options optionsFor(const os::Path& drive) {
        const Date day = station_.day();
        std::random_device random;
        const os::Path temporary = station_.folders().program.drive() + "\\";
        // The zeros keep the day at eight digits: 5 March 2026 gives 20260305.
        const std::string dayDigits = format("{:04}{:02}{:02}", day.year(), day.month(), day.day());
        // The drive's size is measured once a diskette is in.
        return {.files = station_.files(),
                .drive = {drive},
                .working = floppy::workingFolder(temporary, dayDigits, random()),
                .prefix = std::string{namePrefix},
                .ask = [this](const std::string& text, forms::Buttons buttons) { return ask(text, buttons); },
                .status = [this](const std::string& text) { status_ = text; },
                .programFolders = station_.folders().own()};
    }

    forms::Answer ask(const std::string& text, forms::Buttons buttons) const {
        // Only a file that cannot be reached offers Retry, with the stop sign.
        const bool failed = buttons == forms::Buttons::retryCancel;
        if (failed) station_.desktop().beep();
        return station_.desktop().ask(
            text, buttons,
            {.title = std::string{messageTitle}, .icon = failed ? forms::Icon::error : forms::Icon::none});
    }

    common::Station& station_;
    std::vector<std::string> drives_;
    // Index into drives_, written by the drop-down. With no drives the list shows one blank entry,
    // and the index must not be used on drives_.
    int drive_ = 0;
    std::string status_;
};

}  // namespace

void showFloppyBackup(common::Station& station) {
    FloppyBackupScreen{station}.run();
}

}  // namespace orvak::maintenance
