#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "common/station/folders.h"
#include "common/station/profile.h"
#include "common/station/titles.h"
#include "platform/base/clock.h"
#include "platform/os/file_system.h"
#include "platform/tables/table_file.h"

namespace orvak::forms {
class Desktop;
}

namespace orvak::os {
class Automation;
class Shell;
}  // namespace orvak::os

namespace orvak::common {

struct Hooks;       // common/station/hooks.h
class Permissions;  // common/access/permissions.h
struct Switches;    // common/settings/switches.h

/// The computer under a station. All of it must outlive the station.
struct Devices {
    os::FileSystem& files;
    const Clock& clock;
    os::Shell& shell;
    os::Automation& automation;
    /// Null in a program without screens.
    forms::Desktop* desktop = nullptr;
};

/// Who is logged in.
struct User {
    std::string name;  ///< `voper`
    std::string code;  ///< `vcodnom`, stamped into rows as their operator
};

/// The button of a question that Enter presses.
enum class Proposed { yes, no };

/// One PC at work for one company on one day: all that business code knows of the world around it.
class Station {
public:
    /// Reads nothing yet: the switches are the defaults, and nobody is logged in.
    Station(Devices devices, Company company);
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;
    ~Station();

    os::FileSystem& files() const { return devices_.files; }
    const Clock& clock() const { return devices_.clock; }
    os::Shell& shell() const { return devices_.shell; }
    os::Automation& automation() const { return devices_.automation; }
    forms::Desktop& desktop() const;
    const Devices& devices() const { return devices_; }

    // Where and when.

    const Company& company() const { return company_; }
    const Folders& folders() const { return folders_; }
    /// `rede`: whether the shared tables are another PC's.
    bool isTerminal() const { return folders_.network != folders_.company; }
    /// `vdatadia`, `vdt_alt`: the date on which the program started. It does not change at midnight.
    Date day() const { return day_; }
    /// For the month of `day()`.
    MonthFolders monthFolders() const;

    // Tables.

    /// Opens a table of the schema, shared, in the folder where it belongs. That is cheap: open it where it is needed.
    tables::Table open(const tables::TableDef& table) const;
    /// To create, remove or test it, or to have it exclusively.
    tables::TableFile file(const tables::TableDef& table) const;
    /// The same table in another folder: a store's, another company's, or this PC's own copy.
    tables::TableFile file(const tables::TableDef& table, const os::Path& folder) const;

    // Settings. The rows are read afresh at each call, and are blank while their table does not exist.

    /// This PC's settings.
    tables::Row config() const;
    /// The emitter of the documents, from the network folder.
    tables::Row filial() const;
    /// The company's own record.
    tables::Row empresa() const;
    /// Changes the first row of a table of one row, such as those three. Throws if another terminal keeps holding it.
    void change(const tables::TableDef& table, const std::function<void(tables::Row&)>& change) const;

    /// CONFIG.INI, as it was at the last `readSwitches`.
    const Switches& switches() const { return *switches_; }
    Switches& switches() { return *switches_; }
    /// A missing file leaves the defaults; a damaged one throws.
    void readSwitches();

    /// A password, access code or address of the installation, from ORVAK.INI in the program folder.
    /// To add one, add its line to resources/ORVAK.INI, whose value holds wherever the installed file lacks the key.
    /// Throws for a key that is in neither.
    std::string setting(std::string_view key) const;

    /// `vemp`: the company's number.
    const std::string& emp() const;
    /// `nterminal`: this PC's terminal number.
    std::string terminal() const;
    /// `vterminalfilial`: the branch number in this PC's own `filial`, or in the network's where it has none.
    std::string branchNumber() const;
    /// `vcgctmp`: that row's CNPJ as fourteen digits; empty when there is no `filial` at all.
    std::string cnpj() const;

    Profile profile() const;
    template <std::size_t count>
    bool has(const ProfileTrait<count>& trait) const {
        return profile().has(trait);
    }

    // Who.

    const User& user() const { return user_; }
    const Permissions& permissions() const { return *permissions_; }
    Permissions& permissions() { return *permissions_; }
    void admit(User user, Permissions permissions);

    // The operator.

    /// A message box with an OK button.
    void tell(std::string_view text, std::string_view title = versionTitle) const;
    /// The same box with the information sign.
    void inform(std::string_view text, std::string_view title = versionTitle) const;
    /// A question with Yes and No buttons; true for Yes.
    [[nodiscard]] bool ask(std::string_view text, Proposed proposed = Proposed::yes,
                           std::string_view title = versionTitle) const;
    /// The same question without the question mark.
    [[nodiscard]] bool askPlainly(std::string_view text, Proposed proposed = Proposed::yes) const;
    /// True for a success. A failure is shown in a message box, unless it is only that the user gave up.
    template <typename T>
    bool succeeded(const Result<T>& result) const {
        if (!result) tellFailure(result.error());
        return result.ok();
    }
    /// `if (auto row = station.locked(products.lock(byCodigo, code))) ...`
    /// Nothing, after showing `whenHeld`, if another terminal has the row. Other failures show their own message.
    [[nodiscard]] std::optional<tables::LockedRow> locked(Result<tables::LockedRow> attempt,
                                                          std::string_view whenHeld = rowInUseMessage) const;
    /// Closes every screen and ends the program, unwinding the stack on the way.
    [[noreturn]] void endProgram() const;

    // The folders above this one.

    const Hooks& hooks() const { return *hooks_; }
    Hooks& hooks() { return *hooks_; }

    /// The station's one `T`, for what must last the whole run, such as a sender's components. It is made at first
    /// use, from the station if it takes one.
    template <typename T>
    T& kept() {
        std::shared_ptr<void>& slot = kept_[typeid(T)];
        if (!slot) {
            if constexpr (std::is_constructible_v<T, Station&> && !std::is_aggregate_v<T>) {
                slot = std::make_shared<T>(*this);
            } else {
                slot = std::make_shared<T>();
            }
        }
        return *static_cast<T*>(slot.get());
    }

private:
    void tellFailure(const Error& error, std::string_view whenHeld = rowInUseMessage) const;
    std::optional<tables::Row> ownBranch() const;

    Devices devices_;
    Company company_;
    Folders folders_;
    Date day_;
    User user_;
    std::unique_ptr<Switches> switches_;
    std::unique_ptr<Permissions> permissions_;
    std::unique_ptr<Hooks> hooks_;
    std::map<std::type_index, std::shared_ptr<void>> kept_;
};

/// Marks every call to a screen or job that this version does not have, and tells the user so.
/// `what` is its name in the user's words: "Ficha do cliente".
void notAvailable(const Station& station, std::string_view what);

/// The company's own row of `filial`, a table that may hold the rows of several branches.
std::optional<tables::Row> branchRow(const tables::Table& branches, const std::string& company);

}  // namespace orvak::common
