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
Result<std::string> acceptPassword(const Table& accounts, std::string_view typed, const Row* owner) {
    if (isBlank(typed)) return refusal("Nao e Permitido Senha em Branco");
    if (auto fits = checkPasswordLength(typed); !fits) return fits.error();

    TypedPassword password{typed};
    const bool unchanged = owner && password.matches(owner->get(senha));
    if (!unchanged && firstWith(accounts, password)) return refusal("Esta senha não pode ser usada, escolha outra");
    return password.storedUnder(newSalt());
}

/// Whether a password stored now is the one that was read: the same value, or the digest that a password read in
/// the clear has been rewritten to since.
bool isSamePassword(const std::string& read, const std::string& now) {
    if (read == now || saltOf(read)) return read == now;
    TypedPassword clear{read};
    return clear.matches(now);
}

using StoredValueOf = std::function<std::string(TypedPassword&)>;

/// A row of permissions takes the very value of its user's row, which is its key.
std::string storedAsByItsUser(const Table& users, TypedPassword& password) {
    for (const Row& user : users.rows()) {
        if (saltOf(user[senha]) && password.matches(user[senha])) return user[senha];
    }
    return password.storedUnder(newSalt());
}

/// Whether another account's stored value has the salt of this one, so that the same password would show as the same
/// value: earlier versions gave a whole folder one salt. The row of permissions of a user is keyed by his very value.
bool sharesItsSalt(const Station& station, Role role, const Row& account) {
    const std::string value = account[senha];
    const auto salt = saltOf(value);
    if (!salt) return false;
    const auto sameSalt = [&](const Row& row) { return saltOf(row[senha]) == salt; };
    const auto another = [&](const Row& row) { return sameSalt(row) && row.number() != account.number(); };
    const auto othersFlags = [&](const Row& row) { return sameSalt(row) && row[senha] != value; };
    const Role otherRole = role == Role::user ? Role::supervisor : Role::user;
    return firstWhere(openAccounts(station, role), another) || firstWhere(openAccounts(station, otherRole), sameSalt) ||
           firstWhere(openPermissions(station), othersFlags);
}

/// An account found by its password gets a salt of its own where it shares one, and its user's permissions follow it
/// to the new value. Left for another time when another terminal holds either row or has changed it since it was read.
Row withOwnSalt(const Station& station, Role role, const Row& found, TypedPassword& password) {
    if (!sharesItsSalt(station, role, found)) return found;
    Table accounts = openAccounts(station, role);
    auto row = accounts.lock(found.number());
    if (!row || (*row)[senha] != found[senha]) return found;

    const std::string renewed = password.storedUnder(newSalt());
    if (role == Role::user) {
        Table permissions = openPermissions(station);
        if (const auto own = permissionsKeyedBy(permissions, found)) {
            if (!permissions.update(*own, [&](Row& flags) { flags.set(senha, renewed); })) return found;
        }
    }
    row->set(senha, renewed);
    row->commit();
    return accounts.read(found.number()).value_or(found);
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
    const auto found = firstWith(openAccounts(station, role), typed);
    if (!found) return found;
    return withOwnSalt(station, role, *found, typed);
}

Result<void> addAccount(const Station& station, Role role, const Account& account) {
    Table accounts = openAccounts(station, role);
    const auto stored = acceptPassword(accounts, account.password, nullptr);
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
    const auto password = acceptPassword(accounts, account.password, &*row);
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
    const auto found = firstWith(openAccounts(station, Role::user), typed);
    if (!found) return false;
    const Row user = withOwnSalt(station, Role::user, *found, typed);

    // Each row has its own salt: the row keyed by the user's value costs no digest.
    const Table permissions = openPermissions(station);
    auto flags = permissionsKeyedBy(permissions, user);
    if (!flags) flags = firstWith(permissions, typed);
    station.admit({user[usuario], user[codnom]}, flags ? Permissions{*flags} : Permissions{});
    return true;
}

Row permissionRowOf(const Station& station, const Row& user) {
    Table permissions = openPermissions(station);
    if (auto existing = permissionsKeyedBy(permissions, user)) return *existing;

    const auto added = permissions.append(permissions.blank().set(senha, user[senha]).set(usuario, user[usuario]));
    return permissions.read(added).value();
}

void protectStoredPasswords(const Station& station) {
    auto [users, permissions, supervisors] = tablesWithPasswords(station);
    const auto ownSalt = [](TypedPassword& password) { return password.storedUnder(newSalt()); };
    protectClearPasswords(users, ownSalt);
    protectClearPasswords(supervisors, ownSalt);
    // After the users, whose rows are the keys of the rows of permissions.
    protectClearPasswords(permissions, [&](TypedPassword& password) { return storedAsByItsUser(users, password); });
}

}  // namespace orvak::common
