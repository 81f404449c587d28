/*
 * Drives the authority with notes built by the program's own writer, then spoils one thing at a
 * time and expects the status code for it. What is changed before signing tests the content, and
 * what is changed after signing tests the signature. The steps within a test share one authority,
 * so their order matters: a grant changes what later steps are answered. The last test leaves the
 * authority and checks how a monitor command is parsed.
 */
#include "peers/authority.h"

#include "fiscal/documents/issuing.h"
#include "peers/monitor_command.h"
#include "peers/qr_code.h"
#include "peers/sending_test.h"
#include "platform/base/text.h"
#include "support/basics/folders.h"

namespace orvak::peers {
namespace {

class StandInAuthority : public SendingTest {
protected:
    StandInAuthority() : SendingTest{{"A", Model::nfe}} {}

    std::string built() { return documents::writeNfe(station, nota, {})->xml; }
    int send(const std::string& note) { return authority.authorise(note).status.code; }
};

TEST_F(StandInAuthority, RefusesWhatTheRealOneWould) {
    ORVAK_REQUIRE_SHARED();
    const std::string note = built();
    EXPECT_EQ(send(note), 215) << "unsigned";
    // Here the signature holds and only the schema is broken. On the next line the text still fits
    // the schema but was altered after signing, which gives 297.
    EXPECT_EQ(send(sign(replaceAll(note, "<NCM>", "<NCM>x"))), 215);
    EXPECT_EQ(send(replaceAll(sign(note), "<xProd>", "<xProd>x")), 297);
    // The longer number no longer agrees with the one inside the access key, which was left as it
    // was.
    EXPECT_EQ(send(sign(replaceAll(note, "<nNF>", "<nNF>9"))), 502);
    // The refused sends above must have stored nothing, so the key is still unknown.
    EXPECT_EQ(authority.query({key}).status.code, 217);
    const AccessKey issued{key};
    const VoidingRequest voiding{"35", "26", issued.cnpj(), "55", "1", "900", "900", "Pulou numeracao senquencial"};
    EXPECT_EQ(authority.voidNumbers(sign(voidingRequest(voiding))).status.code, 226) << "another state's number";
    authority.serve("35");
    EXPECT_EQ(send(sign(note)), 226) << "a note of another state";
    authority.serve(issued.state());

    EXPECT_EQ(send(sign(note)), 100);
    EXPECT_EQ(send(sign(note)), 204);
    // The organ starts as 32, which is not the state of the note, so even the right protocol is
    // refused with 250. Once it is 31, the wrong protocol is what gets refused, with 222.
    EventRequest event{{key}, "32", AccessKey{key}.cnpj(), "2026-03-10T11:00:00-03:00", "1", justification};
    const auto cancelWith = [&](const std::string& protocol) {
        return authority.registerEvent(cancellationRequest(event, protocol)).status.code;
    };
    EXPECT_EQ(cancelWith(authority.protocolOf(key)), 250);
    event.organ = "31";
    EXPECT_EQ(cancelWith("131260000000099"), 222);
    EXPECT_EQ(cancelWith(authority.protocolOf(key)), 135);
    EXPECT_EQ(authority.query({key}).status.code, 101);
}

TEST_F(StandInAuthority, RefusesANumberThatWasUsedUnderAnotherKeyOrVoided) {
    const std::string note = built();
    ASSERT_EQ(send(sign(note)), 100);
    // The same number a month later.
    AccessKey twin{key};
    // Digits 2 to 5 of a key are the year and month, so this turns 2603 into 2604.
    twin.digits[5] = '4';
    // The changed month upsets the check digit. The loop tries it from 0 upwards until the key is
    // sound again.
    for (twin.digits.back() = '0'; !twin.isSound();) ++twin.digits.back();
    const std::string moved = replaceAll(replaceAll(note, key, twin.digits), "2026-03-", "2026-04-");
    // The key, the dates and `cDV` must agree before signing, or the note would be refused for
    // something other than its number.
    EXPECT_EQ(send(sign(replaceAll(moved, partOf(note, "cDV"), format("<cDV>{}</cDV>", twin.digits.back())))), 539);

    sell();
    ASSERT_EQ(voidNumber(leadingInteger(AccessKey{key}.number())), Outcome::done);
    // The number was voided before its note was ever sent, so the note is refused although nothing
    // in it is wrong.
    EXPECT_EQ(send(sign(built())), 206);
}

// What the schema leaves open, and the authority refuses all the same.
constexpr const char* homologationRecipient = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
const SecurityCode securityCode{"000001", "0123456789ABCDEF0123456789ABCDEF"};

TEST_F(StandInAuthority, RefusesAnNfeThatCarriesAQrCode) {
    const std::string note = built();
    EXPECT_EQ(authority.authorise(signedWithQrCode(note, securityCode)).status.reason,
              "Rejeicao: NF-e com o grupo de Informacoes Suplementares");
    EXPECT_EQ(send(signedWithQrCode(note, securityCode)), 393);
    // The same note without the code is granted, which shows that the refusals did not use up its
    // number.
    EXPECT_EQ(send(sign(note)), 100);
}

TEST_F(StandInAuthority, RefusesAHomologationNoteThatNamesItsRecipient) {
    shop.config(data::config::tpamb, "2");
    const std::string note = built();
    // Without this text in the note, the replacement below would change nothing and the test would
    // send a sound note.
    ASSERT_THAT(note, ::testing::HasSubstr(format("<xNome>{}</xNome>", homologationRecipient)));
    const std::string named = replaceAll(note, homologationRecipient, "ANA PEREIRA SILVA");
    EXPECT_EQ(send(sign(named)), 598);
    EXPECT_EQ(send(sign(note)), 100);
}

class StandInAuthorityOfNfce : public SendingTest {
protected:
    StandInAuthorityOfNfce() : SendingTest{{"A", Model::nfce}} { shop.config(data::config::tpamb, "2"); }
};

TEST_F(StandInAuthorityOfNfce, RefusesAnNfceWithoutItsQrCode) {
    const std::string note = documents::writeNfce(station, nota, {})->xml;
    ASSERT_THAT(note, ::testing::HasSubstr(homologationRecipient));
    EXPECT_EQ(authority.authorise(sign(note)).status.reason, "Rejeicao: Nota Fiscal sem a informacao do QR-Code");
    const std::string named = replaceAll(note, homologationRecipient, "ANA PEREIRA SILVA");
    // The named note carries its code too, so that the recipient is the only thing left to refuse.
    EXPECT_EQ(authority.authorise(signedWithQrCode(named, securityCode)).status.code, 598);
    EXPECT_EQ(authority.authorise(signedWithQrCode(note, securityCode)).status.code, 100);
}

TEST(StandInMonitor, ReadsCommandsStrictly) {
    // The comma and brackets inside the quotes belong to the argument and must not split it, and
    // the word is compared in lower case.
    const MonitorCommand command{"NFE.EnviarNFe(\"C:\\a (1),b.xml\",7)"};
    EXPECT_EQ(command.word, "nfe.enviarnfe");
    EXPECT_THAT(command.arguments, ::testing::ElementsAre("C:\\a (1),b.xml", "7"));
    // In turn: a quote in the middle of an argument, a quote that is never closed, and text after
    // the closing bracket.
    for (const char* broken : {"X(\"a\"b\")", "X(\"a)", "X(\"a\")\r\nY"}) EXPECT_THROW(MonitorCommand{broken}, Error);
}

}  // namespace
}  // namespace orvak::peers
