/*
 * Runs a transport authority inside the test process and compares the status codes of its answers
 * with the expected ones. The sample documents are edited as text, signed and sent through the
 * fixture's helpers, while the requests for a consignment come from its builder functions. Because
 * the authority remembers what it has granted, the steps of a test depend on their order: a
 * refusal must leave the way open for the next step, and a grant changes what later requests get.
 * A protocol granted in one step is carried into the events that follow.
 */
#include "peers/transport_authority.h"

#include <fstream>
#include <regex>
#include <sstream>

#include <gmock/gmock.h>

#include "platform/base/text.h"
#include "support/basics/fiscal_check.h"
#include "support/basics/folders.h"
#include "support/basics/temporary_root.h"

namespace orvak::peers {
namespace {

// A file that cannot be opened yields an empty text here and no error, so a wrong name shows up
// only in the expectations that use the text.
std::string expected(const std::string& name) {
    std::ostringstream text;
    text << std::ifstream{support::sourcePath("tests/expected/" + name)}.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture for each test, so no grant or event passes from one test to
// another.
class TransportStandIn : public ::testing::Test {
protected:
    TransportStandIn() { authority.serve("32"); }

    int send(const std::string& document) { return authority.authorise(document).status.code; }
    int event(const std::string& request) { return authority.registerEvent(request).status.code; }

    /// The closing of the expected MDF-e, or its cancellation.
    std::string manifestEvent(std::string_view type, const std::string& protocol) {
        // The sample is a closing with a fixed protocol number. A cancellation is made from it by
        // exchanging the event type wherever it occurs and then the group of details.
        std::string request = replaceAll(expected("mdfe-closing.xml"), "932260000012345", protocol);
        if (type == cancellationEvent) {
            request = replaceAll(request, closingEvent, cancellationEvent);
            // The dot of an ECMAScript expression does not match a line break, hence the
            // alternative with \n for a group that runs over several lines.
            request = std::regex_replace(request, std::regex{"<evEncMDFe>(.|\n)*</evEncMDFe>"},
                                         "<evCancMDFe><descEvento>Cancelamento</descEvento><nProt>" + protocol +
                                             "</nProt><xJust>Emissao indenvida do MDFe</xJust></evCancMDFe>");
        }
        // Signing comes last, since a change to signed content would break the signature.
        return sign(request);
    }

    // The authority is built from the three members above it, so they must stay declared before
    // it.
    support::TemporaryRoot root;
    ManualClock clock{{.date = Date{2026, 12, 29}, .hour = 10}};
    Schemas schemas{support::sharedPath("schemas/nfe-4.00")};
    TransportAuthority authority{root.files(), clock, schemas};
    // State 32, December 2026, the CNPJ, model 58, series 001, number 7. The test that changes
    // nMDF to 8 relies on this number.
    const std::string manifestKey = "32261211222333000181580010000000071700000005";
    // Model 57, series 001, number 123, which is why voiding 123 to 124 is refused later.
    const std::string consignmentKey = "32261211222333000181570010000001231123000006";
};

TEST_F(TransportStandIn, AuthorisesAManifestOnceAndClosesItOnlyOnce) {
    ORVAK_REQUIRE_SHARED();
    const std::string manifest = expected("mdfe.xml");
    EXPECT_EQ(send(manifest), 215) << "unsigned";
    // Only the element changes to 8 while the key still says 7, so the two disagree.
    EXPECT_EQ(send(sign(replaceAll(manifest, "<nMDF>7", "<nMDF>8"))), 502);
    authority.serve("31");
    EXPECT_EQ(send(sign(manifest)), 226) << "another state's";
    authority.serve("32");
    // The whole verdict is kept because the later events must name its protocol.
    const Verdict granted = authority.authorise(sign(manifest));
    ASSERT_EQ(granted.status.code, 100);
    EXPECT_THAT(granted.answer, ::testing::HasSubstr("<nProt>" + granted.protocol + "</nProt>"));
    EXPECT_EQ(send(sign(manifest)), 204);

    // The refused cancellation leaves the manifest open, so the closing after it can succeed.
    EXPECT_EQ(event(manifestEvent(cancellationEvent, "132260000000099")), 222) << "another protocol";
    EXPECT_EQ(event(manifestEvent(closingEvent, granted.protocol)), 135);
    EXPECT_EQ(event(manifestEvent(closingEvent, granted.protocol)), 573) << "closed once";
    EXPECT_EQ(event(manifestEvent(cancellationEvent, granted.protocol)), 609) << "closed";
    EXPECT_TRUE(authority.hasEvent(manifestKey, closingEvent));
    EXPECT_EQ(authority.voidManifestNumbers().status.code, 999) << "there is no such service";
}

// Here the cancellation comes first, so the closing meets a cancelled manifest and gets 218, and a
// second cancellation counts as a duplicate.
TEST_F(TransportStandIn, NeitherClosesNorCancelsACancelledManifestAgain) {
    ORVAK_REQUIRE_SHARED();
    const std::string protocol = authority.authorise(sign(expected("mdfe.xml"))).protocol;
    EXPECT_EQ(event(manifestEvent(cancellationEvent, protocol)), 135);
    EXPECT_EQ(event(manifestEvent(closingEvent, protocol)), 218);
    EXPECT_EQ(event(manifestEvent(cancellationEvent, protocol)), 573);
}

TEST_F(TransportStandIn, CancelsCorrectsAndVoidsConsignments) {
    ORVAK_REQUIRE_SHARED();
    const std::string consignment = expected("cte.xml");
    // This refusal grants nothing, so the unchanged document with the same number can still be
    // authorised.
    EXPECT_EQ(send(sign(replaceAll(consignment, "<modal>01", "<modal>1"))), 215);
    const std::string protocol = authority.authorise(sign(consignment)).protocol;
    ASSERT_FALSE(protocol.empty());
    EXPECT_EQ(authority.protocolOf(consignmentKey), protocol);

    // The ampersand and the angle brackets check that the builder escapes the text it puts into
    // the XML.
    ConsignmentEvent letter{.key = {consignmentKey},
                            .cnpj = "11222333000181",
                            .time = "2026-12-29T10:00:00",
                            .text = "Rua das Acacias & <Filhos>"};
    const std::string correction = consignmentLetter(letter, "enderReme", "xLgr");
    EXPECT_EQ(event(correction), 135);
    ConsignmentEvent cancellation = letter;
    cancellation.protocol = protocol;
    cancellation.text = "Emissao indenvida do CTe";
    const std::string cancelling = consignmentCancellation(cancellation);
    EXPECT_EQ(event(cancelling), 135);
    // The cancellation does not add to the count of letters, nor does it remove the letter.
    EXPECT_EQ(authority.letterCount(consignmentKey), 1U);

    VoidingRequest voiding{"32", "26", "11222333000181", "57", "1", "201", "200", "Pulou numeracao senquencial"};
    EXPECT_EQ(authority.voidNumbers(sign(consignmentVoiding(voiding))).status.code, 224) << "reversed";
    voiding.first = "123";
    voiding.last = "124";
    EXPECT_EQ(authority.voidNumbers(consignmentVoiding(voiding)).status.code, 241) << "123 was used";
    voiding.first = "200";
    voiding.last = "201";
    const std::string request = consignmentVoiding(voiding);
    EXPECT_EQ(authority.voidNumbers(request).status.code, 102);
    // The book is 11222333000181, 57 and 001 run together. Number 201 is the end of the range, so
    // this also checks that the last number is included.
    EXPECT_TRUE(authority.isVoided("1122233300018157001", 201));
    EXPECT_EQ(support::fiscalFaults({{"letter", correction}, {"cancellation", cancelling}, {"voiding", request}}), "");
}

}  // namespace
}  // namespace orvak::peers
