#include <cctype>
#include <ctime>

#include "data/tables/estoque.h"
#include "data/tables/ntexclui.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "peers/sending_test.h"
#include "platform/base/text.h"

namespace orvak::peers {
namespace {

using namespace std::chrono_literals;
using senders::Standing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::PrintToString;

class Misbehaviour : public SendingTest, public ::testing::WithParamInterface<Route> {
protected:
    Misbehaviour() : SendingTest{GetParam()} {
        // The riskiest setting: a query offers to void what seems not to be authorised, and the operator agrees.
        shop.config(data::config::inutalt, "S");
    }

    // Whatever went out under any misbehaviour must still be sound.
    void TearDown() override {
        // The soundness check needs at least one document; a test in which nothing was handed over
        // passes without it.
        if (!peers.ledger().documents().empty()) {
            EXPECT_EQ(peers.fiscalFaults(), "");
        }
        SendingTest::TearDown();
    }

    void behave() {
        // Both must go back together: with givesUp left in place the operator would still walk
        // away from a peer that now answers.
        peers.setMode(Mode::normal);
        givesUp = nullptr;
    }

    /// The operator leaves as soon as the peer has swallowed a request.
    void fallSilent() {
        peers.setMode(Mode::silent);
        // The count is taken when this is set, so requests from earlier steps do not count and
        // only a new one makes the operator leave.
        givesUp = [this, before = peers.ledger().requests().size()] {
            return peers.ledger().requests().size() > before;
        };
    }

    // Failure here means three things: the outcome is not done, each message holds at least one
    // letter rather than only a number or signs, and the sale is still in place.
    void expectToldOfFailure(Outcome outcome) {
        EXPECT_NE(outcome, Outcome::done);
        EXPECT_THAT(told, Not(IsEmpty()));
        for (const std::string& message : told) {
            EXPECT_TRUE(std::ranges::any_of(message, [](char sign) { return std::isalpha(sign) != 0; })) << message;
        }
        EXPECT_TRUE(saleStands());
    }

    /// What the authority did, though the answer broke off, is not left to read as success or as a refusal.
    void expectToldItBrokeOff(bool done) {
        // The argument is what the authority did, not what the program reported. If it did
        // nothing, any account of the failure will do; if it acted, the operator must read that
        // the answer broke off.
        if (done) {
            EXPECT_THAT(told, Contains(std::string{senders::tornAnswer})) << PrintToString(told);
        }
    }

