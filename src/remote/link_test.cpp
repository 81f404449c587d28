/*
 * Exercises the remote link against a running database server and against a local one that never
 * replies. The cases cover time limits, the swapped driver name, sealed and masked passwords,
 * column maps held against the remote schema, and values that try to pass for SQL. Tests that call
 * `Connection::connect` directly prepare the string themselves, a step that `answers` and
 * `inOneTransaction` do on their own.
 */
#include "remote/link.h"

#include <chrono>
#include <cstdlib>

#include "common/settings/sealed_settings.h"
#include "data/tables/apagar.h"
#include "data/tables/config.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "remote/notes.h"
#include "remote/parties.h"
#include "remote/remote_fixture.h"
#include "remote/remote_table.h"
#include "remote/titles.h"
#include "support/basics/local_server.h"

namespace orvak::remote {
namespace {

// Adds the opened form of the stored string, for the tests that connect directly and so bypass the
// step where the password is revealed.
class RemoteLinks : public RemoteTest {
protected:
    /// The copy's connection string as the server is given it: stored sealed, its password opened.
    std::string openedCopyDatabase() { return common::revealConnection(station.files(), copyDatabase(station)); }
};

using namespace std::chrono_literals;

/// How long the call took.
template <typename Call>
std::chrono::steady_clock::duration timed(const Call& call) {
    const auto started = std::chrono::steady_clock::now();
    call();
    return std::chrono::steady_clock::now() - started;
}

TEST_F(RemoteLinks, AServerThatSaysNothingAndAStatementUnansweredEndAtTheirTimeLimits) {
    const support::LocalServer silent{[](support::Conversation& client) { client.staySilent(); }};
    const std::string silentDatabase =
        format("DRIVER={{MySQL ODBC 3.51 Driver}};Server=127.0.0.1;Port={};Database=web;Uid=loja;PASSWORD={}",
               silent.port(), support::MariaDbServer::password());
    const odbc::TimeLimits limits{.connecting = 1s, .answering = 1s};
    // The bound of 5 seconds leaves room above the limit of 1 for a slow machine, yet still fails
    // if the wait has no limit.
    EXPECT_LT(timed([&] {
                  const auto link = odbc::Connection::connect(withInstalledDriver(station, silentDatabase), limits);
                  ASSERT_FALSE(link);
                  EXPECT_EQ(link.error().number(), ErrorNumber::connectionFailed);
              }),
              5s);
    auto link = odbc::Connection::connect(withInstalledDriver(station, server().connectionString()), limits);
    ASSERT_TRUE(link);
    // The statement would sleep 20 seconds, so an end before 10 shows that the answering limit cut
    // it off rather than the sleep running out.
    EXPECT_LT(timed([&] { EXPECT_FALSE(link->query("SELECT SLEEP(20)")); }), 10s);

    // The user is told, and the local tables stay as they were, within the limits that every connection has.
    const std::string before = shop.files().read(station.file(data::apagar::table).path());
    shop.config(data::config::conexao, silentDatabase);
    bool done = true;
    // `fetchPayables` is given no limits of its own, unlike the direct connections above; hence
    // the wider bound of 30 seconds.
    EXPECT_LT(timed([&] {
                  cashier.start([&] { done = fetchPayables(station, {.party = "00010"}); });
                  cashier.expectMessage(std::string{noConnectionMessage}).expectFinished();
              }),
              30s);
    EXPECT_FALSE(done);
    EXPECT_EQ(shop.files().read(station.file(data::apagar::table).path()), before);
}

TEST_F(RemoteLinks, ADataSourceWhoseServerSaysNothingEndsAtTheConnectingLimit) {
    const support::LocalServer silent{[](support::Conversation& client) { client.staySilent(); }};
    const std::string sources = shop.files().nativePath("C:\\odbc.ini");
    // Two sources: one points at the silent port, the other at the socket of the running server,
    // so the same file serves for the failure and for the success.
    shop.root.put("C:\\odbc.ini", format("[silencio]\nDriver=MariaDB Unicode\nServer=127.0.0.1\nPort={}\nDatabase=web\n"
                                         "[banco]\nDriver=MariaDB Unicode\nServer=localhost\nSocket={}\nDatabase=web\n",
                                         silent.port(), odbc::keywordValue(server().connectionString(), "SOCKET")));
    const char* const before = std::getenv("ODBCINI");
    // Copied because the pointer from `getenv` may no longer hold once `setenv` changes the
    // variable.
    const std::string kept = before ? before : "";
    ::setenv("ODBCINI", sources.c_str(), 1);
    EXPECT_LT(timed([&] {
                  // The password holds a semicolon and a closing brace, characters that could end
                  // a value early in a connection string, and no part of it may come back in the
                  // error.
                  const auto link = odbc::Connection::open({"silencio", "loja", "segredo;}x"}, {.connecting = 1s});
                  ASSERT_FALSE(link);
                  EXPECT_EQ(link.error().number(), ErrorNumber::connectionFailed);
                  EXPECT_THAT(link.error().message(), testing::Not(testing::HasSubstr("segredo")));
              }),
              5s);
    // One that answers is reached with the user and password given, whatever their characters.
    auto link = odbc::Connection::open({"banco", "loja", support::MariaDbServer::password()});
    ASSERT_TRUE(link) << link.error().message();
    EXPECT_TRUE(link->query("SELECT 1"));
    if (before) {
        ::setenv("ODBCINI", kept.c_str(), 1);
    } else {
        ::unsetenv("ODBCINI");
    }
}

TEST_F(RemoteLinks, EveryMappedColumnIsAColumnOfItsRemoteTable) {
    const struct {
        std::string table;
        ColumnMap map;
        // The count is fixed so that a field added to or lost from a map is noticed even while the
        // remaining names still match the remote ones.
        std::size_t count;
    } maps[] = {{"cliente", customerColumns(), 113},    {"forneced", supplierColumns(), 37},
                {"notasaid", noteHeaderColumns(), 237}, {"saida", noteItemColumns(), 61},
                {"receber", receivableColumns(), 50},   {"receber", wholeCopyColumns(), 55},
                {"apagar", payableColumns(), 26}};
    for (const auto& [table, map, count] : maps) {
        EXPECT_EQ(map.columns().size(), count) << table;
        const std::string columns =
            sql("SELECT LOWER(column_name) FROM information_schema.columns WHERE table_name = '" + table + "'");
        const std::vector<std::string> remote = splitLines(columns);
        for (const std::string& name : map.names()) {
            // Both sides are lowered, since MariaDB column names do not depend on case.
            EXPECT_NE(std::ranges::find(remote, lower(name)), remote.end()) << table << "." << name;
        }
    }
}

TEST_F(RemoteLinks, ValuesTravelAsParametersAndChangeNoStatement) {
    Result<odbc::Connection> link = odbc::Connection::connect(withInstalledDriver(station, openedCopyDatabase()));
    ASSERT_TRUE(link) << link.error().message();
    sql("INSERT INTO forneced (codigo, nm_for) VALUES ('1', 'UM'), ('2', 'DOIS')");
    RemoteTable suppliers{*link, "forneced", supplierColumns()};
    // Pasted into the statement, these texts would close the quote, start a second statement or
    // play a backslash against the quote. As parameters they match no `codigo`, so each select is
    // empty and each remove succeeds without touching a row.
    for (const std::string hostile : {"1' OR '1'='1", "1; DELETE FROM forneced; --", "\\' OR 1=1 #"}) {
        const Result<odbc::Answer> found = suppliers.select({{"codigo", hostile}});
        ASSERT_TRUE(found) << found.error().message();
        EXPECT_TRUE(found->rows.empty()) << hostile;
        EXPECT_TRUE(suppliers.remove({{"codigo", hostile}}));
    }
    EXPECT_EQ(sql("SELECT COUNT(*) FROM forneced"), "2\n");
}

TEST_F(RemoteLinks, TheOldDriverNameBecomesTheInstalledOneAndOthersStay) {
    EXPECT_EQ(withInstalledDriver(station, "DRIVER={MySQL ODBC 3.51 Driver};Server=x"),
              "DRIVER={" + support::MariaDbServer::driver() + "};Server=x");
    // The password holds the old driver's name too and comes first, so a plain search and replace
    // would change the wrong entry. The keyword's case and the blanks around the equals sign are
    // kept.
    EXPECT_EQ(withInstalledDriver(station, "Pwd=MySQL ODBC 3.51 Driver;driver = {MySQL ODBC 3.51 Driver}"),
              "Pwd=MySQL ODBC 3.51 Driver;driver = {" + support::MariaDbServer::driver() + "}");
    EXPECT_EQ(withInstalledDriver(station, "DRIVER={Outro};Server=x"), "DRIVER={Outro};Server=x");
    shop.setting("remoto.driver", "");
    EXPECT_EQ(withInstalledDriver(station, "DRIVER={MySQL ODBC 3.51 Driver};Server=x"),
              "DRIVER={MySQL ODBC 3.51 Driver};Server=x");
}

TEST_F(RemoteLinks, ThePasswordIsNeverShownNorInADiagnosis) {
    const std::string password = support::MariaDbServer::password();
    EXPECT_EQ(shownConnection("DRIVER={X};Server=a;PASSWORD=" + password + ";Uid=b"),
              "DRIVER={X};Server=a;PASSWORD=****;Uid=b");
    // The braces make `a;b` one value, so the mask must run to the closing brace and not stop at
    // the first semicolon. The blank before the equals sign stays; the one after it goes with the
    // value.
    EXPECT_EQ(shownConnection("Pwd = {a;b};Server=a"), "Pwd =****;Server=a");

    // The driver names the database in its complaint; the password must not come with it.
    const std::string named =
        replaceAll(withInstalledDriver(station, openedCopyDatabase()), "Database=web", "Database=" + password);
    // With the password standing as the database name, the driver repeats it outside any password
    // entry, so masking the connection string alone would not be enough.
    const Result<odbc::Connection> refused = odbc::Connection::connect(named);
    ASSERT_FALSE(refused);
    EXPECT_THAT(refused.error().message(), testing::HasSubstr("****"));
    EXPECT_THAT(refused.error().message(), testing::Not(testing::HasSubstr(password)));
}

TEST_F(RemoteLinks, APasswordInBracesIsReadWholeAsTheDriverReadsIt) {
    // Inside braces a doubled closing brace stands for one: `{Zz}};Yy;Xx}` reads as `Zz};Yy;Xx`,
    // semicolons included.
    const std::string braced = "{Zz}};Yy;Xx}";
    EXPECT_EQ(odbc::keywordValue("Server=a;PASSWORD=" + braced + ";Uid=b", "password"), "Zz};Yy;Xx");
    EXPECT_EQ(shownConnection("PASSWORD=" + braced), "PASSWORD=****");
    // Both password entries are masked, also `{}}}`, whose value is a single closing brace.
    EXPECT_EQ(shownConnection("Pwd=" + braced + ";Uid=b;Pwd={}}}"), "Pwd=****;Uid=b;Pwd=****");

    sql("CREATE USER 'chave'@'localhost' IDENTIFIED BY 'Zz};Yy;Xx';\nGRANT ALL ON web.* TO 'chave'@'localhost';");
    const std::string ours = withInstalledDriver(station, openedCopyDatabase());
    const std::string keyed = replaceAll(replaceAll(ours, "Uid=loja", "Uid=chave"),
                                         "PASSWORD=" + support::MariaDbServer::password(), "PASSWORD=" + braced);
    ASSERT_TRUE(odbc::Connection::connect(keyed));
    // The driver names the database in its complaint, braces undone.
    const Result<odbc::Connection> refused =
        odbc::Connection::connect(replaceAll(keyed, "Database=web", "Database=" + braced));
    ASSERT_FALSE(refused);
    EXPECT_THAT(refused.error().message(), testing::HasSubstr("****"));
    // Pieces of the password are looked for apart, since a mask that stopped at the brace or at a
    // semicolon would leave some of it showing.
    EXPECT_THAT(refused.error().message(), testing::Not(testing::HasSubstr("Yy")));
    EXPECT_THAT(refused.error().message(), testing::Not(testing::HasSubstr("Zz")));
}

TEST_F(RemoteLinks, AStoredPasswordIsSealedAndOpenedOnlyAsTheServerIsConnectedWith) {
    // Written sealed, as every write of the field keeps it.
    const std::string sealed = copyDatabase(station);
    const std::string clear = common::revealConnection(station.files(), sealed);
    ASSERT_NE(sealed, clear);
    EXPECT_THAT(sealed, testing::Not(testing::HasSubstr(support::MariaDbServer::password())));
    EXPECT_EQ(clear, server().connectionString());
    // The sealed text itself is no password that the server takes.
    ASSERT_FALSE(odbc::Connection::connect(withInstalledDriver(station, copyDatabase(station))));
    EXPECT_TRUE(answers(station, copyDatabase(station)));
    // The work does nothing and succeeds, so a true result shows that the sealed string was opened
    // and the transaction begun and committed.
    EXPECT_TRUE(inOneTransaction(
        station, copyDatabase(station), [](odbc::Connection&) { return Result<void>{}; }, ""));
}

}  // namespace
}  // namespace orvak::remote
