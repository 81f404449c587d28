/*
 * Runs accounts end to end against the tables of a test folder: adding, changing and finding them
 * by password, logging in, and the permissions that a login brings. The station does the work,
 * while the shop seeds rows from text and reads columns and raw bytes back. The folder starts with
 * the user OPERADOR, whose password is "demo", and a supervisor with "chefe". A permission row is
 * tied to its user by the stored password, so several tests check that both tables change
 * together.
 */
#include "common/access/passwords.h"

#include "common/access/permissions.h"
#include "common/access/stored_password.h"
#include "data/tables/crsger.h"
#include "data/tables/kvrconf.h"
#include "data/tables/vissenh.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

namespace kvrconf = data::kvrconf;
namespace vissenh = data::vissenh;
using testing::HasSubstr;
using testing::Not;

class Passwords : public support::ShopTest {
protected:
    tables::Row user(std::string_view password) { return findByPassword(station, Role::user, password).value(); }
    std::string bytesOf(const tables::TableDef& table) { return shop.files().read(station.file(table).path()); }

    // Goes through `permissionRowOf`, which adds a row for a user who has none, so there is one to
    // set the flag on.
    void blockCustomers(const tables::Row& user) {
        const auto block = [](tables::Row& flags) { flags.set(kvrconf::c1, true); };
        station.open(kvrconf::table).update(permissionRowOf(station, user), block).orThrow();
    }
};

TEST_F(Passwords, OnlyTheWholePasswordOfAUserLogsIn) {
    ASSERT_TRUE(addAccount(station, Role::user, {"BIA", "002", {}, "Segredo de 15 c"}));
    EXPECT_THAT(bytesOf(vissenh::table), Not(HasSubstr("Segredo")));

    const std::string stored = shop.column(vissenh::table, vissenh::senha).back();
    // The first entry is the stored value itself: read from the table and typed in, it must not
    // open the account. The others differ in case, add a sixteenth character, belong to the
    // supervisor or are empty.
    for (const std::string& wrong : {stored, {"segredo de 15 c"}, {"Segredo de 15 cx"}, {"chefe"}, {""}}) {
        EXPECT_FALSE(logIn(station, wrong)) << wrong;
    }
    EXPECT_TRUE(logIn(station, " Segredo de 15 c "));
    EXPECT_EQ(station.user().name, "BIA");
    EXPECT_EQ(station.user().code, "002");
}

TEST_F(Passwords, RefusesOneThatIsBlankTooLongOrAnothers) {
    // The first is blank once trimmed, the second has sixteen characters where fifteen still pass,
    // and the third trims to the password OPERADOR already has.
    for (const char* refused : {" ", "dezesseis letras", "demo "}) {
        EXPECT_FALSE(addAccount(station, Role::user, {"BIA", "002", {}, refused})) << refused;
    }
    // "chefe" is the supervisor's, yet free for a user: a password has to be unique within its
    // role.
    ASSERT_TRUE(addAccount(station, Role::user, {"BIA", "002", {}, "chefe"}));
    EXPECT_FALSE(changeAccount(station, Role::user, user("chefe"), {"BIA", "002", {}, "demo"}));
    EXPECT_TRUE(changeAccount(station, Role::user, user("chefe"), {"BEATRIZ", "002", {}, "chefe"}));
    EXPECT_THAT(shop.column(vissenh::table, vissenh::usuario), testing::ElementsAre("OPERADOR", "BEATRIZ"));
}

TEST_F(Passwords, PermissionsFollowTheUserToANewPassword) {
    blockCustomers(user("demo"));
    ASSERT_TRUE(changeAccount(station, Role::user, user("demo"), {"NOVO NOME", "001", {}, "nova"}));

    EXPECT_FALSE(logIn(station, "demo"));
    ASSERT_TRUE(logIn(station, "nova"));
    EXPECT_TRUE(station.permissions().blocks(kvrconf::c1));
    EXPECT_EQ(permissionRowOf(station, user("nova"))[kvrconf::usuario], "NOVO NOME");
}

