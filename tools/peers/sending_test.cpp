#include "peers/sending_test.h"

#include "data/tables/ntexclui.h"
#include "data/tables/receber.h"
#include "fiscal/senders/contingency.h"
#include "platform/base/text.h"

namespace orvak::peers {
namespace {

using senders::Standing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::PrintToString;

class EveryRoute : public SendingTest, public ::testing::WithParamInterface<Route> {
protected:
    EveryRoute() : SendingTest{GetParam()} {}

    /// The archived files of the note in hand that fit `pattern`, one after the other.
    std::string archived(const std::string& pattern) {
        // The key goes between two wildcards, so "*.xml" becomes "*", the key and "*.xml". Files
        // of other notes stay out, and the texts are joined so that one HasSubstr searches them
        // all.
        std::string bytes;
        for (const os::Path& file : shop.files().list(station.monthFolders().novodiretorio / ("*" + key + pattern))) {
            bytes += shop.files().read(file);
        }
        return bytes;
    }
};

INSTANTIATE_TEST_SUITE_P(Sending, EveryRoute, ::testing::ValuesIn(everyRoute()), routeName);

TEST_P(EveryRoute, ANoteIsAuthorisedPrintedMailedQueriedAndCancelled) {
    ASSERT_EQ(attended([&] { return sender.serviceStatus(); }), Outcome::done) << PrintToString(told);

    ASSERT_EQ(issue(), Outcome::done) << PrintToString(told);
    EXPECT_EQ(protocol().size(), 15U);
    EXPECT_EQ(protocol(), authority.protocolOf(key));
    // The archived XML must carry the protocol too, not only the sale's row.
    EXPECT_THAT(archived("*.xml"), HasSubstr(protocol()));
    EXPECT_THAT(archived("*.pdf"), HasSubstr("SEM VALOR FISCAL"));
    EXPECT_THAT(archived("*.pdf"), HasSubstr(protocol()));
    if (model == Model::nfce) {
        EXPECT_THAT(peers.printed(), ElementsAre(key));
    }
    // Exactly one mail to the customer is allowed, however many other addresses were written to.
    EXPECT_THAT(peers.mailedTo(), Contains(customerAddress).Times(1));

    EXPECT_EQ(query(), Standing::authorised) << PrintToString(told);
    EXPECT_NE(attended([&] { return sender.print(header()); }), senders::PrintedBy::nobody) << PrintToString(told);

    // Read after the issue and before the cancellation, so the difference of 2 below is exactly
    // the quantity that sell() put on the note.
    const Decimal stock = shop.stockOf("1001");
    ASSERT_EQ(cancel(), Outcome::done) << PrintToString(told);
    EXPECT_TRUE(authority.isCancelled(key));
    EXPECT_FALSE(saleStands());
    EXPECT_EQ(shop.stockOf("1001"), stock + 2);
    // Cancelling also takes away the receivables that the sale had left.
    EXPECT_THAT(shop.rows(data::receber::table), IsEmpty());
    EXPECT_THAT(shop.column(data::ntexclui::table, data::ntexclui::cancelada), ElementsAre("CAN"));
    EXPECT_THAT(archived("*.pdf"), HasSubstr("EVENTO: Cancelamento"));
    EXPECT_EQ(peers.fiscalFaults(), "");
}

TEST_P(EveryRoute, ASkippedNumberIsVoidedOnceAndAUsedOneNever) {
    ASSERT_EQ(issue(), Outcome::done) << PrintToString(told);
    // The key yields the book in which 900 is voided as well as the number already used, so both
    // attempts concern the same series.
    const AccessKey issued{key};

    EXPECT_EQ(voidNumber(900), Outcome::done) << PrintToString(told);
    EXPECT_TRUE(authority.isVoided(issued.book(), 900));
    EXPECT_EQ(voidNumber(900), Outcome::rejected);
    EXPECT_EQ(voidNumber(leadingInteger(issued.number())), Outcome::rejected);
    // Each attended call empties told first, so this message belongs to the attempt on the used
    // number and not to the second try at 900.
    EXPECT_THAT(told, Contains(HasSubstr("ja foi utilizado")));
    EXPECT_TRUE(saleStands());
    EXPECT_EQ(peers.fiscalFaults(), "");
}

TEST_P(EveryRoute, AHomologationNoteNamesItsRecipientAsThatEnvironmentAsks) {
    shop.config(data::config::tpamb, "2");
    ASSERT_EQ(issue(), Outcome::done) << PrintToString(told);
    EXPECT_EQ(protocol(), authority.protocolOf(key));
    // The environment's wording for the recipient must not leak into the shop's own data: the sale
    // and its receivables keep the customer's code.
    EXPECT_EQ(header()[data::notasaid::cliente], "0100001");
    // Each also passes on an empty column, hence the separate check that there are receivables at
    // all.
    EXPECT_THAT(shop.column(data::receber::table, data::receber::codigo),
                ::testing::AllOf(::testing::Not(IsEmpty()), ::testing::Each("0100001")));
    EXPECT_THAT(peers.mailedTo(), Contains(customerAddress).Times(1));
    // Printed and looked up again, the note that the program keeps is still the one the authority takes.
    EXPECT_EQ(query(), Standing::authorised) << PrintToString(told);
    EXPECT_NE(attended([&] { return sender.print(header()); }), senders::PrintedBy::nobody) << PrintToString(told);
    EXPECT_EQ(peers.fiscalFaults(), "");
}

class EveryNfeRoute : public EveryRoute {
protected:
    /// The note is refused, and sent again as it stands once the authority takes notes again.
    void rejectAndSendAgain() {
        // The mode has to be back to normal before the resend, and nota and key stay untouched in
        // between, so the protocol is looked up under the key that was refused.
        peers.setMode(Mode::reject);
        ASSERT_EQ(issue(), Outcome::rejected) << PrintToString(told);
        peers.setMode(Mode::normal);

        EXPECT_EQ(attended([&] { return sender.resend(nota, true); }), Outcome::done) << PrintToString(told);
        EXPECT_EQ(protocol().size(), 15U);
        EXPECT_EQ(protocol(), authority.protocolOf(key));
        EXPECT_EQ(peers.fiscalFaults(), "");
    }
};

// GoogleTest does not pass a base fixture's parameters on to a derived one, so this suite names
// its own. S is left out because everyRoute() pairs it with the NFC-e only.
INSTANTIATE_TEST_SUITE_P(Sending, EveryNfeRoute,
                         ::testing::Values(Route{"A", documents::Model::nfe}, Route{"U", documents::Model::nfe},
                                           Route{"T", documents::Model::nfe}, Route{"N", documents::Model::nfe}),
                         routeName);

TEST_P(EveryNfeRoute, LettersAreRegisteredOncePerSequenceNumber) {
    ASSERT_EQ(issue(), Outcome::done) << PrintToString(told);

    EXPECT_EQ(correct(1), Outcome::done) << PrintToString(told);
    EXPECT_THAT(archived("*.pdf"), HasSubstr("EVENTO: Carta de Correcao"));
    // The same sequence number a second time is a duplicate; the count of 2 below shows that the
    // refused letter was not registered.
    EXPECT_EQ(correct(1), Outcome::rejected);
    EXPECT_THAT(upper(join(told, " ")), HasSubstr("DUPLICIDADE"));
    EXPECT_EQ(correct(2), Outcome::done) << PrintToString(told);
    EXPECT_EQ(authority.letterCount(key), 2U);
    EXPECT_EQ(peers.fiscalFaults(), "");
}

TEST_P(EveryNfeRoute, ARejectedNoteIsSentAgainUnderItsKey) {
    rejectAndSendAgain();
}

TEST_P(EveryNfeRoute, ARejectedHomologationNoteIsSentAgainAsThatEnvironmentAsks) {
    shop.config(data::config::tpamb, "2");
    rejectAndSendAgain();
}

class EveryOfflineRoute : public EveryRoute {
protected:
    /// Two notes issued offline, each printed with its place-holder protocol, and authorised once the line is back.
    void issueTwoOfflineAndSendThemLater() {
        ASSERT_TRUE(attended([&] { return senders::switchContingencyOn(station); })) << PrintToString(told);
        // nota and key hold only the latest sale, so each pair is kept here for the comparison at
        // the end.
        std::map<std::string, std::string> keys;
        for (int count = 0; count < 2; ++count) {
            // A new sale replaces the one from the constructor, which is never issued; the
            // authority therefore ends with two notes, not three.
            sell();
            ASSERT_EQ(issue(), Outcome::contingency) << PrintToString(told);
            EXPECT_EQ(protocol(), "CONT");
            EXPECT_THAT(peers.printed(), Contains(key));
            keys[nota] = key;
        }
        // Nothing may have reached the authority while the shop was offline.
        EXPECT_EQ(authority.noteCount(), 0U);

        // Switching back is itself what sends the waiting notes; no separate call follows.
        ASSERT_TRUE(attended([&] { return senders::switchContingencyOff(station); })) << PrintToString(told);
        EXPECT_EQ(authority.noteCount(), 2U) << PrintToString(told);
        for (const auto& [sale, itsKey] : keys) {
            EXPECT_EQ(shop.header(sale)[data::notasaid::nprot], authority.protocolOf(itsKey));
        }
        EXPECT_EQ(peers.fiscalFaults(), "");
    }
};

INSTANTIATE_TEST_SUITE_P(Sending, EveryOfflineRoute,
                         ::testing::Values(Route{"U", documents::Model::nfce}, Route{"S", documents::Model::nfce},
                                           Route{"T", documents::Model::nfce}, Route{"N", documents::Model::nfce}),
                         routeName);

TEST_P(EveryOfflineRoute, NotesIssuedOfflineAreAuthorisedLater) {
    issueTwoOfflineAndSendThemLater();
}

TEST_P(EveryOfflineRoute, HomologationNotesIssuedOfflineAreAuthorisedLaterAsThatEnvironmentAsks) {
    shop.config(data::config::tpamb, "2");
    issueTwoOfflineAndSendThemLater();
}

// The authority takes the note but its answer never arrives, so the shop still shows the
// place-holder. A second switch-off must then fetch the protocol of the note already registered.
TEST_P(EveryOfflineRoute, AWaitingNoteWhoseReplyWasLostStillGetsItsProtocol) {
    // Set before sell(), so the sale is numbered with the setting already in place.
    shop.config(data::config::tpemis, "9");
    sell();
    ASSERT_EQ(issue(), Outcome::contingency) << PrintToString(told);
    const auto switchOff = [&] { return attended([&] { return senders::switchContingencyOff(station); }); };

    peers.setMode(Mode::lost);
    // The operator leaves the wait only when the authority has the note; leaving earlier would
    // test an unsent note instead of a lost reply.
    givesUp = [&] { return authority.noteCount() == 1; };
    switchOff();
    ASSERT_EQ(protocol(), "CONT");

    // The count is still 1, so without this reset the operator would press Esc at the first wait
    // of the second attempt.
    givesUp = nullptr;
    peers.setMode(Mode::normal);
    switchOff();
    EXPECT_EQ(protocol(), authority.protocolOf(key)) << PrintToString(told);
}

}  // namespace
}  // namespace orvak::peers
