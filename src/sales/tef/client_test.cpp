/*
 * Runs the TEF client against simulated peers, from single payments to restarts, refusals and
 * damaged responses. Operations run through a simulated cashier, so a test can step through waits,
 * let time pass and expect messages. The checks compare three views of a transaction: the files
 * and tables of the shop, the session's message and coupon, and the peers' ledger of requests and
 * cards. The order of operations in the ledger matters, since it shows when a presence check came
 * before or after an undoing.
 */
#include "sales/tef/client.h"

#include <filesystem>

#include <sys/stat.h>

#include "data/tables/config.h"
#include "data/tables/tbpag.h"
#include "data/tables/tef_req.h"
#include "data/tables/tef_req1.h"
#include "data/tables/tef_res1.h"
#include "platform/base/text.h"
#include "support/peers/shop_peers.h"

namespace orvak::tef {
namespace {

using namespace std::chrono_literals;
using State = peers::CardTransaction::State;
using support::Mode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// `run` is for operations that finish without a message, and hands back their answer. `begin`
// leaves the waits and messages to the test, which reads `result` once the operation has finished.
class TefClient : public support::ShopTest {
protected:
    bool run(const std::function<bool()>& operation) {
        begin(operation).expectFinished();
        return result;
    }
    support::Operator& begin(const std::function<bool()>& operation) {
        // The operation is copied into the task, which may still be running when `begin` returns.
        // Whatever it captures by reference has to live until it finishes.
        return cashier.start([this, operation] { result = operation(); });
    }

    /// Asks for a card payment of 12,50 for the sale 42.
    bool pay() {
        // The session's coupon has leading zeros and the request has none, so an approval also
        // shows that the two are compared as numbers.
        session.coupon = "0000042";
        const Record request = Record::parse("000-000 = CRT\n001-000 = 42\n002-000 = 9\n003-000 = 1250\n999-999 = 0");
        return client.exchange().send(request) && client.readAuthorisation();
    }

    // Puts a response in place without any request. The closing line is added here, because
    // `receive` would otherwise wait for the rest.
    void leaveResponse(const std::string& lines) { shop.files().write(responseFile, lines + "\r\n999-999 = 0"); }

    /// The operations that reached the client.
    std::vector<std::string> operations() const {
        std::vector<std::string> names;
        // A request starts like `000-000 = CRT`: ten characters come before the three of the
        // operation.
        for (const std::string& request : peers.ledger().requests()) names.push_back(mid(request, 10, 3));
        return names;
    }

    /// What became of each card transaction, as the network knows it.
    std::vector<State> cards() const {
        std::vector<State> states;
        for (const peers::CardTransaction& transaction : peers.ledger().cards()) states.push_back(transaction.state);
        return states;
    }

