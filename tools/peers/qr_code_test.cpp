/*
 * Signs a small note built here and compares the resulting code with strings that the test puts
 * together itself, hash included. noteOf supplies the unsigned XML, signedWithQrCode adds the
 * group and the signature, and qrCodeOf takes the code back out for comparison. The digest has to
 * be read from the signed result first, because two of the expected forms contain it.
 */
#include "peers/qr_code.h"

#include <gmock/gmock.h>

#include "peers/papers.h"
#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/sha1.h"
#include "platform/base/text.h"

namespace orvak::peers {
namespace {

using ::testing::HasSubstr;

const SecurityCode code{"000001", "0123456789ABCDEF0123456789ABCDEF"};
constexpr const char* online = "31260311222333000181650010000000011100000006";
constexpr const char* address = "https://nfce.autoridade-simulada.invalid/qrcode?";

// The two vICMS values differ on purpose: 0.85 stands in the item and 1.70 in the totals, so the
// expected 1.70 shows that the total is the one taken.
std::string noteOf(std::string_view key) {
    return format(R"(<NFe xmlns="{}"><infNFe Id="NFe{}" versao="4.00"><ide><tpAmb>2</tpAmb>)"
                  "<dhEmi>2026-03-10T10:30:00-03:00</dhEmi></ide><dest><CPF>52998224725</CPF></dest>"
                  "<det><imposto><ICMS><ICMS00><vICMS>0.85</vICMS></ICMS00></ICMS></imposto></det>"
                  "<total><ICMSTot><vICMS>1.70</vICMS><vNF>10.00</vNF></ICMSTot></total></infNFe></NFe>",
                  fiscalNamespace, key);
}

std::string hexadecimal(std::string_view text) {
    std::string digits;
    // The byte is unsigned so that characters above 7F still give two digits; "2026" becomes
    // 32303236.
    for (const unsigned char byte : text) digits += format("{:02X}", byte);
    return digits;
}

/// The code as the consumer's copy prints it.
std::string qrCodeOf(const std::string& signedNote) {
    return replaceAll(valueIn(partOf(signedNote, "infNFeSupl"), "qrCode"), "&amp;", "&");
}

// The forms that the layout publishes: the authority recomputes the hash with the code that it issued.
TEST(QrCode, TakesThePublishedFormOnlineOfflineAndInTheFirstVersion) {
    std::string offline = online;
    // Position 34, counted from zero, holds the key's emission type, and 9 marks a note issued
    // offline.
    offline[34] = '9';
    const std::string signedOnline = signedWithQrCode(noteOf(online), code);
    const std::string signedOffline = signedWithQrCode(noteOf(offline), code);
    const std::string digest = hexadecimal(valueIn(signedOffline, "DigestValue"));
    // The 10 is the day from dhEmi, and the code's number 000001 is written without its zeros.
    const std::string offlineFields = format("{}|2|2|10|10.00|{}|1", offline, digest);
    const std::string firstFields =
        format("chNFe={}&nVersao=100&tpAmb=2&cDest=52998224725&dhEmi={}&vNF=10.00&vICMS=1.70&digVal={}&cIdToken=000001",
               online, hexadecimal("2026-03-10T10:30:00-03:00"), hexadecimal(valueIn(signedOnline, "DigestValue")));

    EXPECT_EQ(qrCodeOf(signedOnline),
              format("{}p={}|2|2|1|{}", address, online, sha1(format("{}|2|2|1", online) + code.code)));
    EXPECT_EQ(qrCodeOf(signedOffline), format("{}p={}|{}", address, offlineFields, sha1(offlineFields + code.code)));
    EXPECT_EQ(qrCodeOf(signedWithQrCode(noteOf(online), code, "100")),
              format("{}{}&cHashQRCode={}", address, firstFields, sha1(firstFields + code.code)));
}

TEST(QrCode, StandsBetweenTheNoteAndItsSignatureOnceHoweverOftenItIsSigned) {
    const std::string twice = signedWithQrCode(signedWithQrCode(noteOf(online), code), code);
    EXPECT_THAT(twice, HasSubstr("</infNFe><infNFeSupl><qrCode>"));
    EXPECT_THAT(twice, HasSubstr("</urlChave></infNFeSupl><Signature"));
    // Each tag adds one piece to the split, so equal counts show that the second signing replaced
    // the group and the signature.
    EXPECT_EQ(split(twice, '<').size(), split(signedWithQrCode(noteOf(online), code), '<').size());
    EXPECT_TRUE(signatureHolds(twice));
    // A code of nothing but a blank counts as not set.
    EXPECT_THROW(signedWithQrCode(noteOf(online), {"000001", " "}), Error);
}

}  // namespace
}  // namespace orvak::peers