    void expectProtocolByQuery() {
        behave();
        EXPECT_EQ(query(), Standing::authorised) << PrintToString(told);
        // The length is checked as well, because two empty texts would also be equal.
        EXPECT_EQ(protocol().size(), 15U);
        EXPECT_EQ(protocol(), authority.protocolOf(key));
        // Once the protocol is stored the note must print as any other, which shows that the
        // recovery left nothing half done.
        EXPECT_NE(attended([&] { return sender.print(header()); }), senders::PrintedBy::nobody) << PrintToString(told);
        EXPECT_THAT(shop.files().list(station.monthFolders().novodiretorio / (key + "*.pdf")), Not(IsEmpty()))
            << PrintToString(told);
    }
};

INSTANTIATE_TEST_SUITE_P(Sending, Misbehaviour, ::testing::ValuesIn(everyRoute()), routeName);

TEST_P(Misbehaviour, ARejectionIsExplainedAndAnOutageVoidsNothing) {
    peers.setMode(Mode::reject);
    EXPECT_EQ(issue(), Outcome::rejected);
    // Both texts are compared in upper case, so the test does not depend on how a route spells the
    // message.
    EXPECT_THAT(upper(join(told, " ")), HasSubstr("ERRO NAO CATALOGADO"));
    EXPECT_EQ(query(), Standing::unsettled);
    EXPECT_THAT(upper(join(told, " ")), HasSubstr("SERVICO PARALISADO"));
    expectToldOfFailure(attended([&] { return sender.serviceStatus(); }));
    // Neither the rejection nor the outage may leave a protocol, a printed page or a mail behind.
    EXPECT_EQ(protocol(), "");
    EXPECT_THAT(peers.printed(), IsEmpty());
    EXPECT_THAT(peers.mailedTo(), IsEmpty());

    behave();
    ASSERT_EQ(issue(), Outcome::done) << "the earlier answer must not be taken for this one: " << PrintToString(told);
    peers.setMode(Mode::reject);
    expectToldOfFailure(cancel());
    expectToldOfFailure(voidNumber(900));
}

TEST_P(Misbehaviour, SilenceCanBeLeftAndChangesNothing) {
    fallSilent();
    expectToldOfFailure(issue());
    EXPECT_EQ(protocol(), "");

    behave();
    ASSERT_EQ(issue(), Outcome::done) << PrintToString(told);
    // Set again rather than kept, because behave cleared givesUp and the ledger has grown since.
    fallSilent();
    expectToldOfFailure(cancel());
    EXPECT_FALSE(authority.isCancelled(key));
}

TEST_P(Misbehaviour, ASlowReplyInPiecesIsAwaitedWhole) {
    peers.setSlowness(100ms);
    peers.setMode(Mode::slow);
    EXPECT_EQ(issue(), Outcome::done) << PrintToString(told);
    // A reply read too early would give a shortened protocol or none, so it is compared with the
    // authority's own.
    EXPECT_EQ(protocol(), authority.protocolOf(key));
    EXPECT_EQ(voidNumber(900), Outcome::done) << PrintToString(told);
    EXPECT_EQ(cancel(), Outcome::done) << PrintToString(told);
}

TEST_P(Misbehaviour, HalfAReplyStoresNoHalfProtocol) {
    peers.setMode(Mode::torn);
    // Both ends are allowed, as a route may still get the whole protocol. Done then requires the
    // right protocol, and anything else requires that none is stored.
    const Outcome outcome = issue();
    if (outcome == Outcome::done) {
        EXPECT_EQ(protocol(), authority.protocolOf(key));
    } else {
        expectToldOfFailure(outcome);
        // A rejection would invite the operator to give up a note that the authority holds.
        EXPECT_NE(outcome, Outcome::rejected) << "the note was authorised: " << PrintToString(told);
        EXPECT_EQ(protocol(), "");
    }
    expectProtocolByQuery();
}

TEST_P(Misbehaviour, HalfAnAnswerToAnEventClaimsNothingThatDidNotHappen) {
    ASSERT_EQ(issue(), Outcome::done) << PrintToString(told);
    const AccessKey issued{key};
    peers.setMode(Mode::torn);
    // Done may be claimed only if the authority really voided the number. Otherwise the failure is
    // told, and the torn answer named if the number was voided after all.
    if (voidNumber(900) == Outcome::done) {
        EXPECT_TRUE(authority.isVoided(issued.book(), 900));
    } else {
        expectToldOfFailure(Outcome::failed);
        expectToldItBrokeOff(authority.isVoided(issued.book(), 900));
    }
    if (cancel() == Outcome::done) {
        EXPECT_TRUE(authority.isCancelled(key));
        // A finished cancellation takes the sale back; there is nothing left to repeat.
        EXPECT_FALSE(saleStands());
        return;
    }
    expectToldOfFailure(Outcome::failed);
    expectToldItBrokeOff(authority.isCancelled(key));
    behave();
    EXPECT_EQ(cancel(), Outcome::done) << "what was registered is finished by repeating it: " << PrintToString(told);
    EXPECT_FALSE(saleStands());
}

TEST_P(Misbehaviour, ANoteWhoseReplyWasLostGetsItsProtocolByAQuery) {
    peers.setMode(Mode::lost);
    // The operator leaves only once the authority holds the note, so it is surely the reply that
    // was lost and not the request.
    givesUp = [&] { return authority.noteCount() == 1; };
    expectToldOfFailure(issue());
    EXPECT_EQ(protocol(), "");
    expectProtocolByQuery();
    // Still one, so the recovery asked about the note and did not issue another.
    EXPECT_EQ(authority.noteCount(), 1U);
}

TEST_P(Misbehaviour, ACancellationWhoseReplyWasLostIsFinishedByRepeatingIt) {
    ASSERT_EQ(issue(), Outcome::done) << PrintToString(told);
    // Read after the sale and before the cancellation, so the end can show that the goods came
    // back once: two more, not four, even when cancel ran twice.
    const Decimal stock = shop.stockOf("1001");
    peers.setMode(Mode::lost);
    givesUp = [&] { return authority.isCancelled(key); };
    // A route may learn of the cancellation without the reply. Only one that does not has to
    // repeat it.
    if (const Outcome outcome = cancel(); outcome != Outcome::done) {
        expectToldOfFailure(outcome);
        behave();
        // The query must not bring the note back to life merely because it was authorised once.
        EXPECT_NE(query(), Standing::authorised) << "it is cancelled: " << PrintToString(told);
        EXPECT_EQ(cancel(), Outcome::done) << PrintToString(told);
    }
    EXPECT_FALSE(saleStands());
    EXPECT_EQ(shop.stockOf("1001"), stock + 2);
}

TEST_P(Misbehaviour, NeitherSideBurnsTheProcessorWhileWaiting) {
    // The operator reads every message as it comes; the program waits by itself, as it does at the counter.
    const auto askStatus = [&] {
        std::string seen;
        cashier.start([&] { (void)sender.serviceStatus(); });
        // Each message is answered at once, so the time measured below is spent waiting for the
        // peer and not for the operator.
        while (cashier.running() && cashier.screen().kind == forms::Snapshot::Kind::message) {
            seen += cashier.screen().message + "\n";
            cashier.answer(forms::Answer::ok);
        }
        cashier.expectFinished();
        return seen;
    };
    // The first round pays for the window, the fonts and the schemas.
    ASSERT_THAT(askStatus(), HasSubstr("em Opera"));
    peers.setSlowness(1s);
    peers.setMode(Mode::slow);
    // Two clocks are needed: the steady one shows that at least a second went by, and std::clock
    // counts the processor time of the whole process, which must stay under a fifth of a second. A
    // busy loop on either side would use up about the full second.
    const auto started = std::chrono::steady_clock::now();
    const std::clock_t before = std::clock();
    EXPECT_THAT(askStatus(), HasSubstr("em Opera"));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1s);
    EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 5);
}

