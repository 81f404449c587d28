/*
 * Checks both event kinds as finished XML text, built from one sample that differs only in its
 * kind. One test runs the fiscal checks, one compares a whole document and one looks for the parts
 * peculiar to a cancellation.
 */
#include "fiscal/transport/manifest_events.h"

#include <gmock/gmock.h>

#include "fiscal/transport/samples_test.h"
#include "support/basics/fiscal_check.h"

namespace orvak::transport {
namespace {

using namespace testing;

// The CNPJ is punctuated on purpose of the builder's digitsOnly step, and town matters to the
// closing alone.
ManifestEvent sampleEvent(ManifestEventKind kind) {
    return {.kind = kind,
            .key = sampleManifest().key.text(),
            .protocol = "932260000012345",
            .at = {.date = Date{2026, 12, 29}, .hour = 17, .minute = 30, .second = 5},
            .tpamb = "2",
            .cnpj = "11.222.333/0001-81",
            .stateCode = "32",
            .town = "3201209"};
}

TEST(ManifestEvent, BothPassTheAuthoritysChecks) {
    EXPECT_EQ(support::fiscalFaults({{"cancellation", buildManifestEvent(sampleEvent(ManifestEventKind::cancellation))},
                                     {"closing", buildManifestEvent(sampleEvent(ManifestEventKind::closing))}}),
              "");
}

TEST(ManifestEvent, IsTheClosingWorkedOutByHand) {
    // The whole text is compared, so a change in element order, line ends or time offset needs the
    // expected file changed too.
    EXPECT_EQ(buildManifestEvent(sampleEvent(ManifestEventKind::closing)), expectedDocument("mdfe-closing.xml"));
}

TEST(ManifestEvent, CancellationGivesTheUsualReason) {
    const std::string xml = buildManifestEvent(sampleEvent(ManifestEventKind::cancellation));
    // The two literals join into one Id: ID, type 110111, the sample's 44-digit key ending in 5,
    // then sequence 01.
    EXPECT_THAT(xml, HasSubstr(R"(Id="ID11011132261211222333000181580010000000071700000005)"
                               R"(01")"));
    EXPECT_THAT(xml, HasSubstr("<xJust>Emissao indenvida do MDFe</xJust>"));
    EXPECT_THAT(xml, Not(HasSubstr("dtEnc")));
}

}  // namespace
}  // namespace orvak::transport
