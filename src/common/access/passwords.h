#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/station/station.h"

// A password alone says who someone is. The field `senha` holds a mark, a salt and the Argon2id digest of the password
// without its surrounding blanks, and that value is also the key of the user's row of permissions. Each account has a
// salt of its own, so that the same password never shows as the same value; finding one by its password therefore
// costs a digest for each account tried.
namespace orvak::common {

enum class Role {
    user,        ///< logs in; table `vissenh`
    supervisor,  ///< authorises; table `crsger`
};

/// A user or a supervisor, as the password forms ask for one.
struct Account {
    std::string name;
    std::string code;
    Date date;
    std::string password;
};

inline constexpr int longestPassword = 15;
/// What a password field takes: more than any password has, so that a longer one is refused rather than cut down.
inline constexpr int longestPasswordEntry = 2 * longestPassword;

/// Refuses a password that its field could not keep, saying how long one may be.
Result<void> checkPasswordLength(std::string_view typed);

/// The first row with this password. Letter case counts; blanks around it do not. A row that shares its salt with
/// another account's, as earlier versions stored them, is first given one of its own.
std::optional<tables::Row> findByPassword(const Station& station, Role role, std::string_view password);

/// Refuses a password that is blank, too long, or another's of the same role.
Result<void> addAccount(const Station& station, Role role, const Account& account);

/// Rewrites a row that `findByPassword` gave, refusing as `addAccount` does. A user's permissions follow him to the
/// new password; a supervisor keeps his stored date. Nothing is written when another terminal holds either row, nor
/// when it has renamed, redated, given another password to or deleted the account since it was found.
Result<void> changeAccount(const Station& station, Role role, const tables::Row& stored, const Account& account);

/// Admits the user who has this password, with his permissions. False when nobody has it.
[[nodiscard]] bool logIn(Station& station, std::string_view password);

/// The user's row of `KVRconf`, for the permission editors. One that blocks nothing is added if he has none.
tables::Row permissionRowOf(const Station& station, const tables::Row& user);

/// Replaces the passwords that an older folder holds in the clear. `logIn` does this too. It may be interrupted and
/// run again, and leaves for the next time a row that another terminal holds.
void protectStoredPasswords(const Station& station);

}  // namespace orvak::common