/// The routes whose answers come in files, and so may come after the operator stopped waiting.
class LateReplies : public Misbehaviour {};

std::vector<Route> routesThroughFiles() {
    std::vector<Route> routes = everyRoute();
    // The component answers within its call, so no reply of its can arrive late.
    std::erase_if(routes, [](const Route& route) {
        return senders::roadOf(route.tipoint, route.model) == senders::Road::component;
    });
    return routes;
}

INSTANTIATE_TEST_SUITE_P(Sending, LateReplies, ::testing::ValuesIn(routesThroughFiles()), routeName);

TEST_P(LateReplies, ALateReplyIsNotTakenForTheNextNote) {
    // A minute is far longer than the operator stays, so the first answer is still due when issue
    // is abandoned.
    peers.setSlowness(1min);
    peers.setMode(Mode::slow);
    givesUp = [&] { return authority.noteCount() == 1; };
    ASSERT_EQ(issue(), Outcome::abandoned) << PrintToString(told);
    // The next sale moves nota and key on, so the first note's are kept here and put back for the
    // last part.
    const std::string first = nota;
    const std::string firstKey = key;

    // The late answer to the first note comes while the next one is on its way.
    behave();
    sell();
    ASSERT_EQ(issue(), Outcome::done) << PrintToString(told);
    // The protocol must belong to the second note; the first note's answer, picked up by mistake,
    // would fail here.
    EXPECT_EQ(protocol(), authority.protocolOf(key));

    nota = first;
    key = firstKey;
    // On the monitor's road the earlier authorisation is recovered through wasAuthorisedEarlier,
    // elsewhere by a query. Either way the first note must end up with its own protocol.
    if (sender.road() == senders::Road::monitor) {
        EXPECT_TRUE(attended([&] { return sender.wasAuthorisedEarlier(first); })) << PrintToString(told);
    } else {
        EXPECT_EQ(query(), Standing::authorised) << PrintToString(told);
    }
    EXPECT_EQ(protocol(), authority.protocolOf(firstKey));
}