TEST_F(Passwords, NothingChangesWhileThePermissionsAreHeld) {
    // The lock lasts to the end of the test, so the permission row cannot be rewritten. The change
    // must then fail as a whole, since a new password in the user table alone would part the user
    // from his permissions.
    const auto held = station.open(kvrconf::table).lock(permissionRowOf(station, user("demo")));
    EXPECT_FALSE(changeAccount(station, Role::user, user("demo"), {"X", "001", {}, "nova"}));
    EXPECT_TRUE(logIn(station, "demo"));
}

TEST_F(Passwords, ASupervisorKeepsHisDate) {
    const auto stored = findByPassword(station, Role::supervisor, "chefe").value();
    // The date handed in is not taken over: the row still bears the station's day.
    ASSERT_TRUE(changeAccount(station, Role::supervisor, stored, {"DONA", "9", {2020, 1, 1}, "dona"}));
    EXPECT_EQ(findByPassword(station, Role::supervisor, "dona").value()[data::crsger::data], station.day());
}

TEST_F(Passwords, ThoseOfAnOlderFolderAreProtectedEachUnderItsOwnSaltAndKeepTheirPermissions) {
    shop.add(vissenh::table, "usuario|senha\nANTIGO|abacaxi\nSAIU|goiaba");
    // A removed row lets nobody in, but its password must leave the file too, which the byte check
    // below tests with "goiaba".
    station.open(vissenh::table).remove(shop.rows(vissenh::table).back()).orThrow();
    shop.add(kvrconf::table, "senha|c2|c11|nivelrec\nabacaxi|T|T|2");
    shop.add(data::crsger::table, "usuario|senha\nDONO|melancia");

    EXPECT_FALSE(logIn(station, "goiaba"));
    ASSERT_TRUE(logIn(station, "abacaxi"));
    EXPECT_TRUE(station.permissions().blocks(kvrconf::c2));
    // The row sets this flag, but `Permissions` clears it when it copies a row.
    EXPECT_FALSE(station.permissions().blocks(kvrconf::c11));
    EXPECT_EQ(station.permissions().receivables(), AccountAccess::readOnly);
    EXPECT_TRUE(findByPassword(station, Role::supervisor, "melancia"));

    const std::string all = bytesOf(vissenh::table) + bytesOf(kvrconf::table) + bytesOf(data::crsger::table);
    for (const char* clear : {"abacaxi", "goiaba", "melancia"}) EXPECT_THAT(all, Not(HasSubstr(clear)));
    const auto stored = shop.column(vissenh::table, vissenh::senha);
    EXPECT_NE(saltOf(stored.front()).value(), saltOf(stored.back()));
}

TEST_F(Passwords, TheSamePasswordIsNeverTheSameStoredValue) {
    ASSERT_TRUE(addAccount(station, Role::user, {"BIA", "002", {}, "chefe"}));
    const std::string supervisors = shop.column(data::crsger::table, data::crsger::senha).front();
    const std::string users = shop.column(vissenh::table, vissenh::senha).back();
    EXPECT_NE(saltOf(users).value(), saltOf(supervisors).value());
    EXPECT_NE(users, supervisors);
    ASSERT_TRUE(logIn(station, "chefe"));
    EXPECT_EQ(station.user().name, "BIA");
    // The lookup leaves the stored value alone, as no other account shares its salt.
    EXPECT_EQ(findByPassword(station, Role::supervisor, "chefe").value()[data::crsger::senha], supervisors);
}

