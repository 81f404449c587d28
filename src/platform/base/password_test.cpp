/*
 * Checks that digests repeat for equal input and change with password or salt, and that sealed
 * secrets open only under their key.
 */
#include "platform/base/password.h"

#include <gtest/gtest.h>

#include "platform/base/secret.h"

namespace orvak {
namespace {

TEST(Password, DigestDependsOnPasswordAndSaltAlone) {
    const std::string digest = passwordDigest("chefe", "ab", 12);
    EXPECT_EQ(digest.size(), 12U);
    EXPECT_TRUE(sameSecret(digest, passwordDigest("chefe", "ab", 12)));
    EXPECT_FALSE(sameSecret(digest, passwordDigest("Chefe", "ab", 12)));
    EXPECT_FALSE(sameSecret(digest, passwordDigest("chefe", "ac", 12)));
    EXPECT_NE(randomToken(16), randomToken(16));
}

TEST(Secret, OpensOnlyUnderItsOwnKey) {
    const std::string sealed = sealSecret("senha do ftp", "chave");
    EXPECT_EQ(sealed.size(), sealedLength(12));
    EXPECT_EQ(sealed.find("senha"), std::string::npos);
    // Sealing the same text twice gives different results, so sealed values cannot be compared for
    // equality.
    EXPECT_NE(sealed, sealSecret("senha do ftp", "chave"));
    EXPECT_EQ(openSecret(sealed, "chave"), "senha do ftp");
    EXPECT_EQ(openSecret(sealed, "outra"), std::nullopt);
    // Text that was never sealed gives nothing, which stays distinct from a sealed empty text,
    // opened as "".
    EXPECT_EQ(openSecret("senha do ftp", "chave"), std::nullopt);
    EXPECT_EQ(openSecret(sealSecret("", "chave"), "chave"), "");
}

}  // namespace
}  // namespace orvak