TEST_P(Misbehaviour, ANoteSentAgainAfterALostReplyIsNotCalledRejected) {
    peers.setMode(Mode::lost);
    givesUp = [&] { return authority.noteCount() == 1; };
    expectToldOfFailure(issue());

    behave();
    // The authority already holds this key, so the second sending meets a duplicate. The program
    // must see its own note in that and finish, with no second note at the authority.
    EXPECT_EQ(issue(), Outcome::done) << PrintToString(told);
    EXPECT_EQ(protocol(), authority.protocolOf(key));
    EXPECT_EQ(authority.noteCount(), 1U);
}

// Fixed to one route, so these tests run once and not for each route. It has the same risky
// setting as above.
class ComponentMisbehaviour : public SendingTest {
protected:
    ComponentMisbehaviour() : SendingTest{{"T", Model::nfce}} { shop.config(data::config::inutalt, "S"); }
};

TEST_F(ComponentMisbehaviour, APendingNoteIsVoidedOnlyOnceTheAuthorityDeniesHoldingIt) {
    peers.setMode(Mode::silent);
    ASSERT_NE(issue(), Outcome::done);
    ASSERT_TRUE(sender.pendingNote());
    // Silence is no denial: as long as the authority has not answered, the number must not be
    // voided.
    EXPECT_EQ(query(), Standing::unsettled);

    peers.setMode(Mode::normal);
    EXPECT_EQ(query(), Standing::voided) << PrintToString(told);
    EXPECT_THAT(told, Contains(HasSubstr("confirmar inutilização")));
    // The key holds the number as text, so it is turned into an integer before it is compared.
    EXPECT_TRUE(authority.isVoided(AccessKey{key}.book(), leadingInteger(AccessKey{key}.number())));
    EXPECT_THAT(shop.column(data::ntexclui::table, data::ntexclui::tipont), ElementsAre("4"));
}

TEST_F(ComponentMisbehaviour, AVoidedNoteWhoseSaleWasHeldIsUndoneOnceItsRowsAreFree) {
    peers.setMode(Mode::silent);
    ASSERT_NE(issue(), Outcome::done);
    peers.setMode(Mode::normal);
    const Decimal stock = shop.stockOf("1001");
    // The operator turns down the offer to try again; otherwise the query would go on trying while
    // the row is held.
    declined = "Tentar Novamente";
    {
        // Holds the stock row only to the end of this block. The number is voided at the authority
        // meanwhile, but the sale cannot be undone in the shop.
        const tables::LockedRow held = shop.hold(data::estoque::table, data::estoque::byCodigo, "1001");
        EXPECT_EQ(query(), Standing::unsettled) << PrintToString(told);
    }
    EXPECT_TRUE(authority.isVoided(AccessKey{key}.book(), leadingInteger(AccessKey{key}.number())));
    EXPECT_TRUE(saleStands());
    EXPECT_THAT(told, Contains(HasSubstr("não foi desfeita")));

    // The second query finds the number voided and finishes only what was missing: the sale is
    // undone and the stock returns once.
    EXPECT_EQ(query(), Standing::voided) << "the number stands voided: " << PrintToString(told);
    EXPECT_FALSE(saleStands());
    EXPECT_EQ(shop.stockOf("1001"), stock + 2);
    EXPECT_THAT(shop.column(data::ntexclui::table, data::ntexclui::tipont), ElementsAre("4"));
}

}  // namespace
}  // namespace orvak::peers
