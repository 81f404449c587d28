#include "common/access/passwords.h"

#include <array>
#include <functional>

#include "common/access/permissions.h"
#include "common/access/stored_password.h"
#include "data/tables/crsger.h"
#include "data/tables/kvrconf.h"
#include "data/tables/vissenh.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

// The three tables have these fields under the same names.
using data::vissenh::codnom;
using data::vissenh::senha;
using data::vissenh::usuario;
using tables::Row;
using tables::Table;

Table openAccounts(const Station& station, Role role) {
    return station.file(role == Role::user ? data::vissenh::table : data::crsger::table).openOrCreate();
}

Table openPermissions(const Station& station) {
    return station.open(data::kvrconf::table);
}

std::array<Table, 3> tablesWithPasswords(const Station& station) {
    return {openAccounts(station, Role::user), openPermissions(station), openAccounts(station, Role::supervisor)};
}

/// No name is typed at login, so a salt for each row would cost a digest for each user. A folder has one salt.
std::string folderSalt(const Station& station) {
    for (const Table& table : tablesWithPasswords(station)) {
        for (const Row& row : table.rows()) {
            if (auto salt = saltOf(row[senha])) return *salt;
        }
    }
    return newSalt();
}

template <class Test>
std::optional<Row> firstWhere(const Table& table, Test test) {
    for (const Row& row : table.rows()) {
        if (test(row)) return row;
    }
    return std::nullopt;
}

std::optional<Row> firstWith(const Table& table, TypedPassword& password) {
    return firstWhere(table, [&](const Row& row) { return password.matches(row[senha]); });
}

std::optional<Row> permissionsKeyedBy(const Table& permissions, const Row& user) {
    return firstWhere(permissions, [&](const Row& row) { return row[senha] == user[senha]; });
}

/// The value to store for a new password. `owner` may already have it.
Result<std::string> acceptPassword(const Station& station, const Table& accounts, std::string_view typed,
                                   const Row* owner) {
    if (isBlank(typed)) return refusal("Nao e Permitido Senha em Branco");
    if (auto fits = checkPasswordLength(typed); !fits) return fits.error();

    TypedPassword password{typed};
    const bool unchanged = owner && password.matches(owner->get(senha));
    if (!unchanged && firstWith(accounts, password)) return refusal("Esta senha não pode ser usada, escolha outra");
    return password.storedUnder(folderSalt(station));
}

/// Whether a password stored now is the one that was read: the same value, or the digest that a password read in
/// the clear has been rewritten to since.
bool isSamePassword(const std::string& read, const std::string& now) {
    if (read == now || saltOf(read)) return read == now;
    TypedPassword clear{read};
    return clear.matches(now);
}

using StoredValueOf = std::function<std::string(TypedPassword&)>;

/// A row of permissions takes the very value of its user's row, whose salt need not be the folder's: rows brought from
/// another folder keep theirs, and two terminals converting at once may each have chosen one.
std::string storedAsByItsUser(const Table& users, TypedPassword& password, const std::string& folderSalt) {
    for (const Row& user : users.rows()) {
        if (saltOf(user[senha]) && password.matches(user[senha])) return user[senha];
    }
    return password.storedUnder(folderSalt);
}

/// Leaves for the next time a row that another terminal holds.
void protectClearPasswords(Table& table, const StoredValueOf& storedValueOf) {
    const auto isClear = [](const Row& row) { return !isBlank(row[senha]) && !saltOf(row[senha]); };
    // A deleted row gives its password away as well as any other.
    for (const Row& found : table.rows().withDeleted()) {
        if (!isClear(found)) continue;
        auto row = table.lock(found.number());
        if (!row || !isClear(*row)) continue;
        TypedPassword password{row->get(senha)};
        row->set(senha, storedValueOf(password));
        row->commit();
    }
}

}  // namespace

Result<void> checkPasswordLength(std::string_view typed) {
    if (length(trim(typed)) <= longestPassword) return {};
    return refusal(format("A senha pode ter no máximo {} caracteres", longestPassword));
}

std::optional<Row> findByPassword(const Station& station, Role role, std::string_view password) {
    TypedPassword typed{password};
    return firstWith(openAccounts(station, role), typed);
}

Result<void> addAccount(const Station& station, Role role, const Account& account) {
    Table accounts = openAccounts(station, role);
    const auto stored = acceptPassword(station, accounts, account.password, nullptr);
    if (!stored) return stored.error();

    Row row = accounts.blank();
    row.set(usuario, account.name).set(codnom, account.code).set(data::vissenh::data, account.date);
    accounts.append(row.set(senha, *stored));
    return {};
}

Result<void> changeAccount(const Station& station, Role role, const Row& stored, const Account& account) {
    protectStoredPasswords(station);
    Table accounts = openAccounts(station, role);
    const tables::FieldSpec shown[] = {usuario, codnom, data::vissenh::data};
    auto row = accounts.lockAsRead(stored, shown);
    if (!row) return row.error();
    if (!isSamePassword(stored[senha], (*row)[senha])) return tables::changedSinceRead();
    const auto password = acceptPassword(station, accounts, account.password, &*row);
    if (!password) return password.error();

    if (role == Role::user) {
        row->set(data::vissenh::data, account.date);
        Table permissions = openPermissions(station);
        if (const auto own = permissionsKeyedBy(permissions, *row)) {
            const auto moved =
                permissions.update(*own, [&](Row& flags) { flags.set(senha, *password).set(usuario, account.name); });
            if (!moved) return moved;
        }
    }
    row->set(usuario, account.name).set(codnom, account.code).set(senha, *password);
    row->commit();
    return {};
}

bool logIn(Station& station, std::string_view password) {
    protectStoredPasswords(station);
    TypedPassword typed{password};
    const auto user = firstWith(openAccounts(station, Role::user), typed);
    if (!user) return false;

    const auto flags = firstWith(openPermissions(station), typed);
    station.admit({user->get(usuario), user->get(codnom)}, flags ? Permissions{*flags} : Permissions{});
    return true;
}

Row permissionRowOf(const Station& station, const Row& user) {
    Table permissions = openPermissions(station);
    if (auto existing = permissionsKeyedBy(permissions, user)) return *existing;

    const auto added = permissions.append(permissions.blank().set(senha, user[senha]).set(usuario, user[usuario]));
    return permissions.read(added).value();
}

void protectStoredPasswords(const Station& station) {
    const std::string salt = folderSalt(station);
    auto [users, permissions, supervisors] = tablesWithPasswords(station);
    const auto folderWide = [&salt](TypedPassword& password) { return password.storedUnder(salt); };
    protectClearPasswords(users, folderWide);
    protectClearPasswords(supervisors, folderWide);
    // After the users, whose rows are the keys of the rows of permissions.
    protectClearPasswords(permissions,
                          [&](TypedPassword& password) { return storedAsByItsUser(users, password, salt); });
}

}  // namespace orvak::common