    support::ShopPeers peers{shop};
    // The same object that `Client` keeps a reference to, so what a test sets here is what the
    // client reads.
    Session& session = station.kept<Session>();
    Client client{station};
    bool result = false;
};

TEST_F(TefClient, ConfirmsAnApprovedPaymentWhileItsResponseWaits) {
    // Gives `markApproved` a row to mark with "2", and `confirm` a row to clear away.
    shop.add(data::tef_req::table, "codigo\n000");
    ASSERT_TRUE(run([&] { return client.checkManager() && pay() && client.takeReceipt(); }));
    EXPECT_EQ(trim(client.exchange().response().receipt().back()), "VALOR: 12,50");
    EXPECT_THAT(shop.column(data::tef_req::table, data::tef_req::situacao), ElementsAre("2"));
    // Joined by `||`, so each of the three is tried and each has to refuse while the response
    // waits. The ledger below shows that none of them sent anything.
    EXPECT_FALSE(run([&] { return client.checkManager() || pay() || client.cancelSale({}); })) << "one at a time";

    EXPECT_TRUE(run([&] { return client.confirm(); }));
    EXPECT_THAT(operations(), ElementsAre("ATV", "CRT", "CNF"));
    // Settling replaces the sale's coupon `0000042` with the one of the confirmation, the 9 that
    // `pay` sent in `002-000`.
    EXPECT_EQ(session.coupon, "9");
    EXPECT_FALSE(client.exchange().responseWaits());
    EXPECT_THAT(shop.rows(data::tef_req::table), IsEmpty());
    // The request table is emptied before each log, so these seven rows are the confirmation's
    // alone. Only its last line carries the time, 10:30:00 as bare digits.
    EXPECT_THAT(shop.column(data::tef_req1::table, data::tef_req1::hora),
                ElementsAre("", "", "", "", "", "", "103000"));

    EXPECT_THAT(cards(), ElementsAre(State::confirmed));

    // The log of responses outlives the confirmation and goes only with `resetTables`.
    EXPECT_THAT(shop.rows(data::tef_res1::table), ::testing::Not(IsEmpty()));
    resetTables(station);
    EXPECT_THAT(shop.rows(data::tef_res1::table), IsEmpty());
}

TEST_F(TefClient, KeepsTheResponseWhenItsConfirmationCannotBeDelivered) {
    ASSERT_TRUE(run([&] { return pay(); }));
    // Without the request's folder the copy fails, and `settle` returns before it closes the
    // transaction. The response must survive, as it is what a later attempt would settle.
    shop.files().removeFolder(os::Path{requestFile}.parent(), os::Path{requestFile}.parent().parent());
    EXPECT_FALSE(run([&] { return client.confirm() || client.undo(); }));
    EXPECT_TRUE(client.exchange().responseWaits());
}

TEST_F(TefClient, ARequestThatCannotTakeThePlaceOfAnEarlierOneFailsUnlogged) {
    // A request of an earlier run that cannot be removed.
    shop.files().makeFolder(os::Path{requestFile} / "held");
    cashier.stopAtWait();
    begin([&] { return client.exchange().send(presenceRequest(station.day(), station.clock().now())); });
    // Nine seconds is how long `sendDespiteResponse` keeps trying to remove the old request. It
    // gives up before the log is written, hence the empty table below.
    cashier.elapse(9s).expectFinished();
    EXPECT_FALSE(result);
    EXPECT_THAT(shop.rows(data::tef_req1::table), IsEmpty());
    EXPECT_THAT(peers.ledger().requests(), IsEmpty());
}

TEST_F(TefClient, TellsWhyAPaymentWasRefused) {
    peers.setMode(Mode::reject);
    EXPECT_FALSE(run([&] { return pay(); }));
    // A declined payment takes its message from the response and drops it at once; no undoing is
    // needed, as the card stays declined and not undone.
    EXPECT_EQ(session.message, "TRANSACAO NEGADA");
    EXPECT_FALSE(client.exchange().responseWaits());
    EXPECT_THAT(cards(), ElementsAre(State::declined));
}

TEST_F(TefClient, UndoesAnApprovedPaymentThatTheSaleCannotTake) {
    ASSERT_TRUE(run([&] { return pay() && client.takeReceipt(); }));
    EXPECT_TRUE(run([&] { return client.undo(); }));
    EXPECT_THAT(cards(), ElementsAre(State::undone));
    // The amount sent as 1250 is told as 12,50.
    EXPECT_EQ(session.message,
              "Cancelada a transação\rREDE...:  VISANET             \rNSU.....:   000001              \r"
              "VALOR.:   12,50");
    EXPECT_FALSE(client.exchange().responseWaits());
    // Passes only if the undoing has cleared the response, since `send` refuses while one waits.
    EXPECT_TRUE(run([&] { return pay(); })) << "the next payment is free to go";
}

TEST_F(TefClient, AfterARestartThePaymentThatWasLeftPendingIsUndone) {
    // Leaves an approved payment unsettled and clears the session and the tables, so the response
    // file is the one trace the next client has to work from. The session is assigned and not
    // replaced, which keeps the clients' references good.
    const auto restart = [&] {
        ASSERT_TRUE(run([&] { return pay(); }));
        ASSERT_THAT(cards().back(), State::pending);
        session = {};
        resetTables(station);
    };
    shop.config(data::config::usatef, "S");
    restart();
    Client atStartUp{station};
    // The fixture's own client stays out of this: a new one has to find the pending payment from
    // the file alone.
    cashier.start([&] { atStartUp.recoverAtStartUp(); }).expectMessageWith("NSU.....:   000001").expectFinished();
    EXPECT_THAT(cards(), ElementsAre(State::undone));

    restart();
    Client beforeThePayment{station};
    EXPECT_TRUE(run([&] { return beforeThePayment.recover(); }));
    EXPECT_THAT(cards(), ElementsAre(State::undone, State::undone));
    EXPECT_THAT(session.message, HasSubstr("NSU.....:   000002"));

    EXPECT_TRUE(run([&] { return pay() && client.confirm(); }));
    EXPECT_THAT(cards(), ElementsAre(State::undone, State::undone, State::confirmed));
    // The two recoveries differ in order. Start-up sends the undoing first and then checks
    // presence, `NCN`, `ATV`; `recover` checks first, `ATV`, `NCN`.
    EXPECT_THAT(operations(), ElementsAre("CRT", "NCN", "ATV", "CRT", "ATV", "NCN", "CRT", "CNF"));
}

TEST_F(TefClient, NeverTakesHalfAResponseForAnApproval) {
    peers.setMode(Mode::torn);
    cashier.stopAtWait();
    begin([&] { return pay(); });
    while (!client.exchange().responseWaits()) cashier.stopAtWait().finishWait();
    // The limit for a response. Without its closing line the text is not whole at any poll, so the
    // wait runs to its end.
    cashier.elapse(3min).expectFinished();
    EXPECT_FALSE(result);
    EXPECT_EQ(session.message, "Erro de comunicação com TEF");
}

TEST_F(TefClient, UndoesResponsesThatDoNotApproveTheSaleInHand) {
    session.coupon = "42";
    // A complete approval, but for coupon 41 while the sale in hand is 42: it must be undone and
    // not accepted. The amount 150 is told as 1,50.
    leaveResponse("000-000 = CRT\r\n001-000 = 41\r\n003-000 = 150\r\n009-000 = 00\r\n012-000 = 5");
    EXPECT_FALSE(run([&] { return client.readAuthorisation(); }));
    EXPECT_THAT(session.message, HasSubstr("NSU.....:   5                   \rVALOR.:   1,50"));
    EXPECT_THAT(operations(), ElementsAre("ATV", "NCN"));

    // Set again because the undoing above stored its own coupon in the session.
    session.coupon = "42";
    // The coupon matches but there is no result. This path calls `undo` directly, so the ledger
    // gains an `NCN` without an `ATV` before it.
    leaveResponse("000-000 = CHQ\r\n001-000 = 42");
    EXPECT_FALSE(run([&] { return client.readAuthorisation(); }));
    EXPECT_EQ(session.message, "Erro de comunicação com TEF");

    // The operator text marks this one as needing no undoing: `recover` checks presence, the last
    // `ATV` below, and closes it without an `NCN`.
    leaveResponse("000-000 = CRT\r\n001-000 = 42\r\n030-000 = JA DESFEITA");
    EXPECT_TRUE(run([&] { return client.recover(); }));
    EXPECT_THAT(operations(), ElementsAre("ATV", "NCN", "NCN", "ATV"));
    EXPECT_FALSE(client.exchange().responseWaits());
}

TEST_F(TefClient, CancelsASaleAndOpensTheManagementMenu) {
    const CardSale sale{10, "VISANET", "1", station.day(), "10:00:00"};
    // Answers true without sending anything, so the ledger below begins with the `CNC` of the
    // second call.
    EXPECT_TRUE(run([&] { return client.cancelSale(sale, forms::Key::escape); }));
    EXPECT_TRUE(
        run([&] { return client.cancelSale(sale) && client.confirm() && client.manage() && client.confirm(); }));
    // `manage` checks for the client first and `cancelSale` does not, which is why only `ADM` has
    // an `ATV` before it.
    EXPECT_THAT(operations(), ElementsAre("CNC", "CNF", "ATV", "ADM", "CNF"));

    peers.setMode(Mode::reject);
    // A refusal leaves no receipt, so the answer is false although a response did arrive.
    EXPECT_FALSE(run([&] { return client.manage(); }));
    EXPECT_EQ(session.message, "OPERADOR: TRANSACAO NEGADA");
}

TEST_F(TefClient, StartsAClientThatDoesNotAnswer) {
    const auto checkInVain = [&] {
        peers.setMode(Mode::silent);
        cashier.stopAtWait();
        begin([&] { return client.checkManager(); });
        // A wait for the client to take the old request may come first; the check's own wait is the one that says
        // so. Asking whether the client has taken the request would race with it on a loaded machine.
        const std::string checking = "VERIFICANDO SE GERENCIADOR PADRAO ESTA ATIVO";
        while (!cashier.screen().shows(checking)) cashier.stopAtWait().finishWait();
        // Uses up the time that `askPresence` grants a running client, after which it turns to
        // starting one.
        cashier.elapse(15s);
    };
    // A leftover status file must not count as an answer; `askPresence` removes it before it asks.
    shop.files().write(statusFile, "of an earlier run");
    checkInVain();
    // The program's file does not exist yet, so the start ends with the second message and nothing
    // is launched.
    cashier.expectMessageWith("serar ativado").expectMessageWith("não foi localizado").expectFinished();
    EXPECT_FALSE(result);

    // An empty file is enough, since `startManager` checks only that it exists and the shell here
    // records the command.
    shop.files().write(clientProgram, "");
    checkInVain();
    peers.setMode(Mode::normal);
    // Three seconds is the wait of one attempt. When it passes without an answer, `startManager`
    // asks again, and the peer, back to normal, can reply.
    cashier.stopAtWait().expectMessageWith("serar ativado").elapse(3s).finishWait().expectFinished();
    EXPECT_TRUE(result);
    EXPECT_THAT(shop.shell.commandLines(), ElementsAre(StartsWith(clientProgram)));
}

TEST_F(TefClient, UndoesAtStartUpWhatTheLastRunLeft) {
    shop.config(data::config::usatef, "S");
    leaveResponse("000-000 = CRT\r\n001-000 = 41\r\n009-000 = 0");
    cashier.start([&] { client.recoverAtStartUp(); }).expectMessageWith("Cancelada a transação").expectFinished();
    // A leftover approval is undone before the client is checked. The other way round,
    // `checkManager` would refuse because of the waiting response.
    EXPECT_THAT(operations(), ElementsAre("NCN", "ATV"));
}

TEST_F(TefClient, AResponseThatIsNoneFailsAtOnceAndIsTold) {
    shop.config(data::config::usatef, "S");
    const std::string native = shop.files().nativePath(responseFile);
    // Tries the same bad file on both paths that read a response. The refusal is told at once by
    // `receive`, and the general message follows: at start-up as a second box, at payment in the
    // session.
    const auto refusedAtStartUpAndAtPayment = [&](const std::string& told) {
        cashier.start([&] { client.recoverAtStartUp(); })
            .expectMessageWith(told)
            .expectMessageWith("Erro de comunicação com TEF")
            .expectFinished();
        // Clears the message left by the start-up, so the comparison below sees the one that the
        // payment set.
        session = {.coupon = "42"};
        begin([&] { return client.readAuthorisation(); }).expectMessageWith(told).expectFinished();
        EXPECT_FALSE(result) << told;
        EXPECT_EQ(session.message, "Erro de comunicação com TEF");
        EXPECT_TRUE(client.exchange().responseWaits()) << "the client's file stays";
    };
    // Far larger than any response, and than the memory at hand.
    leaveResponse("000-000 = CRT\r\n001-000 = 42\r\n009-000 = 0");
    // 300 shifted left by 30 is 300 GiB, or 300 × 1024 = 307200 MB as told below. Resizing sets
    // the length without writing that much data.
    std::filesystem::resize_file(native, std::uint64_t{300} << 30);
    refusedAtStartUpAndAtPayment("INTPOS.001 tem 307200.0 MB");

    // A pipe would be waited on for three minutes at every poll.
    ASSERT_TRUE(client.exchange().remove(responseFile));
    // Opening a pipe for reading blocks until something writes to it, so the kind of file has to
    // be checked before the read.
    ASSERT_EQ(::mkfifo(native.c_str(), 0600), 0);
    refusedAtStartUpAndAtPayment("INTPOS.001 não é um arquivo comum");
    // Neither file leads to a request: the undoing needs a response that was read, and the
    // presence check refuses while the file waits.
    EXPECT_THAT(operations(), IsEmpty());
}

TEST_F(TefClient, PaymentTypesAreComparedWhole) {
    shop.empty(data::tbpag::table);
    shop.add(data::tbpag::table, "codigo|desc\nDI|Dinheiro");
    // A trailing blank does not matter, whereas the loop below shows that a first letter, another
    // case and an empty code are all turned down.
    EXPECT_TRUE(run([&] { return findPaymentType(station, "DI ").has_value(); }));
    EXPECT_FALSE(session.announcesCheck);
    for (const char* code : {"D", "di", ""}) {
        begin([&] {
            return findPaymentType(station, code).has_value();
        }).expectMessage("Tipo de Pagamento não cadastrado");
        EXPECT_FALSE(result);
    }
}

}  // namespace
}  // namespace orvak::tef

namespace orvak::tef {
namespace {

// Covers a client folder that is a link into the shop's own folders. A file of ours with the
// status file's name would then be deleted in its place.
TEST_F(TefClient, RemovesNoneOfOurFilesThroughAClientFolderThatLeadsIntoOurs) {
    const os::Path folder = os::Path{statusFile}.parent();
    for (const os::Path& target : {station.folders().company, station.folders().program}) {
        SCOPED_TRACE(target.text());
        const os::Path ours = target / os::Path{statusFile}.name();
        shop.root.put(ours, "nosso");
        // The real folder has to go first, because the link takes its name.
        std::filesystem::remove_all(shop.files().nativePath(folder));
        shop.root.link(folder, target);
        EXPECT_FALSE(client.exchange().remove(statusFile));
        EXPECT_EQ(shop.files().read(ours), "nosso");
        // Removes the link itself and not what it points to, so the next round can make its own.
        std::filesystem::remove(shop.files().nativePath(folder));
    }
    // The client's own file goes.
    shop.root.put(statusFile, "status");
    EXPECT_TRUE(client.exchange().remove(statusFile));
    EXPECT_FALSE(shop.files().exists(statusFile));
}

}  // namespace
}  // namespace orvak::tef