/// Earlier versions kept one salt for the whole folder: an account takes its own when it is next used, and keeps
/// its permissions.
TEST_F(Passwords, AnAccountThatSharesItsSaltTakesItsOwnWhenItIsUsed) {
    // Two users and a supervisor share one salt. The supervisor's is renewed further down while
    // only OUTRO still has it, so sharing counts across both tables.
    const std::string user = TypedPassword{"abacaxi"}.storedUnder("abcd");
    const std::string supervisor = TypedPassword{"melancia"}.storedUnder("abcd");
    const std::string other = TypedPassword{"caju"}.storedUnder("abcd");
    shop.add(vissenh::table, "usuario|senha\nOUTRO|" + other + "\nANTIGO|" + user);
    shop.add(kvrconf::table, "senha|c2\n" + user + "|T");
    shop.add(data::crsger::table, "usuario|senha\nDONO|" + supervisor);

    ASSERT_TRUE(logIn(station, "abacaxi"));
    EXPECT_TRUE(station.permissions().blocks(kvrconf::c2));
    const std::string renewed = shop.column(vissenh::table, vissenh::senha).back();
    EXPECT_NE(saltOf(renewed).value(), "abcd");
    // The permission row has to follow the new value, or the next login would find no row for the
    // user.
    EXPECT_EQ(shop.column(kvrconf::table, kvrconf::senha).back(), renewed);
    EXPECT_EQ(shop.column(data::crsger::table, data::crsger::senha).back(), supervisor)
        << "only the account used changes";

    ASSERT_TRUE(findByPassword(station, Role::supervisor, "melancia"));
    EXPECT_NE(saltOf(shop.column(data::crsger::table, data::crsger::senha).back()).value(), "abcd");
    // The last to keep that salt is alone with it, and keeps it.
    ASSERT_TRUE(logIn(station, "caju"));
    EXPECT_EQ(shop.column(vissenh::table, vissenh::senha).at(1), other);
    ASSERT_TRUE(logIn(station, "abacaxi"));
    EXPECT_TRUE(station.permissions().blocks(kvrconf::c2));
    // The salt is his own by now, so a second login rewrites nothing.
    EXPECT_EQ(shop.column(vissenh::table, vissenh::senha).back(), renewed);
}

TEST_F(Passwords, PermissionsInTheClearTakeTheSaltOfTheirUserWhereTheFolderHasSeveral) {
    const std::string broughtIn = TypedPassword{"caju"}.storedUnder("zzzz");
    ASSERT_NE(saltOf(shop.column(vissenh::table, vissenh::senha).front()), "zzzz");
    shop.add(vissenh::table, "usuario|senha\nVINDO|" + broughtIn);
    shop.add(kvrconf::table, "senha|c2\ncaju|T");
    const std::size_t rows = station.open(kvrconf::table).recordCount();

    ASSERT_TRUE(logIn(station, "caju"));
    // The clear text is stored under the salt of the user it belongs to. Under OPERADOR's salt the
    // two values would differ and the row would be lost to its user.
    EXPECT_EQ(shop.column(kvrconf::table, kvrconf::senha).back(), broughtIn);
    EXPECT_TRUE(permissionRowOf(station, user("caju"))[kvrconf::c2]);
    EXPECT_EQ(station.open(kvrconf::table).recordCount(), rows);
}

TEST_F(Passwords, AUserWithoutARowIsHeldTighterThanOneWithANewRow) {
    // Without a row the default `Permissions` apply: `pcp2` closed and `excnota` at "N". `vendam1`
    // stays blank, which permits.
    ASSERT_TRUE(logIn(station, "demo"));
    EXPECT_TRUE(station.permissions().blocks(kvrconf::pcp2));
    EXPECT_TRUE(station.permissions().mayChangeClosedSale());
    EXPECT_FALSE(station.permissions().mayChangePrintedSale());

    // Called for its effect alone, which is to add the row.
    permissionRowOf(station, user("demo"));
    // Permissions are copied at login, so it takes another one to see the new row, whose `excnota`
    // is neither "N" nor "S".
    ASSERT_TRUE(logIn(station, "demo"));
    EXPECT_TRUE(station.permissions().mayChangePrintedSale());
    EXPECT_FALSE(station.permissions().mayReturnOnOldSale());
}

}  // namespace
}  // namespace orvak::common
